// The list view of every dialog: a report view with grid lines, full-row
// selection and columns the user may drag into another order. A row holds
// only its texts (CP932); nothing else is attached to it, so a row is tied
// to a record by its text and its index alone.
#pragma once

#include <QTableWidget>
#include <string>
#include <string_view>
#include <vector>

namespace colvane {

class ListView : public QTableWidget {
  Q_OBJECT

 public:
  ListView(QWidget* parent, bool multi_select);

  // `header` is a UTF-8 literal; the width is in pixels, widened to what
  // the header's text needs when that is more.
  void InsertColumn(int col, std::string_view header, int width_px);
  QString HeaderText(int col) const;
  // The width that shows the column's header text whole, in the list's
  // font and style.
  int HeaderWidthNeeded(int col) const;

  // Inserts a row at `row` (clamped to the end) with `text` in column 0;
  // returns the index of the new row.
  int InsertItem(int row, std::string_view cp932);
  void SetItemText(int row, int col, std::string_view cp932);
  std::string GetItemText(int row, int col) const;
  int GetItemCount() const { return rowCount(); }
  void DeleteAllItems();

  // Selected rows in ascending order.
  std::vector<int> SelectedRows() const;
  // The first selected row after `after` (-1: from the start), or -1.
  int GetNextSelected(int after) const;
  bool IsSelected(int row) const;
  // Selected and focused, as the platform's item state; other rows keep
  // their state (in a single-selection list the previous row loses it).
  void SelectRow(int row);
  void ClearSelection();

 signals:
  // After a mouse button is released over the list, rows or empty area;
  // the selection then already shows the click.
  void Clicked();
  // Before the key acts, so the selection is still the one before it.
  void KeyDown(int key);
  // A row was double-clicked with the left button; it is the current row.
  void DoubleClicked(int row);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace colvane
