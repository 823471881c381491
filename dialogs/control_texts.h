// What a template's texts say beyond what they show: the access key marked
// with '&' (as the resource compiler reads it), and the name a screen
// reader speaks for each control. Every front end applies them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "dialogs/dialog_template.h"

namespace colvane {

// The letter after a single '&' ("ベースファイル(&N)" → 'N'), upper-cased;
// 0 when the text marks none. "&&" is a literal '&'.
char AccessKeyOf(std::string_view utf8);

// The text as shown: the '&' marks taken out, "&&" shown as one '&'.
std::string ShownText(std::string_view utf8);

// The text as spoken: as shown, without a trailing access-key suffix
// ("(N)", "（N）") and without a trailing colon.
std::string SpokenText(std::string_view utf8);

// The spoken name of row `row` of `t`: the row's own name when the template
// gives one; a button's, check box's or radio button's own caption; else
// the text of the label or group box just before it in tab order. "" when
// there is none (labels, lines, pictures name nothing).
std::string AccessibleNameOf(const DialogTemplate& t, std::size_t row);

// The row an access key of row `row` acts on: a label's key moves the focus
// to the first tab stop after it; a button's or check box's key is its own.
// -1 when the row has no key or nothing follows it.
int AccessKeyTargetOf(const DialogTemplate& t, std::size_t row);

}  // namespace colvane
