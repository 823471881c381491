/*
 * Implements the memory front end's host and the test's user actions. MemoryHost makes one control
 * object per row of the dialog's template, picked by the row's kind, and keeps the focused row,
 * the shown flag, the modal result and the map from function keys to commands. Each control holds
 * its host and its row: focus is stored as the host's focused row, and a button click updates
 * check state (or the whole radio group) through the host before it reports kClicked to the dialog
 * through HostNotify. MemoryUser acts on a created dialog: Click goes through the button, ClickRow
 * sets a list's selection and then sends item-changed and clicked, and FunctionKey sends the
 * command the dialog registered for the key. CreateControls must run before ControlAt returns any
 * control.
 */
#include "memory_host.h"

#include <algorithm>
#include <map>

#include "dialogs/function_keys.h"
#include "dialogs/tab_stops.h"
#include "platform/text/cp932.h"

namespace colvane::test {
namespace {

// Declared ahead because Focus and HasFocus of MemoryControl call into the host; their bodies
// follow MemoryHost's definition.
class MemoryHost;

// The fields every control has; a kind adds its own.
template <typename Base>
class MemoryControl : public Base {
 public:
  // row is the control's index both in the template's controls and in the host's controls_, so
  // focus and radio groups can name a control by its row.
  MemoryControl(MemoryHost& host, std::size_t row) : host_(host), row_(row) {}
  void Enable(bool enable) override { enabled_ = enable; }
  bool IsEnabled() const override { return enabled_; }
  void Focus() override;
  // With no tab order in memory, a focus by Tab is the same as a plain focus.
  void FocusAsByTab() override { Focus(); }
  bool HasFocus() const override;
  // The text is kept as UTF-16 converted from the CP932 bytes, which is what TypedText hands back.
  void SetText(std::string_view cp932) override { text_ = cp932::ToUtf16(cp932); }
  std::u16string TypedText() const override { return text_; }
  void SetAccessibleName(std::string_view) override {}
  // Counts the calls to Announce, for tests to read.
  void Announce() override { ++announced; }

  int announced = 0;

 protected:
  MemoryHost& host_;
  std::size_t row_;
  bool enabled_ = true;
  std::u16string text_;
};

class MemoryEdit final : public MemoryControl<EditHandle> {
 public:
  using MemoryControl::MemoryControl;
  void Select(int, int) override {}
};

class MemoryButton final : public MemoryControl<ButtonHandle> {
 public:
  using MemoryControl::MemoryControl;
  bool IsChecked() const override { return checked_; }
  void Click() override;
  void SetChecked(bool checked) override { checked_ = checked; }
  void SetTabStop(bool stop) override { tab_stop_ = stop; }

 private:
  bool checked_ = false;
  bool tab_stop_ = true;
};

class MemoryList final : public MemoryControl<ListHandle> {
 public:
  using MemoryControl::MemoryControl;
  void InsertColumn(int col, std::string_view, int width_px) override {
    // Only widths are kept; the header text is dropped. The position is clamped, so with two
    // columns an insert at 5 appends at 2.
    widths_.insert(widths_.begin() + std::clamp<int>(col, 0, static_cast<int>(widths_.size())), width_px);
  }
  int InsertItem(int row, std::string_view cp932) override {
    // An out-of-range row is clamped into 0..count, so a large one appends. The current row moves
    // down with its row when the insert lands at or before it: current 1, insert at 0, current
    // becomes 2; a current of -1 stays -1.
    row = std::clamp<int>(row, 0, GetItemCount());
    rows_.insert(rows_.begin() + row, Row{{std::string(cp932)}, false});
    if (current_ >= row) ++current_;
    return row;
  }
  void SetItemText(int row, int col, std::string_view cp932) override {
    if (row < 0 || row >= GetItemCount() || col < 0) return;
    std::vector<std::string>& cells = rows_[static_cast<std::size_t>(row)].cells;
    // Cells grow on demand, so a row can hold fewer cells than the list has columns; GetItemText
    // reads a missing cell as empty.
    if (static_cast<std::size_t>(col) >= cells.size()) cells.resize(static_cast<std::size_t>(col) + 1);
    cells[static_cast<std::size_t>(col)] = cp932;
  }
  std::string GetItemText(int row, int col) const override {
    if (row < 0 || row >= GetItemCount() || col < 0) return {};
    const std::vector<std::string>& cells = rows_[static_cast<std::size_t>(row)].cells;
    return static_cast<std::size_t>(col) < cells.size() ? cells[static_cast<std::size_t>(col)] : std::string();
  }
  int GetItemCount() const override { return static_cast<int>(rows_.size()); }
  void DeleteAllItems() override {
    rows_.clear();
    // With no rows left, no row is current.
    current_ = -1;
  }
  std::vector<int> SelectedRows() const override {
    std::vector<int> rows;
    for (int r = 0; r < GetItemCount(); ++r) {
      if (rows_[static_cast<std::size_t>(r)].selected) rows.push_back(r);
    }
    return rows;
  }
  int GetNextSelected(int after) const override {
    // Scans from after + 1, so -1 finds the first selected row; -1 comes back when none follows.
    for (int r = after + 1; r < GetItemCount(); ++r) {
      if (rows_[static_cast<std::size_t>(r)].selected) return r;
    }
    return -1;
  }
  bool IsSelected(int row) const override {
    return row >= 0 && row < GetItemCount() && rows_[static_cast<std::size_t>(row)].selected;
  }
  int CurrentRow() const override { return current_; }
  // Adds the row to the selection without clearing others and makes it current; a row out of range
  // changes nothing.
  void SelectRow(int row) override {
    if (row < 0 || row >= GetItemCount()) return;
    rows_[static_cast<std::size_t>(row)].selected = true;
    current_ = row;
  }
  void SelectRowsWithoutScrolling(const std::vector<int>& rows) override {
    // There is no scrolling here, so this is the same as selecting each row in turn.
    for (int row : rows) SelectRow(row);
  }
  void ClearSelection() override {
    for (Row& r : rows_) r.selected = false;
  }
  void SetRowStates(const std::vector<bool>& selected, int current) override {
    // Rows past the end of selected keep their state; the current row is taken as given.
    for (std::size_t r = 0; r < rows_.size() && r < selected.size(); ++r) rows_[r].selected = selected[r];
    current_ = current;
  }
  void SetItemCount(int count) override {
    // A negative count empties the list. New rows are value-initialised, so they start with no
    // cells and unselected. A current row that fell off the end becomes -1.
    rows_.resize(static_cast<std::size_t>(std::max(count, 0)));
    if (current_ >= GetItemCount()) current_ = -1;
  }
  int ColumnWidth(int col) const override {
    return col >= 0 && static_cast<std::size_t>(col) < widths_.size() ? widths_[static_cast<std::size_t>(col)] : 0;
  }
  void SetColumnWidth(int col, int width_px) override {
    if (col >= 0 && static_cast<std::size_t>(col) < widths_.size()) widths_[static_cast<std::size_t>(col)] = width_px;
  }
  // Eight pixels a byte: enough for the dialogs' width rules to act on.
  int CellWidthFor(int, std::string_view sample) const override { return 8 * static_cast<int>(sample.size()); }
  // A fixed width of 600 pixels stands in for the list's client area.
  int ClientWidth() const override { return 600; }

