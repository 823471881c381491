#include "dialogs/qt/tab_control.h"

#include <QWidget>

#include "dialogs/qt/qt_text.h"

namespace colvane {

TabControl::TabControl(QWidget* parent) : QTabWidget(parent) {
  setDocumentMode(false);
  connect(this, &QTabWidget::currentChanged, this, [this](int) {
    if (!programmatic_) emit SelChange();
  });
}

void TabControl::InsertItem(int index, std::string_view caption) {
  programmatic_ = true;
  // Pages stay empty: what a tab shows is laid over it by the dialog.
  insertTab(index, new QWidget(this), ToQString(caption));
  programmatic_ = false;
}

void TabControl::DeleteAllItems() {
  programmatic_ = true;
  while (count() > 0) {
    QWidget* page = widget(0);
    removeTab(0);
    delete page;
  }
  programmatic_ = false;
}

void TabControl::SetCurSel(int index) {
  programmatic_ = true;
  setCurrentIndex(index);
  programmatic_ = false;
}

}  // namespace colvane
