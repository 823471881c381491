// A dialog template of the Windows dialog manager, built in memory from a
// DialogTemplate table (dialogs/dialog_template.h): the same dialog units,
// ids, texts and tab order the table gives, in the extended form
// (DLGTEMPLATEEX, DLGITEMTEMPLATEEX) that CreateDialogIndirectParamW and
// DialogBoxIndirectParamW read. The dialog manager then supplies tab order,
// Enter and Esc, access keys and focus as the templates expect.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/dialog_template.h"
#include "dialogs/win32/control_factory.h"
#include "dialogs/win32/dialog_units.h"
#include "dialogs/win32/win32_text.h"

namespace colvane::win32 {

// The template as bytes, DWORD aligned (the first element's address is what
// the dialog functions take as LPCDLGTEMPLATEW).
class BuiltTemplate {
 public:
  // `points`: the size of the template's font (kDialogFontPoints unless the
  // window must shrink to fit its screen, FittingFontPoints).
  explicit BuiltTemplate(const DialogTemplate& table, int points = kDialogFontPoints);
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }
  std::size_t size_bytes() const { return bytes_; }

 private:
  std::vector<DWORD> words_;
  std::size_t bytes_ = 0;
};

}  // namespace colvane::win32
