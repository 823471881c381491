#include "dialogs/data_exchange.h"

#include <algorithm>
#include <limits>

#include "dialogs/dialog_base.h"
#include "dialogs/dialog_host.h"
#include "dialogs/messages.h"
#include "dialogs/ui_services.h"
#include "platform/text/cp932.h"
#include "util/my_tool.h"

namespace colvane {

bool ParseLeadingInt(std::string_view text, int& value) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n' ||
                             text[i] == '\v' || text[i] == '\f')) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
  long long magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = std::min<long long>(magnitude * 10 + (text[i] - '0'), 1LL << 32);
  }
  const long long signed_value = negative ? -magnitude : magnitude;
  value = static_cast<int>(std::clamp<long long>(signed_value, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max()));
  return true;
}

namespace {

std::string ShownAs(const std::string& member) { return member; }
std::string ShownAs(int member) { return std::to_string(member); }

}  // namespace

std::string UnencodableTextMessage(char32_t refused, std::size_t number) {
  std::string text = cp932::Text(kMsgUnencodableText);
  text += "\r\n";
  text += std::to_string(number);
  text += cp932::Text("文字目: ");
  text += cp932::CodePointName(refused);
  return text;
}

bool DataExchange::Unread(int id, const std::string& member) {
  // A control that a failed reading did not take into its member keeps
  // what it shows until the member changes: the member's value at that
  // reading is remembered for the control.
  std::map<int, std::string>& marks = dialog_.UnreadMarks();
  if (!save_) {
    // The mark is used up either way.
    auto it = marks.find(id);
    if (it == marks.end()) return false;
    const bool keeps = it->second == member;
    marks.erase(it);
    return keeps;
  }
  if (failed_) {
    marks[id] = member;
    return true;
  }
  marks.erase(id);
  return false;
}

void DataExchange::Fail(int id, std::string_view message_cp932, std::string_view caption_utf8) {
  failed_ = true;
  dialog_.Ui().ShowMessage(message_cp932, cp932::Text(caption_utf8), MsgButtons::kOk, MsgIcon::kWarning);
  if (ControlHandle* control = dialog_.Control(id)) {
    control->Focus();
    if (EditHandle* edit = dialog_.Edit(id)) edit->Select(0, -1);
  }
}

void DataExchange::Text(int id, std::string& member) {
  ControlHandle* control = dialog_.Control(id);
  if (control == nullptr) return;
  const CtlKind kind = dialog_.Template().controls[RowOf(id)].kind;
  if (kind != CtlKind::kEdit && kind != CtlKind::kLabel) return;
  EditHandle* edit = dialog_.Edit(id);
  if (Unread(id, ShownAs(member))) return;
  if (!save_) {
    control->SetText(member);
    return;
  }
  const std::u16string shown = control->TypedText();
  const cp932::TypedText typed = cp932::FromTypedUtf16(shown);
  if (!typed.cp932) {
    // The text stays in the box for the user to correct, with the
    // character that cannot be stored selected.
    dialog_.UnreadMarks()[id] = ShownAs(member);
    Fail(id, UnencodableTextMessage(typed.refused, typed.refused_number), kCaptionWarning);
    if (edit) {
      const int length = typed.refused > 0xFFFF ? 2 : 1;
      edit->Select(static_cast<int>(typed.refused_offset), length);
    }
    return;
  }
  member = *typed.cp932;
}

void DataExchange::Check(int id, int& member) {
  ButtonHandle* button = dialog_.Button(id);
  if (button == nullptr) return;
  if (Unread(id, ShownAs(member))) return;
  // A flag is on only when it is 1, as the runner reads it. A stored value
  // other than 0 or 1 shows as off, and while the box still shows what the
  // member holds the member keeps it: only a box the user changed writes
  // its 0 or 1.
  const bool shown_on = member == 1;
  if (save_) {
    if (button->IsChecked() != shown_on) member = button->IsChecked() ? 1 : 0;
  } else {
    button->SetChecked(shown_on);
  }
}

void DataExchange::Radio(int first_id, int& member) {
  const std::vector<ButtonHandle*> group = dialog_.RadioGroup(first_id);
  if (group.empty() || Unread(first_id, ShownAs(member))) return;
  if (save_) {
    member = -1;
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (group[i]->IsChecked()) {
        member = static_cast<int>(i);
        break;
      }
    }
    return;
  }
  // The chosen one last: a group is never left with two on.
  for (std::size_t i = 0; i < group.size(); ++i) {
    if (static_cast<int>(i) != member) group[i]->SetChecked(false);
  }
  if (member >= 0 && static_cast<std::size_t>(member) < group.size()) group[static_cast<std::size_t>(member)]->SetChecked(true);
}

void DataExchange::Int(int id, int& member) {
  EditHandle* edit = dialog_.Edit(id);
  if (edit == nullptr) return;
  if (Unread(id, ShownAs(member))) return;
  if (!save_) {
    edit->SetText(std::to_string(member));
    return;
  }
  int value = 0;
  const std::u16string typed = edit->TypedText();
  // The number's own characters are ASCII; anything else ends it.
  std::string ascii;
  for (char16_t c : typed) ascii.push_back(c < 0x80 ? static_cast<char>(c) : '\x7f');
  if (!ParseLeadingInt(ascii, value)) {
    // The box gets its previous number back with the next exchange into
    // the controls.
    Fail(id, cp932::Text(kMsgIntegerPrompt), kAppName);
    return;
  }
  member = value;
}

int DataExchange::RowOf(int id) const {
  const auto& controls = dialog_.Template().controls;
  for (std::size_t row = 0; row < controls.size(); ++row) {
    if (controls[row].id == id) return static_cast<int>(row);
  }
  return 0;
}

}  // namespace colvane
