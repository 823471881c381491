#include "dialogs/layout_list_io.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>
#include <algorithm>

#include "dialogs/list_view.h"

namespace colvane {

namespace {

enum Column { kColKind, kColNumber, kColName, kColConvert };

// The widest text a cell of the column holds, for the columns whose texts
// are short codes.
int FitWidth(const ListView& list, int col, const char* widest_text) {
  constexpr int kCellMargin = 8;
  const int cell = list.fontMetrics().horizontalAdvance(QString::fromLatin1(widest_text)) + 2 * kCellMargin;
  return std::max(list.horizontalHeader()->sectionSizeHint(col), cell);
}

}  // namespace

void InsertRowColumns(ListView& list, RowColumns columns) {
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
    const int width = std::max(list.columnWidth(col), FitWidth(list, col, widest));
    list.setColumnWidth(col, width);
    fixed += width;
  };
  fit(kColKind, "H5");
  fit(kColNumber, "000");
  if (output) fit(kColConvert, "0");
  const int room = list.width() - 2 * list.frameWidth() -
                   list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list) - fixed;
  list.setColumnWidth(kColName, std::max(room, FitWidth(list, kColName, "")));
}

void AppendRow(ListView& list, const LayoutRow& row) {
  const int r = list.InsertItem(list.GetItemCount(), row.kind);
  list.SetItemText(r, kColNumber, row.number);
  list.SetItemText(r, kColName, row.name);
  list.SetItemText(r, kColConvert, row.convert);  // ignored by three-column lists
}

LayoutRow RowAt(const ListView& list, int row) {
  return {list.GetItemText(row, kColKind), list.GetItemText(row, kColNumber),
          list.GetItemText(row, kColName), list.GetItemText(row, kColConvert)};
}

std::vector<LayoutRow> RowsOf(const ListView& list) {
  std::vector<LayoutRow> rows;
  for (int r = 0; r < list.GetItemCount(); ++r) rows.push_back(RowAt(list, r));
  return rows;
}

std::vector<LayoutRow> SelectedRowsOf(const ListView& list) {
  std::vector<LayoutRow> rows;
  for (int r : list.SelectedRows()) rows.push_back(RowAt(list, r));
  return rows;
}

OutputListState ReadOutputList(const ListView& list) {
  OutputListState state;
  state.rows = RowsOf(list);
  state.selected.assign(state.rows.size(), false);
  for (int r : list.SelectedRows()) state.selected[static_cast<std::size_t>(r)] = true;
  const QModelIndex current = list.currentIndex();
  state.current = current.isValid() ? current.row() : -1;
  return state;
}

void WriteOutputList(ListView& list, const OutputListState& state) {
  const int count = static_cast<int>(state.rows.size());
  list.setRowCount(count);
  for (int r = 0; r < count; ++r) {
    const LayoutRow& row = state.rows[static_cast<std::size_t>(r)];
    list.SetItemText(r, kColKind, row.kind);
    list.SetItemText(r, kColNumber, row.number);
    list.SetItemText(r, kColName, row.name);
    list.SetItemText(r, kColConvert, row.convert);
  }
  QItemSelectionModel* selection = list.selectionModel();
  if (state.current >= 0 && state.current < count) {
    selection->setCurrentIndex(list.model()->index(state.current, 0), QItemSelectionModel::NoUpdate);
  } else {
    selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  QItemSelection rows;
  for (int r = 0; r < count; ++r) {
    if (!state.selected[static_cast<std::size_t>(r)]) continue;
    rows.select(list.model()->index(r, 0), list.model()->index(r, list.columnCount() - 1));
  }
  selection->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace colvane
