#include "dialogs/dialog_base.h"

#include <algorithm>

#include "dialogs/control_texts.h"
#include "dialogs/data_exchange.h"

namespace colvane {

DialogBase::DialogBase(const DialogTemplate& dialog_template, UiServices& ui, DialogBase* owner)
    : template_(dialog_template), ui_(&ui), owner_(owner), host_(ui.FrontEnd().MakeHost(*this, owner)) {}

DialogBase::~DialogBase() {
  DestroyControls();
  // The host goes first: it may still report focus changes while its
  // window closes, and those must find nothing to dispatch.
  handlers_.clear();
  host_.reset();
}

int DialogBase::DoModal() {
  Create();
  return host_->RunModal();
}

void DialogBase::Create() {
  DestroyControls();
  host_->CreateControls();
  created_ = true;
  // What a screen reader says, and the access keys, from the template.
  std::string keys;
  for (std::size_t row = 0; row < template_.controls.size(); ++row) {
    const std::string name = AccessibleNameOf(template_, row);
    if (!name.empty()) host_->ControlAt(row)->SetAccessibleName(name);
    const char key = AccessKeyOf(template_.controls[row].text);
    if (key != 0 && keys.find(key) == std::string::npos) keys.push_back(key);
  }
  for (char key : keys) host_->AddAccessKey(key);
  // F1 opens the guide at this window's chapter, in every window.
  host_->AddFunctionKey(1, kIdGuideKey);
  const bool focus_first = OnInitDialog();
  ApplyRadioTabStops();
  host_->FitControlsToTexts();
  if (focus_first) FocusFirstControl();
}

void DialogBase::DestroyControls() {
  unread_.clear();
  if (!created_) return;
  // Progress goes nowhere once the bar is gone.
  for (std::size_t row = 0; row < template_.controls.size(); ++row) {
    if (ui_->AttachedProgress() != nullptr && ui_->AttachedProgress() == host_->ControlAt(row)) {
      ui_->AttachProgress(nullptr);
    }
  }
  created_ = false;
}

bool DialogBase::UpdateData(bool save_and_validate) {
  DataExchange dx(*this, save_and_validate);
  DoDataExchange(dx);
  // Checked states set by the program move a group's tab stop too.
  if (!save_and_validate && created_) ApplyRadioTabStops();
  return !dx.Failed();
}

int DialogBase::RowOf(int id) const {
  if (id == kIdStatic) return -1;
  for (std::size_t row = 0; row < template_.controls.size(); ++row) {
    if (template_.controls[row].id == id) return static_cast<int>(row);
  }
  return -1;
}

ControlHandle* DialogBase::ControlOfRow(std::size_t index) const {
  if (!created_ || index >= template_.controls.size()) return nullptr;
  return host_->ControlAt(index);
}

ControlHandle* DialogBase::Control(int id) const {
  const int row = RowOf(id);
  return row < 0 ? nullptr : ControlOfRow(static_cast<std::size_t>(row));
}

namespace {

template <typename Handle>
Handle* OfKind(const DialogTemplate& t, int id, ControlHandle* control, std::initializer_list<CtlKind> kinds) {
  if (control == nullptr) return nullptr;
  for (const ControlSpec& spec : t.controls) {
    if (spec.id != id) continue;
    for (CtlKind kind : kinds) {
      if (spec.kind == kind) return static_cast<Handle*>(control);
    }
    return nullptr;
  }
  return nullptr;
}

}  // namespace

ListHandle* DialogBase::List(int id) const {
  return OfKind<ListHandle>(template_, id, Control(id), {CtlKind::kListView});
}
EditHandle* DialogBase::Edit(int id) const {
  return OfKind<EditHandle>(template_, id, Control(id), {CtlKind::kEdit});
}
ButtonHandle* DialogBase::Button(int id) const {
  return OfKind<ButtonHandle>(template_, id, Control(id),
                              {CtlKind::kPushButton, CtlKind::kCheckBox, CtlKind::kRadioButton});
}
TabHandle* DialogBase::Tab(int id) const {
  return OfKind<TabHandle>(template_, id, Control(id), {CtlKind::kTabControl});
}
ProgressHandle* DialogBase::Progress(int id) const {
  return OfKind<ProgressHandle>(template_, id, Control(id), {CtlKind::kProgressBar});
}

std::vector<ButtonHandle*> DialogBase::RadioGroup(int first_id) const {
  std::vector<ButtonHandle*> group;
  const int row = RowOf(first_id);
  if (!created_ || row < 0) return group;
  const std::vector<std::size_t> rows = RadioGroupRows(template_, static_cast<std::size_t>(row));
  // Only from the group's first button, as a radio exchange names it.
  if (rows.empty() || rows.front() != static_cast<std::size_t>(row)) return group;
  for (std::size_t member : rows) group.push_back(static_cast<ButtonHandle*>(host_->ControlAt(member)));
  return group;
}

void DialogBase::EnableControl(int id, bool enable) {
  ControlHandle* control = Control(id);
  if (control == nullptr) return;
  control->Enable(enable);
  // Some machineries move the focus off a control they disable, others
  // leave it there, where no key acts any more.
  if (!enable && control->HasFocus()) FocusNextStopAfter(static_cast<std::size_t>(RowOf(id)));
}

void DialogBase::FocusListRow(int list_id, int row) {
  ListHandle* list = List(list_id);
  if (list == nullptr) return;
  const int count = list->GetItemCount();
  if (count > 0) {
    std::vector<bool> selected(static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r) selected[static_cast<std::size_t>(r)] = list->IsSelected(r);
    list->SetRowStates(selected, std::clamp(row, 0, count - 1));
  }
  if (list->IsEnabled()) list->Focus();
}

void DialogBase::FocusNextStopAfter(std::size_t row) {
  const std::size_t count = template_.controls.size();
  for (std::size_t step = 1; step <= count; ++step) {
    const std::size_t next = (row + step) % count;
    ControlHandle* control = host_->ControlAt(next);
    if (IsTabStopAt(next) && control->IsEnabled()) {
      control->FocusAsByTab();
      return;
    }
  }
}

bool DialogBase::IsTabStopAt(std::size_t row) const {
  return IsTabStopNow(template_, row, [this](std::size_t r) {
    return static_cast<ButtonHandle*>(host_->ControlAt(r))->IsChecked();
  });
}

void DialogBase::ApplyRadioTabStops() {
  for (std::size_t row = 0; row < template_.controls.size(); ++row) {
    if (template_.controls[row].kind != CtlKind::kRadioButton) continue;
    static_cast<ButtonHandle*>(host_->ControlAt(row))->SetTabStop(IsTabStopAt(row));
  }
}

void DialogBase::SetTimer(int id, int interval_ms) { host_->SetTimer(id, interval_ms); }

void DialogBase::KillTimer(int id) { host_->KillTimer(id); }

void DialogBase::SetWindowText(std::string_view cp932) { host_->SetTitle(cp932); }

bool DialogBase::IsShown() const { return host_->IsShown(); }

void DialogBase::CallAfterThisMessage(std::function<void()> call) { host_->CallAfterThisMessage(std::move(call)); }

void DialogBase::On(int id, Notify what, std::function<void()> handler) {
  handlers_[{id, what}] = std::move(handler);
}

void DialogBase::HostNotify(int id, Notify what) {
  if (what == Notify::kClicked) {
    const int row = RowOf(id);
    if (row >= 0 && template_.controls[static_cast<std::size_t>(row)].kind == CtlKind::kRadioButton) {
      ApplyRadioTabStops();
    }
  }
  auto it = handlers_.find({id, what});
  if (it != handlers_.end()) {
    // A copy: the handler may replace itself.
    const std::function<void()> handler = it->second;
    handler();
    return;
  }
  if (what == Notify::kClicked && id == kIdCancel) OnCancel();
  if (what == Notify::kClicked && id == kIdGuideKey) ui_->OpenGuide(GuideChapter());
  if (what == Notify::kClicked && id == kIdOk) OnOK();
}

void DialogBase::HostFocusChange(int id, bool gained, int clicked_id) {
  if (dispatching_focus_) return;
  // When a click takes the focus to the confirm button or a cancel button,
  // the control's focus-loss handler is not called: the button reads the
  // controls itself (or discards them), and a reading on the way would
  // warn a second time.
  if (!gained && (clicked_id == kIdConfirm || clicked_id == kIdCancel) && Control(clicked_id) != nullptr) return;
  dispatching_focus_ = true;
  HostNotify(id, gained ? Notify::kSetFocus : Notify::kKillFocus);
  dispatching_focus_ = false;
}

void DialogBase::HostEnter() {
  // The focused push button is the default button while it has the focus:
  // Enter presses it. Elsewhere Enter is the dialog's OK.
  const int row = host_->FocusedRow();
  if (row >= 0) {
    const ControlSpec& spec = template_.controls[static_cast<std::size_t>(row)];
    ControlHandle* control = host_->ControlAt(static_cast<std::size_t>(row));
    if (spec.kind == CtlKind::kPushButton && control->IsEnabled()) {
      HostNotify(spec.id, Notify::kClicked);
      return;
    }
  }
  OnOK();
}

void DialogBase::HostAccessKey(char key) {
  for (std::size_t row = 0; row < template_.controls.size(); ++row) {
    if (AccessKeyOf(template_.controls[row].text) != key) continue;
    const int target = AccessKeyTargetOf(template_, row);
    if (target < 0) continue;
    if (static_cast<std::size_t>(target) == row) {
      // A button's own key presses it.
      ControlHandle* control = host_->ControlAt(row);
      if (!control->IsEnabled()) continue;
      control->Focus();
      static_cast<ButtonHandle*>(control)->Click();
      return;
    }
    // A label's key: the first enabled tab stop after it.
    for (std::size_t next = static_cast<std::size_t>(target); next < template_.controls.size(); ++next) {
      ControlHandle* control = host_->ControlAt(next);
      if (!IsTabStopAt(next) || !control->IsEnabled()) continue;
      control->FocusAsByTab();
      return;
    }
  }
}

void DialogBase::HostCancel() { OnCancel(); }

bool DialogBase::OnInitDialog() {
  UpdateData(false);
  return true;
}

void DialogBase::DoDataExchange(DataExchange&) {}

void DialogBase::OnOK() { host_->FocusNextControl(); }

void DialogBase::OnCancel() { EndDialog(kIdCancel); }

void DialogBase::EndOk() {
  if (!UpdateData(true)) return;
  EndDialog(kIdOk);
}

void DialogBase::EndDialog(int result) { host_->EndModal(result); }

void DialogBase::FocusFirstControl() {
  for (std::size_t row = 0; row < template_.controls.size(); ++row) {
    ControlHandle* control = host_->ControlAt(row);
    if (IsTabStopAt(row) && control->IsEnabled()) {
      control->FocusAsByTab();
      return;
    }
  }
}

}  // namespace colvane
