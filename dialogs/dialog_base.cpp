#include "dialogs/dialog_base.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

#include "dialogs/control_factory.h"
#include "dialogs/data_exchange.h"
#include "dialogs/fit_texts.h"
#include "dialogs/list_view.h"
#include "dialogs/qt_text.h"
#include "dialogs/tab_control.h"

namespace colvane {

DialogBase::DialogBase(const DialogTemplate& dialog_template, UiServices& ui, QWidget* parent)
    : QDialog(parent), template_(dialog_template), ui_(&ui) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint;
  if (template_.minimize_box) flags |= Qt::WindowMinimizeButtonHint;
  setWindowFlags(flags);
  setWindowTitle(Lit(template_.caption));
  UseFont(DialogFont());
}

void DialogBase::UseFont(const QFont& font) {
  setFont(font);
  units_ = BaseUnitsOf(font);
  setFixedSize(DluToPixelsX(units_, template_.width), DluToPixelsY(units_, template_.height));
}

DialogBase::~DialogBase() = default;

int DialogBase::DoModal() {
  Create();
  return exec() == QDialog::Accepted ? kIdOk : kIdCancel;
}

void DialogBase::Create() {
  DestroyControls();
  setResult(0);
  for (const ControlSpec& spec : template_.controls) {
    QWidget* widget = MakeControl(spec, units_, this);
    all_controls_.push_back(widget);
    if (spec.id != kIdStatic) {
      controls_.emplace(spec.id, widget);
      Wire(spec, widget);
    }
  }
  BuildRadioGroups();
  const bool focus_first = OnInitDialog();
  WidenControlsToTheirTexts(*this);
  if (focus_first) FocusFirstControl();
}

void DialogBase::DestroyControls() {
  for (auto& [id, group] : radio_groups_) delete group;
  radio_groups_.clear();
  radio_members_.clear();
  for (QWidget* widget : all_controls_) {
    widget->removeEventFilter(this);
    delete widget;
  }
  all_controls_.clear();
  controls_.clear();
}

void DialogBase::Wire(const ControlSpec& spec, QWidget* widget) {
  const int id = spec.id;
  widget->installEventFilter(this);
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    connect(button, &QAbstractButton::clicked, this, [this, id] { Dispatch(id, Notify::kClicked); });
  } else if (auto* list = qobject_cast<ListView*>(widget)) {
    connect(list, &ListView::Clicked, this, [this, id] { Dispatch(id, Notify::kClicked); });
    connect(list, &ListView::KeyDown, this, [this, id](int) { Dispatch(id, Notify::kKeyDown); });
    connect(list, &ListView::DoubleClicked, this, [this, id](int) { Dispatch(id, Notify::kDblClk); });
  } else if (auto* tab = qobject_cast<TabControl*>(widget)) {
    connect(tab, &TabControl::SelChange, this, [this, id] { Dispatch(id, Notify::kSelChange); });
  }
  // Focus events of a tab control and a list arrive at inner widgets.
  for (QWidget* inner : widget->findChildren<QWidget*>()) inner->installEventFilter(this);
}

void DialogBase::BuildRadioGroups() {
  QButtonGroup* group = nullptr;
  int group_id = kIdStatic;
  for (std::size_t i = 0; i < template_.controls.size(); ++i) {
    const ControlSpec& spec = template_.controls[i];
    if ((spec.styles & ctl::kGroup) != 0) group = nullptr;
    if (spec.kind != CtlKind::kRadioButton) continue;
    auto* radio = qobject_cast<QRadioButton*>(all_controls_[i]);
    if (group == nullptr) {
      group = new QButtonGroup(this);
      group->setExclusive(true);
      group_id = spec.id;
      radio_groups_[group_id] = group;
    }
    group->addButton(radio);
    radio_members_[group_id].push_back(radio);
  }
}

bool DialogBase::UpdateData(bool save_and_validate) {
  DataExchange dx(*this, save_and_validate);
  DoDataExchange(dx);
  return !dx.Failed();
}

QWidget* DialogBase::Control(int id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

ListView* DialogBase::List(int id) const { return qobject_cast<ListView*>(Control(id)); }
QLineEdit* DialogBase::Edit(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }
QAbstractButton* DialogBase::Button(int id) const { return qobject_cast<QAbstractButton*>(Control(id)); }
TabControl* DialogBase::Tab(int id) const { return qobject_cast<TabControl*>(Control(id)); }
QProgressBar* DialogBase::Progress(int id) const { return qobject_cast<QProgressBar*>(Control(id)); }

QWidget* DialogBase::ControlOfRow(std::size_t index) const {
  return index < all_controls_.size() ? all_controls_[index] : nullptr;
}

std::vector<QRadioButton*> DialogBase::RadioGroup(int first_id) const {
  auto it = radio_members_.find(first_id);
  return it == radio_members_.end() ? std::vector<QRadioButton*>{} : it->second;
}

void DialogBase::EnableControl(int id, bool enable) {
  if (QWidget* widget = Control(id)) widget->setEnabled(enable);
}

void DialogBase::On(int id, Notify what, std::function<void()> handler) {
  handlers_[{id, what}] = std::move(handler);
}

void DialogBase::Dispatch(int id, Notify what) {
  auto it = handlers_.find({id, what});
  if (it != handlers_.end()) {
    // A copy: the handler may replace itself.
    const std::function<void()> handler = it->second;
    handler();
    return;
  }
  if (what == Notify::kClicked && id == kIdCancel) OnCancel();
  if (what == Notify::kClicked && id == kIdOk) OnOK();
}

bool DialogBase::OnInitDialog() {
  UpdateData(false);
  return true;
}

void DialogBase::DoDataExchange(DataExchange&) {}

void DialogBase::OnOK() { focusNextChild(); }

void DialogBase::OnCancel() { QDialog::reject(); }

void DialogBase::EndOk() {
  if (!UpdateData(true)) return;
  QDialog::accept();
}

void DialogBase::reject() { OnCancel(); }

void DialogBase::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() & ~Qt::KeypadModifier) {
    QDialog::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      OnOK();
      return;
    case Qt::Key_Escape:
      OnCancel();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

bool DialogBase::eventFilter(QObject* watched, QEvent* event) {
  const bool focus_in = event->type() == QEvent::FocusIn;
  if ((focus_in || event->type() == QEvent::FocusOut) && !dispatching_focus_) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Focus moving within one control (a list and its viewport) or to a
    // popup menu is no change of control.
    for (const auto& [id, widget] : controls_) {
      if (widget != watched && !widget->isAncestorOf(qobject_cast<QWidget*>(watched))) continue;
      if (reason == Qt::PopupFocusReason) break;
      if (!focus_in && reason == Qt::MouseFocusReason && LeavesForConfirmOrCancel()) break;
      dispatching_focus_ = true;
      Dispatch(id, focus_in ? Notify::kSetFocus : Notify::kKillFocus);
      dispatching_focus_ = false;
      break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool DialogBase::LeavesForConfirmOrCancel() const {
  QWidget* next = QApplication::focusWidget();
  return next != nullptr && (next == Control(kIdConfirm) || next == Control(kIdCancel));
}

void DialogBase::FocusFirstControl() {
  for (QWidget* widget : all_controls_) {
    if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()) {
      widget->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

}  // namespace colvane
