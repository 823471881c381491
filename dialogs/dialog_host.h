// The seam between the dialogs and a toolkit. The dialogs (DialogBase and
// every dialog built on it) speak only this vocabulary; a front end (Qt in
// dialogs/qt/, Win32 in its own folder) implements it: one DialogHost per
// dialog window, and small handles for the controls the template names.
//
// Texts crossing the seam:
//   - template texts and column headers: UTF-8 literals of the source;
//   - model texts (list rows, tab captions, text set into a box): CP932,
//     converted at the edge by the platform codec (platform/text/cp932.h);
//   - what a user typed into a box: UTF-16 as the toolkit holds it, so that
//     DataExchange can refuse (and point at) a character without a CP932 form.
// Sizes and places are dialog units in the template; a front end turns them
// into pixels with the base units of its font (dialogs/qt/dialog_units.h in the Qt one).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/dialog_template.h"

namespace colvane {

class DialogBase;

// Notifications a handler can be registered for (DialogBase::On), and which
// a front end reports for a control (DialogBase::HostNotify).
enum class Notify {
  kClicked,      // buttons, check boxes, radio buttons; list views (after the click);
                 // a window-menu entry (its command id)
  kKeyDown,      // list views, before the key acts
  kSetFocus,     // any control gaining the focus
  kKillFocus,    // any control losing the focus
  kSelChange,    // tab controls, when the user picks another tab
  kDblClk,       // list views: a row double-clicked (it is the current row)
  kItemChanged,  // list views: the selection changed, by mouse or key, after it is done
  kTimer,        // a timer set with DialogBase::SetTimer: its id, once per interval
};

// A control of a dialog, as a template row made it. Every kind answers these.
class ControlHandle {
 public:
  virtual ~ControlHandle() = default;

  virtual void Enable(bool enable) = 0;
  virtual bool IsEnabled() const = 0;
  // Takes the keyboard focus (as by the program, not by a key or click).
  virtual void Focus() = 0;
  // Takes the focus as the Tab key gives it: an edit selects its text, the
  // focus frame shows.
  virtual void FocusAsByTab() = 0;
  virtual bool HasFocus() const = 0;

  // The text shown: an edit's content, a label's or a button's caption.
  // CP932 in; a text without a CP932 form never reaches the store, so
  // reading back goes through TypedText (UTF-16 as the toolkit holds it).
  virtual void SetText(std::string_view cp932) = 0;
  virtual std::u16string TypedText() const = 0;

  // The name a screen reader speaks (UTF-8).
  virtual void SetAccessibleName(std::string_view utf8) = 0;
  // Tells a screen reader that the text shown has changed and is to be
  // spoken now, wherever the focus is: a status line that reports the end
  // of long work.
  virtual void Announce() = 0;
};

class EditHandle : public ControlHandle {
 public:
  // Selects `length` UTF-16 units from `start`; length -1: to the end.
  virtual void Select(int start, int length) = 0;
};

// Push buttons, check boxes and radio buttons.
class ButtonHandle : public ControlHandle {
 public:
  virtual bool IsChecked() const = 0;
  // As a click of the user: a check box or radio button changes, and
  // kClicked is reported.
  virtual void Click() = 0;
  // A radio button's group may be emptied this way (the program's
  // "none chosen"); the user cannot do that.
  virtual void SetChecked(bool checked) = 0;
  // Whether Tab stops at the button: for a radio button, as the shared
  // rule (dialogs/tab_stops.h) decides from its group's checked states.
  virtual void SetTabStop(bool stop) = 0;
};

// A report-style list view. Rows hold only their texts (CP932).
class ListHandle : public ControlHandle {
 public:
  // `header` is UTF-8; the width is in pixels, widened to what the header's
  // text needs when that is more.
  virtual void InsertColumn(int col, std::string_view header, int width_px) = 0;
  // Inserts a row at `row` (clamped to the end) with `cp932` in column 0;
  // returns the index of the new row.
  virtual int InsertItem(int row, std::string_view cp932) = 0;
  virtual void SetItemText(int row, int col, std::string_view cp932) = 0;
  virtual std::string GetItemText(int row, int col) const = 0;
  virtual int GetItemCount() const = 0;
  virtual void DeleteAllItems() = 0;

  // Selected rows in ascending order.
  virtual std::vector<int> SelectedRows() const = 0;
  // The first selected row after `after` (-1: from the start), or -1.
  virtual int GetNextSelected(int after) const = 0;
  virtual bool IsSelected(int row) const = 0;
  // The focused row, -1 when none.
  virtual int CurrentRow() const = 0;
  // Selected and focused, as the platform's item state; other rows keep
  // their state (in a single-selection list the previous row loses it).
  virtual void SelectRow(int row) = 0;
  // Each row in turn as by SelectRow, the list not scrolled for it: the
  // focus ends on the last row, where the user left the view it stays.
  virtual void SelectRowsWithoutScrolling(const std::vector<int>& rows) = 0;
  virtual void ClearSelection() = 0;
  // The rows' selected states and the focused row (-1: none) at once, the
  // list not scrolled for it. `selected` has one entry per row.
  virtual void SetRowStates(const std::vector<bool>& selected, int current) = 0;
  // Rows added at the end (empty) or removed from the end; the rows kept
  // keep their texts, so a rewritten list does not jump.
  virtual void SetItemCount(int count) = 0;

