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
#include "dialogs/win32/win32_text.h"

namespace colvane::win32 {

// The font every template names (DS_SETFONT): a Japanese system that lacks
// it substitutes another through its FontSubstitutes.
inline constexpr wchar_t kDialogFontFace[] = L"MS UI Gothic";
inline constexpr int kDialogFontPoints = 11;

// Window class and style bits of one control of a table. Styles follow what
// the resource compiler gives the same control: labels start a group,
// buttons, edits, check boxes, list views and tab controls are tab stops,
// radio buttons are reached through the first button of their group.
struct ItemStyle {
  const wchar_t* window_class;
  DWORD style;
  DWORD ex_style;
};
ItemStyle StyleOf(const ControlSpec& spec);

// Style bits of the dialog window itself: a caption with the system menu,
// fixed size, a minimise box where the table asks for one.
DWORD DialogStyleOf(const DialogTemplate& table);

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

// The size of the template's font at which the dialog, its frame and
// caption included, fits the room the screen of `owner` (the primary one
// without an owner) leaves for windows: kDialogFontPoints when it fits,
// smaller as the shared rule says (dialogs/screen_fit.h) when it does not.
int FittingFontPoints(const DialogTemplate& table, HWND owner);

}  // namespace colvane::win32
