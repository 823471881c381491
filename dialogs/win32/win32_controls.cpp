#include "dialogs/win32/win32_controls.h"

#include <commctrl.h>

#include <algorithm>

#include "dialogs/win32/template_builder.h"
#include "dialogs/win32/win32_accessible.h"
#include "platform/text/cp932.h"

namespace colvane::win32 {
namespace {

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

// What every kind answers. `Base` is the seam's interface of the kind.
template <class Base>
class Control : public Base {
 public:
  explicit Control(HWND hwnd) : hwnd_(hwnd) {}

  void Enable(bool enable) override { ::EnableWindow(hwnd_, enable ? TRUE : FALSE); }
  bool IsEnabled() const override { return ::IsWindowEnabled(hwnd_) != FALSE; }
  void Focus() override { ::SetFocus(hwnd_); }
  // As the dialog manager moves the focus on Tab: an edit selects its text.
  void FocusAsByTab() override {
    ::SendMessageW(::GetParent(hwnd_), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hwnd_), TRUE);
  }
  bool HasFocus() const override {
    const HWND focus = ::GetFocus();
    return focus == hwnd_ || (focus != nullptr && ::IsChild(hwnd_, focus));
  }
  void SetText(std::string_view cp932) override { ::SetWindowTextW(hwnd_, WideOfCp932(cp932).c_str()); }
  std::u16string TypedText() const override { return TextOf(hwnd_); }
  void SetAccessibleName(std::string_view utf8) override { SetAccessibleNameOf(hwnd_, utf8); }
  void Announce() override {
    // The new text is the control's name; the alert makes it spoken now.
    ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd_, OBJID_CLIENT, CHILDID_SELF);
    ::NotifyWinEvent(EVENT_SYSTEM_ALERT, hwnd_, OBJID_CLIENT, CHILDID_SELF);
  }

  HWND hwnd() const { return hwnd_; }

 protected:
  HWND hwnd_;
};

class Edit final : public Control<EditHandle> {
 public:
  using Control::Control;
  void Select(int start, int length) override {
    ::SendMessageW(hwnd_, EM_SETSEL, static_cast<WPARAM>(start), length < 0 ? -1 : start + length);
  }
};