 private:
  struct Row {
    std::vector<std::string> cells;
    bool selected;
  };
  std::vector<Row> rows_;
  std::vector<int> widths_;
  int current_ = -1;
};

class MemoryTab final : public MemoryControl<TabHandle> {
 public:
  using MemoryControl::MemoryControl;
  void InsertItem(int index, std::string_view caption_cp932) override {
    // The first caption inserted makes tab 0 current; later inserts leave the current tab's index
    // unchanged.
    captions_.insert(captions_.begin() + std::clamp<int>(index, 0, GetItemCount()), std::string(caption_cp932));
    if (current_ < 0) current_ = 0;
  }
  void DeleteAllItems() override {
    captions_.clear();
    current_ = -1;
  }
  int GetItemCount() const override { return static_cast<int>(captions_.size()); }
  int GetCurSel() const override { return current_; }
  void SetCurSel(int index) override {
    // An index out of range is ignored, so the current tab stays valid.
    if (index >= 0 && index < GetItemCount()) current_ = index;
  }

 private:
  std::vector<std::string> captions_;
  int current_ = -1;
};

class MemoryProgress final : public MemoryControl<ProgressHandle> {
 public:
  using MemoryControl::MemoryControl;
  void SetRange(int lower, int upper) override {
    lower_ = lower;
    upper_ = upper;
  }
  // The position is clamped into the range: with 0..100, SetPos(150) gives 100. When upper is
  // below lower, std::max makes the top bound lower, so every position becomes lower.
  void SetPos(int pos) override { pos_ = std::clamp(pos, lower_, std::max(lower_, upper_)); }
  int Pos() const override { return pos_; }

 private:
  int lower_ = 0, upper_ = 100, pos_ = 0;
};

class MemoryHost final : public DialogHost {
 public:
  explicit MemoryHost(DialogBase& dialog) : dialog_(dialog) {}

