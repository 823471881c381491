/*
 * Edits the layout dialog's output list, held as rows with one selection flag each and a focused
 * index. Removal keeps flags and focus with their rows, and moves swap neighbours one step at a
 * time. The dialog reads this state from its list view, calls one command and writes the state
 * back.
 */
#include "dialogs/layout_edit.h"

#include <algorithm>
#include <utility>

#include "util/my_tool.h"

namespace colvane {

std::vector<int> OutputListState::SelectedRows() const {
  std::vector<int> out;
  for (std::size_t i = 0; i < selected.size(); ++i)
    if (selected[i]) out.push_back(static_cast<int>(i));
  return out;
}

namespace {

// Removes the rows for which `drop` holds, keeping the selection flags with
// their rows and the focus on its row (or on none when that row goes).
template <typename Pred>
void RemoveRows(OutputListState& list, Pred drop) {
  // Compacts in place: `kept` is the next slot for a surviving row. E.g. rows A,B,C with B dropped
  // and the focus on 2 end as A,C with the focus on 1.
  std::size_t kept = 0;
  int new_current = -1;
  for (std::size_t i = 0; i < list.rows.size(); ++i) {
    if (drop(list.rows[i], list.selected[i])) continue;
    if (static_cast<int>(i) == list.current) new_current = static_cast<int>(kept);
    if (kept != i) {
      list.rows[kept] = std::move(list.rows[i]);
      list.selected[kept] = list.selected[i];
    }
    ++kept;
  }
  list.rows.resize(kept);
  list.selected.resize(kept);
  list.current = new_current;
}

void SwapRows(OutputListState& list, int from, int to) {
  std::swap(list.rows[static_cast<std::size_t>(from)], list.rows[static_cast<std::size_t>(to)]);
  // The flags are set rather than swapped: the row now at `from` is an unselected neighbour, or
  // one the next swap of the same move selects again.
  list.selected[static_cast<std::size_t>(from)] = false;
  list.selected[static_cast<std::size_t>(to)] = true;
  list.current = to;
}

}  // namespace

void ApplySourceSelection(OutputListState& list, std::string_view kind,
                          const std::vector<LayoutRow>& selected_source_rows) {
  RemoveRows(list, [&](const LayoutRow& row, bool) {
    // Removal matches rows with SameItem, addition by kind and number; a row already present keeps
    // its place and texts.
    if (row.kind != kind) return false;
    return std::none_of(selected_source_rows.begin(), selected_source_rows.end(),
                        [&](const LayoutRow& s) { return SameItem(row, s); });
  });
  for (const LayoutRow& source : selected_source_rows) {
    const bool present = std::any_of(list.rows.begin(), list.rows.end(), [&](const LayoutRow& r) {
      return r.kind == source.kind && r.number == source.number;
    });
    if (present) continue;
    list.rows.push_back(AddedRow(source));
    list.selected.push_back(false);
  }
}

std::vector<int> RowsInLayout(const std::vector<LayoutRow>& source_rows,
                              const std::vector<LayoutRow>& output_rows) {
  std::vector<int> out;
  for (std::size_t i = 0; i < source_rows.size(); ++i) {
    const bool in_layout = std::any_of(output_rows.begin(), output_rows.end(),
                                       [&](const LayoutRow& r) { return SameItem(r, source_rows[i]); });
    if (in_layout) out.push_back(static_cast<int>(i));
  }
  return out;
}

void DeleteSelectedOtherItems(OutputListState& list) {
  RemoveRows(list, [](const LayoutRow& row, bool selected) {
    return selected && row.kind == kKindOther;
  });
}

void MoveSelectionUp(OutputListState& list) {
  const std::vector<int> sel = list.SelectedRows();
  if (sel.empty() || sel.front() == 0) return;
  // Ascending, so each row moves into the slot its neighbour left; e.g. selection 2,3 becomes 1,2,
  // with the focus on 2.
  for (int s : sel) SwapRows(list, s, s - 1);
}

void MoveSelectionDown(OutputListState& list) {
  const std::vector<int> sel = list.SelectedRows();
  if (sel.empty() || sel.back() == static_cast<int>(list.rows.size()) - 1) return;
  // Descending for the same reason; the focus ends on the topmost moved row.
  for (auto it = sel.rbegin(); it != sel.rend(); ++it) SwapRows(list, *it, *it + 1);
}

int ShownConversion(const OutputListState& list) {
  const std::vector<int> sel = list.SelectedRows();
  if (sel.size() != 1) return -1;
  // A conversion text without digits reads 0.
  return CMyTool::ToInt(list.rows[static_cast<std::size_t>(sel.front())].convert);
}

void SetSelectedConversion(OutputListState& list, int code) {
  if (code != kConvertNone && code != kConvertFullWidth) return;
  for (int s : list.SelectedRows()) list.rows[static_cast<std::size_t>(s)].convert = ConvertText(code);
}

}  // namespace colvane