class Button final : public Control<ButtonHandle> {
 public:
  using Control::Control;
  bool IsChecked() const override { return ::SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }
  // A click as the user's: the button changes and BN_CLICKED goes to the
  // dialog.
  void Click() override { ::SendMessageW(hwnd_, BM_CLICK, 0, 0); }
  void SetChecked(bool checked) override {
    // An automatic radio button clears its group only when clicked; set by
    // the program, the others of its group are cleared here.
    if (checked && IsRadio(hwnd_)) {
      for (HWND other : Group()) {
        if (other != hwnd_ && IsRadio(other)) ::SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
      }
    }
    ::SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  // A radio button takes WS_TABSTOP when checked and drops it when
  // unchecked, by itself: a group emptied by the program would have no
  // stop left. The dialog sets the shared rule's stop again afterwards.
  void SetTabStop(bool stop) override {
    const LONG style = ::GetWindowLongW(hwnd_, GWL_STYLE);
    ::SetWindowLongW(hwnd_, GWL_STYLE, stop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
  }

 private:
  static bool IsRadio(HWND hwnd) {
    return (::GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
  }
  static bool StartsGroup(HWND hwnd) { return (::GetWindowLongW(hwnd, GWL_STYLE) & WS_GROUP) != 0; }
  // The controls of this button's group: from the control that starts it
  // up to the next one that starts another.
  std::vector<HWND> Group() const {
    HWND first = hwnd_;
    while (!StartsGroup(first)) {
      const HWND prev = ::GetWindow(first, GW_HWNDPREV);
      if (prev == nullptr) break;
      first = prev;
    }
    std::vector<HWND> group{first};
    for (HWND next = ::GetWindow(first, GW_HWNDNEXT); next != nullptr && !StartsGroup(next);
         next = ::GetWindow(next, GW_HWNDNEXT)) {
      group.push_back(next);
    }
    return group;
  }
};

class List final : public Control<ListHandle> {
 public:
  List(HWND hwnd, int& program_change) : Control(hwnd), program_change_(program_change) {
    // Every list of the dialogs is a report view with grid lines, movable
    // columns and full-row select.
    constexpr DWORD kExtended = LVS_EX_GRIDLINES | LVS_EX_HEADERDRAGDROP | LVS_EX_FULLROWSELECT;
    ListView_SetExtendedListViewStyleEx(hwnd_, kExtended, kExtended);
  }

  void InsertColumn(int col, std::string_view header, int width_px) override {
    std::wstring text = WideOfUtf8(header);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = text.data();
    column.cx = std::max(width_px, HeaderWidth(text));
    column.iSubItem = col;
    ::SendMessageW(hwnd_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&column));
    headers_.insert(headers_.begin() + std::min<std::size_t>(static_cast<std::size_t>(col), headers_.size()),
                    text);
  }

  int InsertItem(int row, std::string_view cp932) override {
    ProgramChange change(program_change_);
    row = std::clamp(row, 0, GetItemCount());
    std::wstring text = WideOfCp932(cp932);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = text.data();
    const int at = static_cast<int>(::SendMessageW(hwnd_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    if (at < 0) return at;
    rows_.insert(rows_.begin() + at, std::vector<std::string>{std::string(cp932)});
    return at;
  }

  void SetItemText(int row, int col, std::string_view cp932) override {
    if (row < 0 || row >= GetItemCount() || col < 0) return;
    std::wstring text = WideOfCp932(cp932);
    LVITEMW item{};
    item.iSubItem = col;
    item.pszText = text.data();
    ::SendMessageW(hwnd_, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    auto& cells = rows_[static_cast<std::size_t>(row)];
    if (cells.size() <= static_cast<std::size_t>(col)) cells.resize(static_cast<std::size_t>(col) + 1);
    cells[static_cast<std::size_t>(col)] = std::string(cp932);
  }

  // The texts as they were set: CP932 bytes without a Unicode form come
  // back unchanged.
  std::string GetItemText(int row, int col) const override {
    if (row < 0 || col < 0 || static_cast<std::size_t>(row) >= rows_.size()) return {};
    const auto& cells = rows_[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(col) < cells.size() ? cells[static_cast<std::size_t>(col)] : std::string();
  }

  int GetItemCount() const override { return static_cast<int>(::SendMessageW(hwnd_, LVM_GETITEMCOUNT, 0, 0)); }

  void DeleteAllItems() override {
    ProgramChange change(program_change_);
    ::SendMessageW(hwnd_, LVM_DELETEALLITEMS, 0, 0);
    rows_.clear();
  }

  std::vector<int> SelectedRows() const override {
    std::vector<int> rows;
    for (int row = GetNextSelected(-1); row >= 0; row = GetNextSelected(row)) rows.push_back(row);
    return rows;
  }

  int GetNextSelected(int after) const override {
    return static_cast<int>(::SendMessageW(hwnd_, LVM_GETNEXTITEM, static_cast<WPARAM>(after), LVNI_SELECTED));
  }

  bool IsSelected(int row) const override {
    return (::SendMessageW(hwnd_, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED) != 0;
  }

  int CurrentRow() const override {
    return static_cast<int>(::SendMessageW(hwnd_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  }

  void SelectRow(int row) override {
    SetStates(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ::SendMessageW(hwnd_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
  }

  void SelectRowsWithoutScrolling(const std::vector<int>& rows) override {
    for (int row : rows) SetStates(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }

  void ClearSelection() override { SetStates(-1, 0, LVIS_SELECTED); }

  void SetRowStates(const std::vector<bool>& selected, int current) override {
    const int count = GetItemCount();
    for (int row = 0; row < count; ++row) {
      const bool on = static_cast<std::size_t>(row) < selected.size() && selected[static_cast<std::size_t>(row)];
      UINT state = on ? LVIS_SELECTED : 0;
      if (row == current) state |= LVIS_FOCUSED;
      SetStates(row, state, LVIS_SELECTED | LVIS_FOCUSED);
    }
  }

  void SetItemCount(int count) override {
    count = std::max(count, 0);
    while (GetItemCount() > count) {
      ProgramChange change(program_change_);
      ::SendMessageW(hwnd_, LVM_DELETEITEM, static_cast<WPARAM>(GetItemCount() - 1), 0);
      rows_.pop_back();
    }
    while (GetItemCount() < count) InsertItem(GetItemCount(), "");
  }

  int ColumnWidth(int col) const override {
    return static_cast<int>(::SendMessageW(hwnd_, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(col), 0));
  }

  void SetColumnWidth(int col, int width_px) override {
    ::SendMessageW(hwnd_, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(col), MAKELPARAM(width_px, 0));
  }

  int CellWidthFor(int col, std::string_view sample) const override {
    const std::wstring text = WideOfUtf8(sample);
    const int cell = StringWidth(text) + kCellPadding;
    const int header =
        col >= 0 && static_cast<std::size_t>(col) < headers_.size() ? HeaderWidth(headers_[static_cast<std::size_t>(col)]) : 0;
    return std::max(cell, header);
  }

  int ClientWidth() const override {
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    int width = client.right - client.left;
    // Room beside a vertical scroll bar, also while none is shown.
    if ((::GetWindowLongW(hwnd_, GWL_STYLE) & WS_VSCROLL) == 0) width -= ::GetSystemMetrics(SM_CXVSCROLL);
    return std::max(width, 0);
  }

 private:
  // Room the list view leaves around a cell's text and a header's text.
  static constexpr int kCellPadding = 12;
  static constexpr int kHeaderPadding = 16;

  int StringWidth(const std::wstring& text) const {
    return static_cast<int>(::SendMessageW(hwnd_, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
  }
  int HeaderWidth(const std::wstring& text) const { return StringWidth(text) + kHeaderPadding; }

  void SetStates(int row, UINT state, UINT mask) {
    ProgramChange change(program_change_);
    LVITEMW item{};
    item.stateMask = mask;
    item.state = state;
    ::SendMessageW(hwnd_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }

  int& program_change_;
  std::vector<std::vector<std::string>> rows_;  // CP932, as set
  std::vector<std::wstring> headers_;
};

class Tab final : public Control<TabHandle> {
 public:
  using Control::Control;
  void InsertItem(int index, std::string_view caption_cp932) override {
    std::wstring text = WideOfCp932(caption_cp932);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    ::SendMessageW(hwnd_, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  }
  void DeleteAllItems() override { ::SendMessageW(hwnd_, TCM_DELETEALLITEMS, 0, 0); }
  int GetItemCount() const override { return static_cast<int>(::SendMessageW(hwnd_, TCM_GETITEMCOUNT, 0, 0)); }
  int GetCurSel() const override { return static_cast<int>(::SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0)); }
  // TCM_SETCURSEL sends no TCN_SELCHANGE: a choice by the program is not
  // reported, as the seam asks.
  void SetCurSel(int index) override { ::SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0); }
};

class Progress final : public Control<ProgressHandle> {
 public:
  using Control::Control;
  void SetRange(int lower, int upper) override {
    ::SendMessageW(hwnd_, PBM_SETRANGE32, static_cast<WPARAM>(lower), static_cast<LPARAM>(upper));
  }
  void SetPos(int pos) override {
    if (Pos() == pos) return;
    ::SendMessageW(hwnd_, PBM_SETPOS, static_cast<WPARAM>(pos), 0);
    // The run keeps the thread: the bar is painted now, and a look at the
    // queue lets messages sent to the windows through, so the system does
    // not take the window for hung. Input waits until the run is over.
    ::RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    MSG msg;
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  int Pos() const override { return static_cast<int>(::SendMessageW(hwnd_, PBM_GETPOS, 0, 0)); }
};

class Plain final : public Control<ControlHandle> {
 public:
  using Control::Control;
};

}  // namespace

std::wstring WideOfCp932(std::string_view cp932) { return Wide(cp932::ToUtf16(cp932)); }

std::u16string TextOf(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return std::u16string(text.begin(), text.end());
}

std::unique_ptr<ControlHandle> MakeHandle(const ControlSpec& spec, HWND hwnd, int& program_change) {
  switch (spec.kind) {
    case CtlKind::kEdit: return std::make_unique<Edit>(hwnd);
    case CtlKind::kPushButton:
    case CtlKind::kCheckBox:
    case CtlKind::kRadioButton: return std::make_unique<Button>(hwnd);
    case CtlKind::kListView: return std::make_unique<List>(hwnd, program_change);
    case CtlKind::kTabControl: return std::make_unique<Tab>(hwnd);
    case CtlKind::kProgressBar: return std::make_unique<Progress>(hwnd);
    case CtlKind::kLabel:
    case CtlKind::kGroupBox:
    case CtlKind::kEtchedLine:
    case CtlKind::kPicture: break;
  }
  return std::make_unique<Plain>(hwnd);
}

}  // namespace colvane::win32
