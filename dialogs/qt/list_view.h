// The list view of every dialog: a report view with grid lines, full-row
// selection and columns the user may drag into another order. A row holds
// only its texts (CP932); nothing else is attached to it, so a row is tied
// to a record by its text and its index alone. It is its own handle
// (dialogs/dialog_host.h).
#pragma once

#include <QTableWidget>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/dialog_host.h"

namespace colvane {

class ListView final : public QTableWidget, public ListHandle {
  Q_OBJECT

 public:
  ListView(QWidget* parent, bool multi_select);

  // ControlHandle
  void Enable(bool enable) override { setEnabled(enable); }
  bool IsEnabled() const override { return isEnabled(); }
  void Focus() override { setFocus(); }
  void FocusAsByTab() override { setFocus(Qt::TabFocusReason); }
  bool HasFocus() const override { return hasFocus(); }
  void SetText(std::string_view) override {}
  std::u16string TypedText() const override { return {}; }
  void SetAccessibleName(std::string_view utf8) override {
    setAccessibleName(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  }
  void Announce() override {}  // no text of its own to speak

  // ListHandle
  void InsertColumn(int col, std::string_view header, int width_px) override;
  int InsertItem(int row, std::string_view cp932) override;
  void SetItemText(int row, int col, std::string_view cp932) override;
  std::string GetItemText(int row, int col) const override;
  int GetItemCount() const override { return rowCount(); }
  void DeleteAllItems() override;
  std::vector<int> SelectedRows() const override;
  int GetNextSelected(int after) const override;
  bool IsSelected(int row) const override;
  int CurrentRow() const override;
  void SelectRow(int row) override;
  void SelectRowsWithoutScrolling(const std::vector<int>& rows) override;
  void ClearSelection() override;
  void SetRowStates(const std::vector<bool>& selected, int current) override;
  void SetItemCount(int count) override { setRowCount(count); }
  int ColumnWidth(int col) const override { return columnWidth(col); }
  void SetColumnWidth(int col, int width_px) override { setColumnWidth(col, width_px); }
  int CellWidthFor(int col, std::string_view sample) const override;
  int ClientWidth() const override;

  QString HeaderText(int col) const;
  // The width that shows the column's header text whole, in the list's
  // font and style.
  int HeaderWidthNeeded(int col) const;

 signals:
  // After a mouse button is released over the list, rows or empty area;
  // the selection then already shows the click.
  void Clicked();
  // Before the key acts, so the selection is still the one before it.
  void KeyDown(int key);
  // A row was double-clicked with the left button; it is the current row.
  void DoubleClicked(int row);
  // The selection changed, by mouse, key or program, after it is done.
  void ItemChanged();
  // The current row was told to accessibility as the object with the focus
  // (the list has just gained the focus).
  void CurrentRowAnnounced(int row);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void AnnounceCurrentRow();
};

}  // namespace colvane