  // Rebuilds every control, one per template row and in the same order, so ControlAt(row) matches
  // the template. All three button kinds share MemoryButton, and kinds without a class of their
  // own get the plain MemoryControl. Each control starts with its template text, and no control
  // has the focus.
  void CreateControls() override {
    controls_.clear();
    const DialogTemplate& t = dialog_.Template();
    for (std::size_t row = 0; row < t.controls.size(); ++row) {
      switch (t.controls[row].kind) {
        case CtlKind::kEdit: controls_.push_back(std::make_unique<MemoryEdit>(*this, row)); break;
        case CtlKind::kPushButton:
        case CtlKind::kCheckBox:
        case CtlKind::kRadioButton: controls_.push_back(std::make_unique<MemoryButton>(*this, row)); break;
        case CtlKind::kListView: controls_.push_back(std::make_unique<MemoryList>(*this, row)); break;
        case CtlKind::kTabControl: controls_.push_back(std::make_unique<MemoryTab>(*this, row)); break;
        case CtlKind::kProgressBar: controls_.push_back(std::make_unique<MemoryProgress>(*this, row)); break;
        default: controls_.push_back(std::make_unique<MemoryControl<ControlHandle>>(*this, row)); break;
      }
      controls_.back()->SetText(cp932::Text(t.controls[row].text));
    }
    focused_ = -1;
  }
  ControlHandle* ControlAt(std::size_t row) const override {
    // Gives nullptr for a row past the end, which includes every row before CreateControls has
    // run.
    return row < controls_.size() ? controls_[row].get() : nullptr;
  }
  void FitControlsToTexts() override {}
  void SetTitle(std::string_view) override {}
  // Does not block: it shows the window and returns result_ as it stands, which is kIdCancel
  // unless EndModal ran first.
  int RunModal() override {
    Show();
    return result_;
  }
  void Show() override { shown_ = true; }
  // Hides the window, so IsShown turns false; the tests check this after a confirm.
  void EndModal(int result) override {
    result_ = result;
    shown_ = false;
  }
  bool IsShown() const override { return shown_; }
  void FocusNextControl() override {}
  int FocusedRow() const override { return focused_; }
  // Runs the call at once instead of after the current message.
  void CallAfterThisMessage(std::function<void()> call) override { call(); }
  void AddWindowMenuEntry(int, std::string_view) override {}
  void AddAccessKey(char) override {}
  // As every front end: only F1 to F12 take a command.
  void AddFunctionKey(int number, int command_id) override {
    // Numbers that FunctionKeyOffset rejects are dropped. A later call for the same number
    // replaces the earlier command.
    if (FunctionKeyOffset(number)) function_keys_[number] = command_id;
  }
  void Minimize() override {}

  void SetFocused(std::size_t row) { focused_ = static_cast<int>(row); }
  DialogBase& dialog() { return dialog_; }
  // Gives 0 for a key with no command, which MemoryUser::FunctionKey treats as no action.
  int FunctionKeyCommand(int number) const {
    const auto it = function_keys_.find(number);
    return it == function_keys_.end() ? 0 : it->second;
  }

  // The auto radio buttons of the group that holds `row`, by the rule
  // every machinery groups them by (dialogs/tab_stops.h).
  std::vector<std::size_t> RadioGroupOf(std::size_t row) const {
    return RadioGroupRows(dialog_.Template(), row);
  }

 private:
  DialogBase& dialog_;
  std::vector<std::unique_ptr<ControlHandle>> controls_;
  std::map<int, int> function_keys_;
  int focused_ = -1;
  bool shown_ = false;
  int result_ = kIdCancel;
};

template <typename Base>
void MemoryControl<Base>::Focus() {
  host_.SetFocused(row_);
}

template <typename Base>
bool MemoryControl<Base>::HasFocus() const {
  return host_.FocusedRow() == static_cast<int>(row_);
}

// A disabled button neither changes state nor notifies. The check or radio state is updated, and
// the focus moved, before HostNotify, so the dialog's handler already sees the new state. Push
// buttons only take the focus and notify.
void MemoryButton::Click() {
  if (!enabled_) return;
  const ControlSpec& spec = host_.dialog().Template().controls[row_];
  if (spec.kind == CtlKind::kCheckBox) checked_ = !checked_;
  if (spec.kind == CtlKind::kRadioButton) {
    // Each auto radio button in the clicked one's group ends up checked exactly when it is the
    // clicked row. The cast holds because CreateControls made a MemoryButton for every radio
    // button row.
    for (std::size_t r : host_.RadioGroupOf(row_)) static_cast<ButtonHandle*>(host_.ControlAt(r))->SetChecked(r == row_);
  }
  host_.SetFocused(row_);
  host_.dialog().HostNotify(spec.id, Notify::kClicked);
}

}  // namespace

// The owner is not used: memory windows have no parent.
std::unique_ptr<DialogHost> MemoryFrontEnd::MakeHost(DialogBase& dialog, DialogBase*) {
  return std::make_unique<MemoryHost>(dialog);
}

void MemoryUser::Click(int id) {
  // An id for which the dialog gives no button does nothing.
  if (ButtonHandle* button = dialog_.Button(id)) button->Click();
}

void MemoryUser::ClickRow(int list_id, int row) {
  ListHandle* list = dialog_.List(list_id);
  // A missing or disabled list ignores the click. The list takes the focus first, and clearing the
  // selection before SelectRow leaves the clicked row alone selected and current. Item-changed is
  // sent before clicked, and dialogs see them in that order.
  if (list == nullptr || !list->IsEnabled()) return;
  list->Focus();
  list->ClearSelection();
  list->SelectRow(row);
  dialog_.HostNotify(list_id, Notify::kItemChanged);
  dialog_.HostNotify(list_id, Notify::kClicked);
}

void MemoryUser::FunctionKey(int number) {
  // The cast needs the dialog's host to be a MemoryHost, which holds when the dialog was made
  // through MemoryFrontEnd.
  const int command = static_cast<MemoryHost&>(dialog_.Host()).FunctionKeyCommand(number);
  if (command != 0) dialog_.HostNotify(command, Notify::kClicked);
}

}  // namespace colvane::test
