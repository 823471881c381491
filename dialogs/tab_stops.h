// Which controls of a template the Tab key stops at: one rule, which the
// dialogs' own focus moves and every front end's machinery apply alike.
//
// Edits, push buttons, check boxes, lists and tab controls are stops unless
// kNoTabStop. A group of radio buttons is one stop: the checked button, or
// the group's first when none is checked. (A group that the program has
// left with none chosen must still be reachable: a keyboard-only user
// could otherwise never choose in it.)
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "dialogs/dialog_template.h"

namespace colvane {

// Whether a row's control is a stop as the template builds it, before any
// radio button is checked: of a radio group, its first button.
bool IsTabStop(const ControlSpec& spec);

// The rows of the radio group that row `row` belongs to, in order; empty
// when the row is no radio button. A group runs from a kGroup radio button
// up to the next kGroup row or the next row of another kind.
std::vector<std::size_t> RadioGroupRows(const DialogTemplate& t, std::size_t row);

// Whether row `row` is a stop now, `checked(r)` telling whether the radio
// button of row r is checked.
bool IsTabStopNow(const DialogTemplate& t, std::size_t row, const std::function<bool(std::size_t)>& checked);

}  // namespace colvane
