// A strip of tabs, as the platform's tab control: the tabs carry only their
// captions, and the controls shown "on" them are the dialog's own controls
// laid over it. SelChange fires only when the user picks another tab.
#pragma once

#include <QTabWidget>
#include <string_view>

#include "dialogs/dialog_host.h"

namespace colvane {

class TabControl final : public QTabWidget, public TabHandle {
  Q_OBJECT

 public:
  explicit TabControl(QWidget* parent);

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

  // TabHandle; captions are CP932.
  void InsertItem(int index, std::string_view caption) override;
  void DeleteAllItems() override;
  int GetItemCount() const override { return count(); }
  // -1 when there is no tab.
  int GetCurSel() const override { return currentIndex(); }
  void SetCurSel(int index) override;

 signals:
  void SelChange();

 private:
  bool programmatic_ = false;
};

}  // namespace colvane
