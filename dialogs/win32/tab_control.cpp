/*
 * Fits the system tab control to the TabHandle seam. Each method sends one tab control message to
 * the wrapped window, and captions are converted from CP932 to wide text first.
 */
#include "dialogs/win32/tab_control.h"

#include <commctrl.h>

#include "dialogs/win32/win32_controls.h"

namespace colvane::win32 {
namespace {

class Tab final : public Control<TabHandle> {
 public:
  using Control::Control;
  // `text` lives for the whole synchronous send, so pszText stays valid while the control reads
  // it.
  void InsertItem(int index, std::string_view caption_cp932) override {
    std::wstring text = WideOfCp932(caption_cp932);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    ::SendMessageW(hwnd_, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  }
  void DeleteAllItems() override { ::SendMessageW(hwnd_, TCM_DELETEALLITEMS, 0, 0); }
  int GetItemCount() const override { return static_cast<int>(::SendMessageW(hwnd_, TCM_GETITEMCOUNT, 0, 0)); }
  // Returns -1 when no tab is selected.
  int GetCurSel() const override { return static_cast<int>(::SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0)); }
  // TCM_SETCURSEL sends no TCN_SELCHANGE: a choice by the program is not
  // reported, as the seam asks.
  void SetCurSel(int index) override { ::SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0); }
};

}  // namespace

std::unique_ptr<TabHandle> MakeTabControl(HWND hwnd) { return std::make_unique<Tab>(hwnd); }

}  // namespace colvane::win32
