/*
 * Wraps a Win32 list view in the ListHandle interface. List keeps its own copy of each cell's
 * CP932 text and of the column headers beside the control. GetItemText therefore returns the bytes
 * as they were set, and the header texts are available to CellWidthFor. rows_ has to stay in step
 * with the control's rows, so each insert, delete and resize changes both. Item and state changes
 * that the program makes run within a ProgramChange on the counter passed in.
 */
#include "dialogs/win32/list_view.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/win32/win32_controls.h"

namespace colvane::win32 {
namespace {

class List final : public Control<ListHandle> {
 public:
  // `program_change` is held by reference, so it has to outlive the list.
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
    // A column is never narrower than its header text plus padding.
    column.cx = std::max(width_px, HeaderWidth(text));
    column.iSubItem = col;
    ::SendMessageW(hwnd_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&column));
    // headers_ takes the text at `col`; a `col` past the end, including a negative one after the
    // cast, appends it.
    headers_.insert(headers_.begin() + std::min<std::size_t>(static_cast<std::size_t>(col), headers_.size()),
                    text);
  }

  int InsertItem(int row, std::string_view cp932) override {
    ProgramChange change(program_change_);
    // The row is clamped into 0..count: asking for 99 in a 3-row list inserts at 3.
    row = std::clamp(row, 0, GetItemCount());
    std::wstring text = WideOfCp932(cp932);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = text.data();
    const int at = static_cast<int>(::SendMessageW(hwnd_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    // A failed insert returns a negative value and leaves rows_ unchanged.
    if (at < 0) return at;
    // The new row goes into rows_ at the index the control reports, so both keep the same order.
    rows_.insert(rows_.begin() + at, std::vector<std::string>{std::string(cp932)});
    return at;
  }

  void SetItemText(int row, int col, std::string_view cp932) override {
    // Rows outside the list and negative columns are ignored, and neither the control nor rows_
    // changes.
    if (row < 0 || row >= GetItemCount() || col < 0) return;
    std::wstring text = WideOfCp932(cp932);
    LVITEMW item{};
    item.iSubItem = col;
    item.pszText = text.data();
    ::SendMessageW(hwnd_, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    auto& cells = rows_[static_cast<std::size_t>(row)];
    // The row's cells grow as needed, so setting a column before the earlier ones leaves those
    // empty.
    if (cells.size() <= static_cast<std::size_t>(col)) cells.resize(static_cast<std::size_t>(col) + 1);
    cells[static_cast<std::size_t>(col)] = std::string(cp932);
  }

  // The texts as they were set: CP932 bytes without a Unicode form come
  // back unchanged.
  std::string GetItemText(int row, int col) const override {
    // Out-of-range rows or columns give an empty text.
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
    // Starting from -1 finds the first selected row; the loop ends when the control reports -1.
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
    // The row with the focus, or -1 when no row has it.
    return static_cast<int>(::SendMessageW(hwnd_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  }

  void SelectRow(int row) override {
    SetStates(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ::SendMessageW(hwnd_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
  }

  void SelectRowsWithoutScrolling(const std::vector<int>& rows) override {
    // Unlike SelectRow, this does not scroll, and it adds to the selection rather than replacing
    // it.
    for (int row : rows) SetStates(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }

  // Row -1 applies the state to every row, so this clears each selection and leaves the focus
  // alone.
  void ClearSelection() override { SetStates(-1, 0, LVIS_SELECTED); }

  void SetRowStates(const std::vector<bool>& selected, int current) override {
    const int count = GetItemCount();
    for (int row = 0; row < count; ++row) {
      // Rows beyond the end of `selected` are deselected; only `current` keeps the focus, and a
      // `current` of -1 removes it from every row.
      const bool on = static_cast<std::size_t>(row) < selected.size() && selected[static_cast<std::size_t>(row)];
      UINT state = on ? LVIS_SELECTED : 0;
      if (row == current) state |= LVIS_FOCUSED;
      SetStates(row, state, LVIS_SELECTED | LVIS_FOCUSED);
    }
  }

  void SetItemCount(int count) override {
    count = std::max(count, 0);
    // Surplus rows are deleted from the end, keeping rows_ in step; missing rows are added at the
    // end with empty texts.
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

  // `mask` names the states that change, and `state` gives their new values.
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

}  // namespace

// The returned list holds `program_change` by reference.
std::unique_ptr<ListHandle> MakeListView(HWND hwnd, int& program_change) {
  return std::make_unique<List>(hwnd, program_change);
}

}  // namespace colvane::win32
