// The editing commands of the layout dialog's output list, on the list's
// rows and selection as the dialog reads them from the list view. The
// dialog writes the result back; nothing here knows a widget.
#pragma once

#include <string_view>
#include <vector>

#include "dialogs/layout_rows.h"

namespace colvane {

struct OutputListState {
  std::vector<LayoutRow> rows;
  std::vector<bool> selected;  // one flag per row
  int current = -1;            // the focused row, -1 for none

  std::vector<int> SelectedRows() const;  // ascending
};

// The source list's selection as the statement of which of its columns
// belong to the layout. Rows of `kind` that no selected source row denotes
// leave the list (removal pass); selected source rows whose kind and number
// are not yet in the list are appended with conversion "0" (addition pass).
// Rows of other kinds keep their place, texts and selection.
void ApplySourceSelection(OutputListState& list, std::string_view kind,
                          const std::vector<LayoutRow>& selected_source_rows);

// The rows of a source list that denote an item already in the layout:
// they start out selected.
std::vector<int> RowsInLayout(const std::vector<LayoutRow>& source_rows,
                              const std::vector<LayoutRow>& output_rows);

// Deletes the selected other items ("O"); selected base and additional-file
// rows stay (they leave only through their source lists).
void DeleteSelectedOtherItems(OutputListState& list);

// Moves the selection, contiguous or not, one row up or down as a whole; the
// moved rows stay selected. Nothing moves when the selection touches the
// edge it moves towards.
void MoveSelectionUp(OutputListState& list);
void MoveSelectionDown(OutputListState& list);

// The conversion code shown for the selection: that of the one selected row
// (read as decimal text), or -1 for no row or several rows.
int ShownConversion(const OutputListState& list);

// Gives every selected row the conversion code (0 or 1; others are ignored).
void SetSelectedConversion(OutputListState& list, int code);

}  // namespace colvane
