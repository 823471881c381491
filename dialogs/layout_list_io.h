// Rows of the layout and sort dialogs' list views as LayoutRow texts: the
// source lists show kind, number and name; the output list and the sort
// key lists add the conversion kind.
#pragma once

#include <vector>

#include "dialogs/layout_edit.h"
#include "dialogs/layout_rows.h"

namespace colvane {

class ListHandle;

enum class RowColumns { kSource, kOutput };

void InsertRowColumns(ListHandle& list, RowColumns columns);
void AppendRow(ListHandle& list, const LayoutRow& row);

LayoutRow RowAt(const ListHandle& list, int row);
std::vector<LayoutRow> RowsOf(const ListHandle& list);
std::vector<LayoutRow> SelectedRowsOf(const ListHandle& list);

// The output list with its selection and focused row, and back. Writing
// keeps the list's rows where it can, so the view does not jump.
OutputListState ReadOutputList(const ListHandle& list);
void WriteOutputList(ListHandle& list, const OutputListState& state);

}  // namespace colvane