  // Column widths in pixels. CellWidthFor: what column `col` needs to show
  // its header and a cell text `sample` (UTF-8) whole. ClientWidth: the
  // room for columns inside the frame, beside a vertical scroll bar.
  virtual int ColumnWidth(int col) const = 0;
  virtual void SetColumnWidth(int col, int width_px) = 0;
  virtual int CellWidthFor(int col, std::string_view sample) const = 0;
  virtual int ClientWidth() const = 0;
};

// A strip of tabs; the controls "on" it are the dialog's own controls.
class TabHandle : public ControlHandle {
 public:
  virtual void InsertItem(int index, std::string_view caption_cp932) = 0;
  virtual void DeleteAllItems() = 0;
  virtual int GetItemCount() const = 0;
  virtual int GetCurSel() const = 0;  // -1 when there is no tab
  // By the program: no kSelChange.
  virtual void SetCurSel(int index) = 0;
};

class ProgressHandle : public ControlHandle {
 public:
  virtual void SetRange(int lower, int upper) = 0;
  // Shows the position and repaints before returning: a run keeps the
  // user-interface thread to itself.
  virtual void SetPos(int pos) = 0;
  virtual int Pos() const = 0;
};

// One dialog window of a front end. DialogBase owns it and drives it; the
// host reports what the user does through DialogBase's Host… calls.
class DialogHost {
 public:
  virtual ~DialogHost() = default;

  // Destroys the controls of an earlier run and makes one control per
  // template row (unnamed ones too), in tab order, with the template's
  // styles; radio buttons grouped as the template's kGroup bits say.
  virtual void CreateControls() = 0;
  // The control of template row `row`; nullptr before CreateControls. The
  // handle lives until the next CreateControls or the host's end. Its
  // kind follows the row: kEdit an EditHandle, kPushButton/kCheckBox/
  // kRadioButton a ButtonHandle, kListView a ListHandle, kTabControl a
  // TabHandle, kProgressBar a ProgressHandle; other rows a ControlHandle.
  virtual ControlHandle* ControlAt(std::size_t row) const = 0;

  // After OnInitDialog: a control whose text does not fit it may be widened
  // (the template was measured in another font). A front end whose font
  // the template was made for does nothing.
  virtual void FitControlsToTexts() = 0;

  virtual void SetTitle(std::string_view cp932) = 0;

  // Shows the window and runs its modal loop until EndModal; returns the
  // code given there.
  virtual int RunModal() = 0;
  // Shows the window without a loop of its own (tests, screenshots).
  virtual void Show() = 0;
  virtual void EndModal(int result) = 0;
  virtual bool IsShown() const = 0;

  // The focus to the next control in tab order (Enter in a dialog).
  virtual void FocusNextControl() = 0;
  // The control that has the keyboard focus: its template row, or -1.
  virtual int FocusedRow() const = 0;

  // Runs `call` once the current message (key, click, notification) has
  // been handled completely, e.g. after a key has moved a selection.
  virtual void CallAfterThisMessage(std::function<void()> call) = 0;

  // An entry of the window menu (the system menu) under a separator;
  // choosing it reports kClicked for `command_id`. Text UTF-8, `&` before
  // the access key.
  virtual void AddWindowMenuEntry(int command_id, std::string_view text) = 0;
  // Alt+`key` (an upper-case letter or digit) reports HostAccessKey(key).
  // A front end whose dialog manager reads '&' itself may do nothing.
  virtual void AddAccessKey(char key) = 0;

  // A timer of the window: HostNotify(id, Notify::kTimer) every
  // `interval_ms` until KillTimer(id) or the window's end. A front end
  // without timers never reports one (the base does nothing).
  virtual void SetTimer(int /*id*/, int /*interval_ms*/) {}
  virtual void KillTimer(int /*id*/) {}
  // The function key F`number` (1 to 12) reports kClicked for `command_id`
  // while the window is active, as a window-menu entry does.
  virtual void AddFunctionKey(int /*number*/, int /*command_id*/) {}
  virtual void Minimize() = 0;
};

// What a host reports to its DialogBase (declared there, public):
//   HostNotify(id, what)        a notification of the control with that id;
//   HostFocusChange(id, gained, moved_by_click_to)
//                               a control gained or lost the focus; when a
//                               click moves the focus away, the id of the
//                               control clicked (else -1);
//   HostEnter()                 Enter (or keypad Enter) without modifiers;
//   HostCancel()                Esc, the close box, the window menu's close;
//   HostAccessKey(key)          Alt+key, for the keys AddAccessKey named.
// Focus changes within one control (a list and its inner parts) or to a
// popup menu are no change of control and are not reported.

// Makes hosts. A UiServices hands out the front end of its toolkit.
class DialogFrontEnd {
 public:
  virtual ~DialogFrontEnd() = default;
  // The window of `dialog`, owned by (modal over) `owner`'s window when
  // `owner` is given.
  virtual std::unique_ptr<DialogHost> MakeHost(DialogBase& dialog, DialogBase* owner) = 0;
  // Runs `call` when the event loop next runs (outside any dialog).
  virtual void CallSoon(std::function<void()> call) = 0;
};

}  // namespace colvane
