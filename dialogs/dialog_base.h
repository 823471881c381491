// DialogBase: the machinery every dialog of the system shares, free of any
// toolkit. The window and its controls belong to a front end (dialogs/
// dialog_host.h; the Qt one in dialogs/qt/), which the UiServices name.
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
//    Edit(1032), Button(1001), Tab(1016), Control(id) hand out the
//    front end's handles (dialogs/dialog_host.h).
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

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/dialog_host.h"
#include "dialogs/dialog_template.h"
#include "dialogs/tab_stops.h"
#include "dialogs/ui_services.h"

namespace colvane {

class DataExchange;

class DialogBase {
 public:
  // `owner`: the dialog this one opens over (modal to it), if any.
  DialogBase(const DialogTemplate& dialog_template, UiServices& ui, DialogBase* owner = nullptr);
  virtual ~DialogBase();
  DialogBase(const DialogBase&) = delete;
  DialogBase& operator=(const DialogBase&) = delete;

  // Builds the controls, runs OnInitDialog and the modal loop. Returns
  // kIdOk (ended through EndOk) or kIdCancel.
  int DoModal();

  // The first half of DoModal: the controls, afresh, and OnInitDialog; a
  // control whose text does not fit it may be widened by the front end.
  // For a window that is shown without a modal loop of its own (tests).
  void Create();

  // Moves data between members and controls through DoDataExchange.
  // Reading (true) stops at the first control whose text is refused; the
  // message has been shown and the focus put there. Returns false then.
  bool UpdateData(bool save_and_validate = true);

  // Controls by id; nullptr when the template has no such control (or it
  // is of another kind), and before Create.
  ControlHandle* Control(int id) const;
  ListHandle* List(int id) const;
  EditHandle* Edit(int id) const;
  ButtonHandle* Button(int id) const;
  TabHandle* Tab(int id) const;
  ProgressHandle* Progress(int id) const;
  // The control made from row `index` of the template (unnamed ones too);
  // nullptr before Create or past the last row.
  ControlHandle* ControlOfRow(std::size_t index) const;
  // The radio buttons of the group that starts with `first_id`, in order.
  std::vector<ButtonHandle*> RadioGroup(int first_id) const;
  // A control disabled while it has the focus hands the focus on to the
  // next control that takes it (as Tab would): the focus never stays on a
  // control that cannot act.
  void EnableControl(int id, bool enable);
  // The focus into list `list_id`, on row `row` (clamped to the last row)
  // as its current row, the selection left as it is; on the list itself
  // when it has no rows. Where a command that refilled a list ends.
  void FocusListRow(int list_id, int row);

  // The window's title (CP932); the template's caption until set.
  void SetWindowText(std::string_view cp932);
  // A timer of the window: the handler of (id, Notify::kTimer) runs every
  // `interval_ms` on the window's thread until KillTimer(id).
  void SetTimer(int id, int interval_ms);
  void KillTimer(int id);
  // Whether the window is up (false once it has ended).
  bool IsShown() const;
  // Runs `call` once the current message has been handled completely
  // (e.g. after a key has moved a list's selection).
  void CallAfterThisMessage(std::function<void()> call);

  UiServices& Ui() const { return *ui_; }
  const DialogTemplate& Template() const { return template_; }
  DialogHost& Host() const { return *host_; }
  DialogBase* Owner() const { return owner_; }

  // The heading of the guide that tells of this window: its id in the
  // guide's HTML page (UTF-8; "" for the top). F1 opens the guide there.
  virtual std::string_view GuideChapter() const { return {}; }
  // The command F1 reports in every window (no control has this id).
  static constexpr int kIdGuideKey = 0xE146;

  // Registers the handler of a notification of control `id`; a later call
  // for the same pair replaces it.
  void On(int id, Notify what, std::function<void()> handler);

  // What the front end reports (dialogs/dialog_host.h).
  void HostNotify(int id, Notify what);
  void HostFocusChange(int id, bool gained, int clicked_id);
  void HostEnter();
  void HostCancel();
  void HostAccessKey(char key);

  // What a reading that failed left unread in a control: the member's
  // value then, so that the next exchange into the controls keeps what
  // the user typed unless the member has changed (dialogs/data_exchange.h).
  std::map<int, std::string>& UnreadMarks() { return unread_; }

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
  // Ends the modal run (or hides a window shown by Create) with `result`.
  void EndDialog(int result);

 private:
  void DestroyControls();
  void FocusFirstControl();
  // Whether Tab stops at row `row` now (dialogs/tab_stops.h).
  bool IsTabStopAt(std::size_t row) const;
  // Gives every radio button its tab stop as the rule says for the
  // buttons' checked states now.
  void ApplyRadioTabStops();
  // The focus to the first enabled tab stop after row `row`, round the end.
  void FocusNextStopAfter(std::size_t row);
  int RowOf(int id) const;

  const DialogTemplate& template_;
  UiServices* ui_;
  DialogBase* owner_;
  std::unique_ptr<DialogHost> host_;
  bool created_ = false;
  std::map<std::pair<int, Notify>, std::function<void()>> handlers_;
  std::map<int, std::string> unread_;
  bool dispatching_focus_ = false;
};

}  // namespace colvane
