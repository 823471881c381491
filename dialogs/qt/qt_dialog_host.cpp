/*
 * Hosts a DialogBase in a QDialog: it turns the dialog's template into widgets and handles and
 * passes clicks, keys, focus changes, timers and menu commands back through the dialog's Host
 * calls. The constructor sets the window's flags and fits its font to the screen before any
 * control exists. CreateControls makes one widget per template row and keeps widgets_ and handles_
 * in row order, so a template row index finds both and controls[row] matches widgets_[row]. Wire
 * connects each non-static control's signals and focus events. DestroyControls undoes all of this
 * and is also run first by CreateControls and by the destructor.
 */
#include "dialogs/qt/qt_dialog_host.h"

#include <QAccessible>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>

#include "dialogs/control_texts.h"
#include "dialogs/dialog_base.h"
#include "dialogs/function_keys.h"
#include "dialogs/qt/control_factory.h"
#include "dialogs/qt/fit_texts.h"
#include "dialogs/qt/list_view.h"
#include "dialogs/qt/qt_controls.h"
#include "dialogs/qt/pictures.h"
#include "dialogs/qt/qt_text.h"
#include "dialogs/qt/tab_control.h"
#include "dialogs/screen_fit.h"

namespace colvane {

// Unchecked cast: only valid for a dialog whose host is a QtDialogHost.
QtDialogHost& QtOf(const DialogBase& dialog) { return static_cast<QtDialogHost&>(dialog.Host()); }

QtDialogHost::QtDialogHost(DialogBase& dialog, QWidget* owner) : QDialog(owner), dialog_(dialog) {
  const DialogTemplate& t = dialog_.Template();
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint;
  if (t.minimize_box) flags |= Qt::WindowMinimizeButtonHint;
  setWindowFlags(flags);
  setWindowTitle(Lit(t.caption));
  if (t.icon == kPictureAppIcon) setWindowIcon(AppIcon());
  UseFont(DialogFont());
}

QtDialogHost::~QtDialogHost() { DestroyControls(); }

// Shrinks the font until the template, measured in dialog units, fits the screen's free area, with
// at most six tries. Base units are recomputed from the font each round because dialog units
// follow the font's metrics. The loop stops when FittingPoints offers no smaller size or when no
// screen geometry is known. The window then gets a fixed size from the last units.
void QtDialogHost::UseFont(const QFont& font) {
  const DialogTemplate& t = dialog_.Template();
  // The room the screen leaves for windows, less the frame and title bar
  // the desktop adds around the dialog.
  const QScreen* on = parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  const QRect available = on != nullptr ? on->availableGeometry() : QRect();
  // An estimate of the desktop's frame: the title bar height plus 8 pixels, and 8 pixels of width.
  const int frame = style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
  const PixelSize room{available.width() - 8, available.height() - frame};
  QFont fitted = font;
  for (int attempt = 0; attempt < 6; ++attempt) {
    units_ = BaseUnitsOf(fitted);
    const PixelSize need{DluToPixelsX(units_, t.width), DluToPixelsY(units_, t.height)};
    const double points = FittingPoints(fitted.pointSizeF(), need, room);
    if (available.isEmpty() || points >= fitted.pointSizeF()) break;
    fitted.setPointSizeF(points);
  }
  setFont(fitted);
  setFixedSize(DluToPixelsX(units_, t.width), DluToPixelsY(units_, t.height));
}

// Running DestroyControls first lets this be called again without doubling the controls. Lists and
// tab controls are their own handles; every other widget gets a wrapper that wrappers_ owns.
void QtDialogHost::CreateControls() {
  DestroyControls();
  setResult(0);
  for (const ControlSpec& spec : dialog_.Template().controls) {
    QWidget* widget = MakeControl(spec, units_, this);
    widgets_.push_back(widget);
    ControlHandle* handle = nullptr;
    if (auto* list = qobject_cast<ListView*>(widget)) {
      handle = list;
    } else if (auto* tab = qobject_cast<TabControl*>(widget)) {
      handle = tab;
    } else {
      std::unique_ptr<ControlHandle> wrapper = MakeHandle(*widget);
      handle = wrapper.get();
      wrappers_.push_back(std::move(wrapper));
    }
    handles_.push_back(handle);
    // Rows with kIdStatic are not wired, so they raise no notifications and no focus changes.
    if (spec.id != kIdStatic) Wire(spec.id, widget);
  }
  // Needs widgets_ complete, since it reads widgets_[i] by template row.
  BuildRadioGroups();
}

// Shortcuts, groups, handles and wrappers go before the widgets, since the wrappers hold
// references to them.
void QtDialogHost::DestroyControls() {
  for (QShortcut* shortcut : access_keys_) delete shortcut;
  access_keys_.clear();
  for (QButtonGroup* group : radio_groups_) delete group;
  radio_groups_.clear();
  handles_.clear();
  wrappers_.clear();
  for (QWidget* widget : widgets_) {
    // A list going away may still report its selection emptied: nothing
    // of it reaches the dialog any more.
    disconnect(widget, nullptr, this, nullptr);
    widget->removeEventFilter(this);
    for (QWidget* inner : widget->findChildren<QWidget*>()) inner->removeEventFilter(this);
    delete widget;
  }
  widgets_.clear();
}

// The event filter goes on the widget and every descendant existing now; eventFilter turns their
// focus events into focus changes of this control's id.
void QtDialogHost::Wire(int id, QWidget* widget) {
  widget->installEventFilter(this);
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    connect(button, &QAbstractButton::clicked, this, [this, id] { dialog_.HostNotify(id, Notify::kClicked); });
  } else if (auto* list = qobject_cast<ListView*>(widget)) {
    connect(list, &ListView::Clicked, this, [this, id] { dialog_.HostNotify(id, Notify::kClicked); });
    connect(list, &ListView::KeyDown, this, [this, id](int) { dialog_.HostNotify(id, Notify::kKeyDown); });
    connect(list, &ListView::DoubleClicked, this, [this, id](int) { dialog_.HostNotify(id, Notify::kDblClk); });
    connect(list, &ListView::ItemChanged, this, [this, id] { dialog_.HostNotify(id, Notify::kItemChanged); });
  } else if (auto* tab = qobject_cast<TabControl*>(widget)) {
    connect(tab, &TabControl::SelChange, this, [this, id] { dialog_.HostNotify(id, Notify::kSelChange); });
  }
  // Focus events of a tab control and a list arrive at inner widgets.
  for (QWidget* inner : widget->findChildren<QWidget*>()) inner->installEventFilter(this);
}

