// The handles of the Qt front end: each wraps one widget of a dialog made
// from a template row (dialogs/dialog_host.h says what each kind answers).
// A list view and a tab control are their own handles (list_view.h,
// tab_control.h).
#pragma once

#include <QProgressBar>
#include <QWidget>
#include <memory>

#include "dialogs/dialog_host.h"

namespace colvane {

// Makes the handle of `widget`, made from a template row (control_factory.h).
std::unique_ptr<ControlHandle> MakeHandle(QWidget& widget);

// A progress bar as a handle: a dialog's bar, or one that is no dialog's
// control. The bar follows at once and is repainted before the call
// returns, because a run keeps the user-interface thread to itself.
class QtProgress final : public ProgressHandle {
 public:
  explicit QtProgress(QProgressBar& bar) : bar_(bar) {}
  void Enable(bool enable) override { bar_.setEnabled(enable); }
  bool IsEnabled() const override { return bar_.isEnabled(); }
  void Focus() override { bar_.setFocus(); }
  void FocusAsByTab() override { bar_.setFocus(Qt::TabFocusReason); }
  bool HasFocus() const override { return bar_.hasFocus(); }
  void SetText(std::string_view) override {}
  std::u16string TypedText() const override { return {}; }
  void SetAccessibleName(std::string_view utf8) override {
    bar_.setAccessibleName(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  }
  void Announce() override {}  // no text of its own to speak
  void SetRange(int lower, int upper) override { bar_.setRange(lower, upper); }
  void SetPos(int pos) override {
    bar_.setValue(pos);
    bar_.repaint();
  }
  int Pos() const override { return bar_.value(); }

 private:
  QProgressBar& bar_;
};

}  // namespace colvane
