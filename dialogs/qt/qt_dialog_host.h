// The Qt front end of the dialogs: a QDialog per DialogBase, with the
// widgets of its template, and the handles (dialogs/dialog_host.h) over
// them. Tests reach the widgets through QtOf(dialog); each widget's object
// name is its control id ("1006").
#pragma once

#include <map>

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <memory>
#include <vector>

#include "dialogs/dialog_host.h"
#include "dialogs/qt/dialog_units.h"
#include "dialogs/qt/qt_controls.h"
#include "dialogs/qt/qt_front_end.h"

class QAction;
class QButtonGroup;
class QMenu;
class QShortcut;

class QTimer;

namespace colvane {

class DialogBase;
class ListView;
class TabControl;

class QtDialogHost final : public QDialog, public DialogHost {
  Q_OBJECT

 public:
  QtDialogHost(DialogBase& dialog, QWidget* owner);
  ~QtDialogHost() override;

  DialogBase& Dialog() const { return dialog_; }

  // DialogHost
  void CreateControls() override;
  ControlHandle* ControlAt(std::size_t row) const override;
  void FitControlsToTexts() override;
  void SetTitle(std::string_view cp932) override;
  int RunModal() override;
  void Show() override;
  void EndModal(int result) override;
  bool IsShown() const override;
  void FocusNextControl() override;
  int FocusedRow() const override;
  void CallAfterThisMessage(std::function<void()> call) override;
  void AddWindowMenuEntry(int command_id, std::string_view text) override;
  void Minimize() override;
  void AddAccessKey(char key) override;
  void SetTimer(int id, int interval_ms) override;
  void KillTimer(int id) override;
  void AddFunctionKey(int number, int command_id) override;

  // The font the dialog is drawn in, and with it the pixel size of the
  // dialog units: DialogFont() unless a window is to be seen in another
  // font (before Create).
  void UseFont(const QFont& font);
  const BaseUnits& Units() const { return units_; }

  // The widgets by id; nullptr when the template has no such control (or
  // it is of another kind).
  QWidget* Control(int id) const;
  ListView* List(int id) const;
  QLineEdit* Edit(int id) const;
  QAbstractButton* Button(int id) const;
  TabControl* Tab(int id) const;
  QProgressBar* Progress(int id) const;
  QWidget* ControlOfRow(std::size_t index) const;
  std::vector<QRadioButton*> RadioGroup(int first_id) const;

  // The window menu (right click, Alt+Space): minimise, close, and under a
  // separator the entries the dialog added; nullptr when it added none.
  // There is no system menu to extend here.
  QMenu* WindowMenu() const { return window_menu_; }
  QAction* WindowMenuAction(int command_id) const;

  // Every way of cancelling (the close box, QDialog's own Esc) goes to
  // the dialog's OnCancel.
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  std::map<int, QTimer*> timers_;
  void DestroyControls();
  void Wire(int id, QWidget* widget);
  void BuildRadioGroups();
  int IdOfWidget(const QWidget* widget) const;

  DialogBase& dialog_;
  BaseUnits units_{};
  std::vector<QWidget*> widgets_;                         // template order
  std::vector<std::unique_ptr<ControlHandle>> wrappers_;  // handles not the widget itself
  std::vector<ControlHandle*> handles_;                   // template order
  std::vector<QButtonGroup*> radio_groups_;
  QMenu* window_menu_ = nullptr;
  std::vector<std::pair<int, QAction*>> menu_actions_;
  std::vector<QShortcut*> access_keys_;
};

// The Qt window of a dialog (its host). The dialog must have been made with
// the Qt front end.
QtDialogHost& QtOf(const DialogBase& dialog);


}  // namespace colvane