// A row with the kGroup style starts a new group, and every radio button up to the next such row
// joins it; other rows without kGroup do not end it. With radio(kGroup), radio, static, radio, all
// three radios form one exclusive group.
void QtDialogHost::BuildRadioGroups() {
  QButtonGroup* group = nullptr;
  const auto& controls = dialog_.Template().controls;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const ControlSpec& spec = controls[i];
    if ((spec.styles & ctl::kGroup) != 0) group = nullptr;
    if (spec.kind != CtlKind::kRadioButton) continue;
    auto* radio = qobject_cast<QRadioButton*>(widgets_[i]);
    if (group == nullptr) {
      group = new QButtonGroup(this);
      group->setExclusive(true);
      radio_groups_.push_back(group);
    }
    group->addButton(radio);
  }
}

// A row past the end gives null.
ControlHandle* QtDialogHost::ControlAt(std::size_t row) const {
  return row < handles_.size() ? handles_[row] : nullptr;
}

void QtDialogHost::FitControlsToTexts() { WidenControlsToTheirTexts(*this); }

void QtDialogHost::SetTitle(std::string_view cp932) { setWindowTitle(ToQString(cp932)); }

// Only QDialog::Accepted becomes kIdOk; every other result becomes kIdCancel.
int QtDialogHost::RunModal() { return exec() == QDialog::Accepted ? kIdOk : kIdCancel; }

