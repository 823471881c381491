// DialogBase: the machinery every dialog of the system shares.
//
// How a dialog is declared
// ------------------------
// 1. Write its template as a table, one row per control, in tab order,
//    exactly as the dialog's resource lists it (dialog units; texts as UTF-8
//    literals; ids as numbers; kIdStatic for unnamed labels and frames):
//
//      constexpr ControlSpec kControls[] = {
//          {kIdStatic, CtlKind::kLabel, "業務名", 6, 6, 24, 12},
//          {1032, CtlKind::kEdit, "", 36, 6, 276, 12, ctl::kBorder | ctl::kAutoHScroll},
//          {1033, CtlKind::kCheckBox, "１行目を…", 78, 54, 114, 8},
//          {1019, CtlKind::kRadioButton, "連続番号（１～）", 12, 186, 67, 12, ctl::kGroup},
//          {1006, CtlKind::kListView, "", 42, 139, 234, 78, ctl::kBorder},
//          {1001, CtlKind::kPushButton, "設定して戻る", 216, 229, 50, 14},
//          {kIdCancel, CtlKind::kPushButton, "キャンセル", 270, 229, 50, 14},
//      };
//      constexpr DialogTemplate kTemplate{129, "Dialog", 324, 250, kControls};
//
// 2. Derive one final class from DialogBase, pass it the template and the
//    UiServices, and register handlers in the constructor (the message map):
//
//      On(1001, Notify::kClicked, [this] { OnSetAndReturn(); });
//      On(1006, Notify::kKeyDown, [this] { UpdateControls(); });
//      On(1032, Notify::kKillFocus, [this] { OnJobNameKillFocus(); });
//
// 3. Override DoDataExchange to tie members to controls (dialogs/
//    data_exchange.h), and OnInitDialog (call the base first: it creates
//    nothing, it moves the members into the controls).
//
// 4. Handlers read the controls with UpdateData(true) and write the members
//    back with UpdateData(false). Controls are found by id: List(1006),
//    Edit(1032), Button(1001), Tab(1016), Control(id); each control's
//    object name is its id ("1006"), which is how tests find them too.
//
// 5. The confirm button (1001) ends the dialog after its own checks with
//    EndOk(). Enter never closes a dialog (OnOK moves the focus to the next
//    control); Esc, the close box and button 2 cancel (OnCancel). A click
//    on 1001 or 2 does not run the focus-loss handler of the control it
//    takes the focus from: those buttons read the controls or discard them.
//
// DoModal() builds the controls afresh from the template on every run, so
// one dialog object may be run several times and each run starts clean.
// Messages, the busy cursor and the file chooser go through Ui().
#pragma once

// The accessors hand out these controls; their headers come along so that a
// dialog can use what it finds without more includes.
#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "dialogs/dialog_template.h"
#include "dialogs/dialog_units.h"
#include "dialogs/ui_services.h"

class QButtonGroup;

namespace colvane {

class DataExchange;
class ListView;
class TabControl;

// Notifications a handler can be registered for.
enum class Notify {
  kClicked,    // buttons, check boxes, radio buttons; list views (after the click)
  kKeyDown,    // list views, before the key acts
  kSetFocus,   // any control gaining the focus
  kKillFocus,  // any control losing the focus
  kSelChange,  // tab controls, when the user picks another tab
  kDblClk,     // list views: a row double-clicked (it is the current row)
};

class DialogBase : public QDialog {
  Q_OBJECT

 public:
  DialogBase(const DialogTemplate& dialog_template, UiServices& ui, QWidget* parent = nullptr);
  ~DialogBase() override;

  // Builds the controls, runs OnInitDialog and the modal loop. Returns
  // kIdOk (ended through EndOk) or kIdCancel.
  int DoModal();

  // The first half of DoModal: the controls, afresh, and OnInitDialog; a
  // control whose text does not fit it is widened (dialogs/fit_texts.h).
  // For a window that is shown without a modal loop of its own (tests).
  void Create();

  // The font the dialog is drawn in, and with it the pixel size of the
  // dialog units: DialogFont() unless a window is to be seen in another
  // font (before Create).
  void UseFont(const QFont& font);

  // Moves data between members and controls through DoDataExchange.
  // Reading (true) stops at the first control whose text is refused; the
  // message has been shown and the focus put there. Returns false then.
  bool UpdateData(bool save_and_validate = true);

  // Controls by id; nullptr when the template has no such control (or it
  // is of another kind).
  QWidget* Control(int id) const;
  ListView* List(int id) const;
  QLineEdit* Edit(int id) const;
  QAbstractButton* Button(int id) const;
  TabControl* Tab(int id) const;
  QProgressBar* Progress(int id) const;
  // The control made from row `index` of the template (unnamed ones too);
  // nullptr before Create or past the last row.
  QWidget* ControlOfRow(std::size_t index) const;
  // The radio buttons of the group that starts with `first_id`, in order.
  std::vector<QRadioButton*> RadioGroup(int first_id) const;
  void EnableControl(int id, bool enable);

  UiServices& Ui() const { return *ui_; }
  const BaseUnits& Units() const { return units_; }
  const DialogTemplate& Template() const { return template_; }

  // Registers the handler of a notification of control `id`; a later call
  // for the same pair replaces it.
  void On(int id, Notify what, std::function<void()> handler);

  // Every way of cancelling (the close box, QDialog's own Esc) goes to
  // OnCancel.
  void reject() override;

 protected:
  // The base moves the members into the controls and returns true, which
  // puts the focus on the first control that takes it.
  virtual bool OnInitDialog();
  virtual void DoDataExchange(DataExchange& dx);
  // Enter: the focus moves to the next control; nothing closes.
  virtual void OnOK();
  // Esc, close box, button 2: the dialog ends with kIdCancel.
  virtual void OnCancel();
  // The base OK behaviour: read the controls; when that succeeds, end with
  // kIdOk.
  void EndOk();

  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void DestroyControls();
  QWidget* CreateControl(const ControlSpec& spec);
  void Wire(const ControlSpec& spec, QWidget* widget);
  void BuildRadioGroups();
  void Dispatch(int id, Notify what);
  void FocusFirstControl();
  // While a control loses the focus: whether the focus goes to the confirm
  // button or a cancel button. When that happens by a click, the control's
  // focus-loss handler is not called: the button reads the controls itself
  // (or discards them), and a reading on the way would warn a second time.
  bool LeavesForConfirmOrCancel() const;

  const DialogTemplate& template_;
  UiServices* ui_;
  BaseUnits units_{};
  std::map<int, QWidget*> controls_;
  std::vector<QWidget*> all_controls_;  // with the unnamed ones, template order
  std::map<int, QButtonGroup*> radio_groups_;
  std::map<int, std::vector<QRadioButton*>> radio_members_;
  std::map<std::pair<int, Notify>, std::function<void()>> handlers_;
  bool dispatching_focus_ = false;
};

}  // namespace colvane
