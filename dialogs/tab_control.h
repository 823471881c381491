// A strip of tabs, as the platform's tab control: the tabs carry only their
// captions, and the controls shown "on" them are the dialog's own controls
// laid over it. SelChange fires only when the user picks another tab.
#pragma once

#include <QTabWidget>
#include <string_view>

namespace colvane {

class TabControl : public QTabWidget {
  Q_OBJECT

 public:
  explicit TabControl(QWidget* parent);

  // `caption` is CP932.
  void InsertItem(int index, std::string_view caption);
  void DeleteAllItems();
  int GetItemCount() const { return count(); }
  // -1 when there is no tab.
  int GetCurSel() const { return currentIndex(); }
  void SetCurSel(int index);

 signals:
  void SelChange();

 private:
  bool programmatic_ = false;
};

}  // namespace colvane