void QtDialogHost::Show() { show(); }

// Any result other than kIdOk ends as Rejected, which RunModal reports as kIdCancel.
void QtDialogHost::EndModal(int result) { done(result == kIdOk ? QDialog::Accepted : QDialog::Rejected); }

bool QtDialogHost::IsShown() const { return !isHidden(); }

void QtDialogHost::FocusNextControl() { focusNextChild(); }

// Also matches a widget inside a control, such as a list's viewport; -1 when no control holds the
// focus.
int QtDialogHost::FocusedRow() const {
  QWidget* focus = QApplication::focusWidget();
  for (std::size_t row = 0; row < widgets_.size(); ++row) {
    if (widgets_[row] == focus || widgets_[row]->isAncestorOf(focus)) return static_cast<int>(row);
  }
  return -1;
}

// Queued, so the call runs from the event loop after the current event has been handled.
void QtDialogHost::CallAfterThisMessage(std::function<void()> call) {
  QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

// Setting an id that is already running replaces its timer; the timer is a child of this dialog.
void QtDialogHost::SetTimer(int id, int interval_ms) {
  KillTimer(id);
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, [this, id] { dialog_.HostNotify(id, Notify::kTimer); });
  timer->start(interval_ms);
  timers_[id] = timer;
}

void QtDialogHost::KillTimer(int id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  delete it->second;
  timers_.erase(it);
}

// Numbers FunctionKeyOffset refuses add nothing. These shortcuts are not kept in access_keys_, so
// DestroyControls leaves them alone.
void QtDialogHost::AddFunctionKey(int number, int command_id) {
  const std::optional<int> offset = FunctionKeyOffset(number);
  if (!offset) return;
  auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1 + *offset), this);
  connect(shortcut, &QShortcut::activated, this,
          [this, command_id] { dialog_.HostNotify(command_id, Notify::kClicked); });
}

// The first call builds the menu with Minimize and Close and binds its three opening keys; each
// call then adds a separator and its own entry, so every added entry has a separator before it.
void QtDialogHost::AddWindowMenuEntry(int command_id, std::string_view text) {
  if (window_menu_ == nullptr) {
    window_menu_ = new QMenu(this);
    window_menu_->addAction(Lit("最小化(&N)"), this, [this] { showMinimized(); });
    window_menu_->addAction(Lit("閉じる(&C)"), this, [this] { dialog_.HostCancel(); });
    // Alt+Space, and the keys the desktop leaves to the window: Shift+F10
    // and the Menu key.
    for (const QKeySequence& keys : {QKeySequence(Qt::ALT | Qt::Key_Space), QKeySequence(Qt::SHIFT | Qt::Key_F10),
                                     QKeySequence(Qt::Key_Menu)}) {
      auto* shortcut = new QShortcut(keys, this);
      connect(shortcut, &QShortcut::activated, this, [this] { window_menu_->popup(mapToGlobal(QPoint(0, 0))); });
    }
  }
  window_menu_->addSeparator();
  QAction* action =
      window_menu_->addAction(Lit(text), this, [this, command_id] { dialog_.HostNotify(command_id, Notify::kClicked); });
  menu_actions_.emplace_back(command_id, action);
}

// The first entry added for command_id; null when none has been added.
QAction* QtDialogHost::WindowMenuAction(int command_id) const {
  for (const auto& [id, action] : menu_actions_) {
    if (id == command_id) return action;
  }
  return nullptr;
}

void QtDialogHost::Minimize() { showMinimized(); }

// Qt's key codes for letters equal their uppercase ASCII codes, so key is expected as an uppercase
// letter or a digit. Kept in access_keys_ so DestroyControls removes them along with the controls.
void QtDialogHost::AddAccessKey(char key) {
  auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | static_cast<Qt::Key>(key)), this);
  connect(shortcut, &QShortcut::activated, this, [this, key] { dialog_.HostAccessKey(key); });
  access_keys_.push_back(shortcut);
}

