#include "dialogs/qt/list_view.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "dialogs/qt/qt_text.h"

namespace colvane {

ListView::ListView(QWidget* parent, bool multi_select) : QTableWidget(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(multi_select ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(true);
  setWordWrap(false);
  setSortingEnabled(false);
  // Tab leaves the list for the next control, as in every dialog.
  setTabKeyNavigation(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  horizontalHeader()->setSectionsMovable(true);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setMinimumSectionSize(1);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit ItemChanged(); });
}

void ListView::InsertColumn(int col, std::string_view header, int width_px) {
  col = std::clamp(col, 0, columnCount());
  insertColumn(col);
  setHorizontalHeaderItem(col, new QTableWidgetItem(Lit(header)));
  setColumnWidth(col, std::max(width_px, HeaderWidthNeeded(col)));
}

QString ListView::HeaderText(int col) const {
  const QTableWidgetItem* header = horizontalHeaderItem(col);
  return header == nullptr ? QString() : header->text();
}

int ListView::HeaderWidthNeeded(int col) const {
  const QHeaderView* header = horizontalHeader();
  const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  return static_cast<int>(std::ceil(QFontMetricsF(header->font()).horizontalAdvance(HeaderText(col)))) + margins;
}

int ListView::InsertItem(int row, std::string_view cp932) {
  row = std::clamp(row, 0, rowCount());
  insertRow(row);
  SetItemText(row, 0, cp932);
  return row;
}

void ListView::SetItemText(int row, int col, std::string_view cp932) {
  if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) return;
  QTableWidgetItem* cell = item(row, col);
  if (cell == nullptr) {
    cell = new QTableWidgetItem;
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(row, col, cell);
  }
  cell->setText(ToQString(cp932));
  // The exact bytes stay with the cell: text shown on screen may not
  // convert back to the same bytes (unmapped bytes show as U+FFFD).
  cell->setData(Qt::UserRole, QByteArray(cp932.data(), static_cast<qsizetype>(cp932.size())));
}

std::string ListView::GetItemText(int row, int col) const {
  const QTableWidgetItem* cell = item(row, col);
  if (cell == nullptr) return {};
  const QByteArray bytes = cell->data(Qt::UserRole).toByteArray();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void ListView::DeleteAllItems() { setRowCount(0); }

std::vector<int> ListView::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

int ListView::GetNextSelected(int after) const {
  for (int row : SelectedRows()) {
    if (row > after) return row;
  }
  return -1;
}

bool ListView::IsSelected(int row) const {
  return row >= 0 && row < rowCount() && selectionModel()->isRowSelected(row, QModelIndex());
}

void ListView::SelectRow(int row) {
  if (row < 0 || row >= rowCount()) return;
  const QItemSelectionModel::SelectionFlags mode =
      selectionMode() == QAbstractItemView::SingleSelection ? QItemSelectionModel::ClearAndSelect
                                                            : QItemSelectionModel::Select;
  selectionModel()->setCurrentIndex(model()->index(row, 0), mode | QItemSelectionModel::Rows);
}

void ListView::ClearSelection() { selectionModel()->clearSelection(); }

int ListView::CurrentRow() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

void ListView::SelectRowsWithoutScrolling(const std::vector<int>& rows) {
  const bool scrolls = hasAutoScroll();
  setAutoScroll(false);
  for (int row : rows) SelectRow(row);
  setAutoScroll(scrolls);
}

void ListView::SetRowStates(const std::vector<bool>& selected, int current) {
  const int count = rowCount();
  QItemSelectionModel* selection = selectionModel();
  if (current >= 0 && current < count) {
    selection->setCurrentIndex(model()->index(current, 0), QItemSelectionModel::NoUpdate);
  } else {
    selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  QItemSelection rows;
  for (int r = 0; r < count && static_cast<std::size_t>(r) < selected.size(); ++r) {
    if (!selected[static_cast<std::size_t>(r)]) continue;
    rows.select(model()->index(r, 0), model()->index(r, columnCount() - 1));
  }
  selection->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int ListView::CellWidthFor(int col, std::string_view sample) const {
  constexpr int kCellMargin = 8;
  const int cell = fontMetrics().horizontalAdvance(Lit(sample)) + 2 * kCellMargin;
  return std::max(horizontalHeader()->sectionSizeHint(col), cell);
}

int ListView::ClientWidth() const {
  return width() - 2 * frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void ListView::mouseReleaseEvent(QMouseEvent* event) {
  QTableWidget::mouseReleaseEvent(event);
  emit Clicked();
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableWidget::mouseDoubleClickEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && index.isValid()) emit DoubleClicked(index.row());
}

void ListView::focusInEvent(QFocusEvent* event) {
  const bool had_current = currentIndex().isValid();
  QTableWidget::focusInEvent(event);
  // Qt makes the first row current when a list without a current row gets
  // the focus, and the first Down arrow would then select the second row.
  // A list whose rows nobody has touched has no focused row: the first
  // arrow key selects the first row.
  if (!had_current && !selectionModel()->hasSelection()) {
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  // A screen reader hears the list's name and size as it gains the focus,
  // never the row a user moves from. The current row is announced as the
  // object with the focus once the list's own focus event has gone out.
  QMetaObject::invokeMethod(this, [this] { AnnounceCurrentRow(); }, Qt::QueuedConnection);
}

void ListView::AnnounceCurrentRow() {
  const QModelIndex current = currentIndex();
  if (!hasFocus() || !current.isValid()) return;
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
  if (list == nullptr || list->tableInterface() == nullptr) return;
  QAccessibleInterface* cell = list->tableInterface()->cellAt(current.row(), current.column());
  if (cell == nullptr) return;
  QAccessibleEvent focus(this, QAccessible::Focus);
  focus.setChild(list->indexOfChild(cell));
  QAccessible::updateAccessibility(&focus);  // nothing without a screen reader
  emit CurrentRowAnnounced(current.row());
}

void ListView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      // The dialog's keys: the list never sees them.
      event->ignore();
      return;
    case Qt::Key_Home:
    case Qt::Key_End:
      // As the platform's list view: the first or last row becomes the one
      // selected and focused (Qt moves along the row, or with Ctrl only the
      // focus).
      if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && rowCount() > 0) {
        emit KeyDown(event->key());
        const int row = event->key() == Qt::Key_Home ? 0 : rowCount() - 1;
        selectionModel()->setCurrentIndex(model()->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(model()->index(row, 0));
        return;
      }
      emit KeyDown(event->key());
      QTableWidget::keyPressEvent(event);
      return;
    default:
      emit KeyDown(event->key());
      QTableWidget::keyPressEvent(event);
  }
}

}  // namespace colvane
