#include "dialogs/win32/fit_texts.h"

#include <algorithm>
#include <string>

#include "dialogs/win32/win32_text.h"

namespace colvane::win32 {
namespace {

RECT RectInDialog(HWND control, HWND dialog) {
  RECT r{};
  ::GetWindowRect(control, &r);
  ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

void WidenControlsToTheirTexts(HWND dialog, const std::vector<HWND>& windows, const DialogTemplate& table) {
  // The dialog units come from the template's font; a system standing
  // another font in for it (Wine: IPA P Gothic for MS UI Gothic) may draw a
  // label wider than its box, and a one-line box would show half of a
  // second line. Such a label keeps to one line and takes the free room to
  // its right, up to the next control beside it or the window's edge; the
  // template itself is not changed.
  const HDC dc = ::GetDC(dialog);
  const HGDIOBJ old_font = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(dialog, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  RECT client{};
  ::GetClientRect(dialog, &client);
  const auto rows = table.controls;
  for (std::size_t row = 0; row < rows.size() && row < windows.size(); ++row) {
    const HWND label = windows[row];
    if (rows[row].kind != CtlKind::kLabel || label == nullptr) continue;
    const RECT box = RectInDialog(label, dialog);
    if (box.bottom - box.top >= 2 * metrics.tmHeight) continue;  // made to wrap
    const std::u16string text = TextOf(label);
    const std::wstring wide(text.begin(), text.end());
    RECT need{};
    ::DrawTextW(dc, wide.c_str(), -1, &need, DT_CALCRECT | DT_SINGLELINE);  // '&' marks, as drawn
    if (need.right <= box.right - box.left) continue;
    LONG right = std::min<LONG>(box.left + need.right, client.right);
    for (const HWND other : windows) {
      if (other == label || other == nullptr) continue;
      const RECT there = RectInDialog(other, dialog);
      const bool beside = there.top < box.bottom && there.bottom > box.top && there.left >= box.right;
      if (beside) right = std::min(right, there.left);
    }
    const LONG_PTR style = ::GetWindowLongPtrW(label, GWL_STYLE);
    ::SetWindowLongPtrW(label, GWL_STYLE, (style & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | SS_LEFTNOWORDWRAP);
    ::SetWindowPos(label, nullptr, 0, 0, std::max(right, box.right) - box.left, box.bottom - box.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(label, nullptr, TRUE);
  }
  ::SelectObject(dc, old_font);
  ::ReleaseDC(dialog, dc);
}

}  // namespace colvane::win32