// The template id of the row whose widget is or contains `widget`; -1 for a widget outside every
// control, or for null.
int QtDialogHost::IdOfWidget(const QWidget* widget) const {
  const auto& controls = dialog_.Template().controls;
  for (std::size_t row = 0; row < widgets_.size(); ++row) {
    if (widgets_[row] == widget || widgets_[row]->isAncestorOf(widget)) return controls[row].id;
  }
  return -1;
}

QWidget* QtDialogHost::ControlOfRow(std::size_t index) const {
  return index < widgets_.size() ? widgets_[index] : nullptr;
}

// The first row with this id wins; kIdStatic never finds a control.
QWidget* QtDialogHost::Control(int id) const {
  if (id == kIdStatic) return nullptr;
  const auto& controls = dialog_.Template().controls;
  for (std::size_t row = 0; row < widgets_.size(); ++row) {
    if (controls[row].id == id) return widgets_[row];
  }
  return nullptr;
}

ListView* QtDialogHost::List(int id) const { return qobject_cast<ListView*>(Control(id)); }
QLineEdit* QtDialogHost::Edit(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }
QAbstractButton* QtDialogHost::Button(int id) const { return qobject_cast<QAbstractButton*>(Control(id)); }
TabControl* QtDialogHost::Tab(int id) const { return qobject_cast<TabControl*>(Control(id)); }
QProgressBar* QtDialogHost::Progress(int id) const { return qobject_cast<QProgressBar*>(Control(id)); }

// Maps the dialog's group handles back to widgets by matching them against handles_, keeping the
// dialog's order.
std::vector<QRadioButton*> QtDialogHost::RadioGroup(int first_id) const {
  std::vector<QRadioButton*> group;
  for (ButtonHandle* handle : dialog_.RadioGroup(first_id)) {
    for (std::size_t row = 0; row < handles_.size(); ++row) {
      if (handles_[row] == handle) group.push_back(qobject_cast<QRadioButton*>(widgets_[row]));
    }
  }
  return group;
}

// The window's close button and QDialog's own rejection go to the dialog's cancel, which decides
// whether the window closes.
void QtDialogHost::reject() { dialog_.HostCancel(); }

// Keys with any modifier other than the keypad's go to QDialog. A plain Enter or Escape goes to
// the dialog, which also receives the ones a list ignores.
void QtDialogHost::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() & ~Qt::KeypadModifier) {
    QDialog::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      dialog_.HostEnter();
      return;
    case Qt::Key_Escape:
      dialog_.HostCancel();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

// Focus entering or leaving any filtered widget is reported under its control's id. On a focus-out
// by mouse, `clicked` carries the id of the control QApplication reports as focused at that
// moment; otherwise it is -1. Ids not above kIdStatic, which include unknown widgets, are not
// reported.
bool QtDialogHost::eventFilter(QObject* watched, QEvent* event) {
  const bool focus_in = event->type() == QEvent::FocusIn;
  if (focus_in || event->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    const auto* widget = qobject_cast<QWidget*>(watched);
    const int id = IdOfWidget(widget);
    // Focus moving to a popup menu is no change of control, nor is focus
    // moving within one control (a list and its viewport): Qt reports
    // those to the inner widget, which has its own events.
    if (id > kIdStatic && reason != Qt::PopupFocusReason) {
      const int clicked = !focus_in && reason == Qt::MouseFocusReason ? IdOfWidget(QApplication::focusWidget()) : -1;
      dialog_.HostFocusChange(id, focus_in, clicked);
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Once a window menu entry exists, a right click on the dialog that no control takes opens that
// menu at the pointer.
void QtDialogHost::contextMenuEvent(QContextMenuEvent* event) {
  if (window_menu_ != nullptr) {
    window_menu_->popup(event->globalPos());
  } else {
    QDialog::contextMenuEvent(event);
  }
}

}  // namespace colvane
