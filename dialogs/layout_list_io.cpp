#include "dialogs/layout_list_io.h"

#include <algorithm>

#include "dialogs/dialog_host.h"

namespace colvane {

namespace {

enum Column { kColKind, kColNumber, kColName, kColConvert };

}  // namespace

void InsertRowColumns(ListHandle& list, RowColumns columns) {
  // The pixel widths of the original screens (20, 40, 120 or 135, 20)
  // assume a narrower font: here the code columns are made wide enough for
  // their header and texts, and the name takes the rest of the list's
  // width, so that no column starts out of sight.
  list.InsertColumn(kColKind, "種別", 20);
  list.InsertColumn(kColNumber, "番号", 40);
  const bool output = columns == RowColumns::kOutput;
  list.InsertColumn(kColName, "項目名", output ? 135 : 120);
  if (output) list.InsertColumn(kColConvert, "変換種", 20);

  int fixed = 0;
  const auto fit = [&](int col, const char* widest) {
    // The widest text a cell of the column holds, for the columns whose
    // texts are short codes.
    const int width = std::max(list.ColumnWidth(col), list.CellWidthFor(col, widest));
    list.SetColumnWidth(col, width);
    fixed += width;
  };
  fit(kColKind, "H5");
  fit(kColNumber, "000");
  if (output) fit(kColConvert, "0");
  const int room = list.ClientWidth() - fixed;
  list.SetColumnWidth(kColName, std::max(room, list.CellWidthFor(kColName, "")));
}

void AppendRow(ListHandle& list, const LayoutRow& row) {
  const int r = list.InsertItem(list.GetItemCount(), row.kind);
  list.SetItemText(r, kColNumber, row.number);
  list.SetItemText(r, kColName, row.name);
  list.SetItemText(r, kColConvert, row.convert);  // ignored by three-column lists
}

LayoutRow RowAt(const ListHandle& list, int row) {
  return {list.GetItemText(row, kColKind), list.GetItemText(row, kColNumber),
          list.GetItemText(row, kColName), list.GetItemText(row, kColConvert)};
}

std::vector<LayoutRow> RowsOf(const ListHandle& list) {
  std::vector<LayoutRow> rows;
  for (int r = 0; r < list.GetItemCount(); ++r) rows.push_back(RowAt(list, r));
  return rows;
}

std::vector<LayoutRow> SelectedRowsOf(const ListHandle& list) {
  std::vector<LayoutRow> rows;
  for (int r : list.SelectedRows()) rows.push_back(RowAt(list, r));
  return rows;
}

OutputListState ReadOutputList(const ListHandle& list) {
  OutputListState state;
  state.rows = RowsOf(list);
  state.selected.assign(state.rows.size(), false);
  for (int r : list.SelectedRows()) state.selected[static_cast<std::size_t>(r)] = true;
  state.current = list.CurrentRow();
  return state;
}

void WriteOutputList(ListHandle& list, const OutputListState& state) {
  const int count = static_cast<int>(state.rows.size());
  list.SetItemCount(count);
  for (int r = 0; r < count; ++r) {
    const LayoutRow& row = state.rows[static_cast<std::size_t>(r)];
    list.SetItemText(r, kColKind, row.kind);
    list.SetItemText(r, kColNumber, row.number);
    list.SetItemText(r, kColName, row.name);
    list.SetItemText(r, kColConvert, row.convert);
  }
  list.SetRowStates(state.selected, state.current);
}

}  // namespace colvane
