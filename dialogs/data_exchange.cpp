#include "dialogs/data_exchange.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <limits>

#include "dialogs/dialog_base.h"
#include "dialogs/messages.h"
#include "dialogs/qt_text.h"
#include "dialogs/ui_services.h"
#include "platform/cp932.h"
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

void DataExchange::Fail(int id, std::string_view message_utf8, std::string_view caption_utf8) {
  failed_ = true;
  dialog_.Ui().ShowMessage(cp932::Text(message_utf8), cp932::Text(caption_utf8), MsgButtons::kOk,
                           MsgIcon::kWarning);
  if (QWidget* widget = dialog_.Control(id)) {
    widget->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
  }
}

void DataExchange::Text(int id, std::string& member) {
  if (failed_) return;
  QWidget* widget = dialog_.Control(id);
  auto* edit = qobject_cast<QLineEdit*>(widget);
  auto* label = qobject_cast<QLabel*>(widget);
  if (!save_) {
    if (edit) edit->setText(ToQString(member));
    if (label) label->setText(ToQString(member));
    return;
  }
  const QString shown = edit ? edit->text() : label ? label->text() : QString();
  if (!edit && !label) return;
  std::optional<std::string> bytes = FromQString(shown);
  if (!bytes) {
    Fail(id, kMsgUnencodableText, kCaptionWarning);
    return;
  }
  member = std::move(*bytes);
}

void DataExchange::Check(int id, int& member) {
  if (failed_) return;
  auto* button = qobject_cast<QAbstractButton*>(dialog_.Control(id));
  if (button == nullptr) return;
  // A flag is on only when it is 1, as the runner reads it. A stored value
  // other than 0 or 1 shows as off, and while the box still shows what the
  // member holds the member keeps it: only a box the user changed writes
  // its 0 or 1.
  const bool shown_on = member == 1;
  if (save_) {
    if (button->isChecked() != shown_on) member = button->isChecked() ? 1 : 0;
  } else {
    button->setChecked(shown_on);
  }
}

void DataExchange::Radio(int first_id, int& member) {
  if (failed_) return;
  const std::vector<QRadioButton*> group = dialog_.RadioGroup(first_id);
  if (save_) {
    member = -1;
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (group[i]->isChecked()) {
        member = static_cast<int>(i);
        break;
      }
    }
    return;
  }
  if (group.empty()) return;
  QButtonGroup* exclusive = group.front()->group();
  // An exclusive group cannot be emptied by unchecking one of its buttons.
  if (exclusive) exclusive->setExclusive(false);
  for (std::size_t i = 0; i < group.size(); ++i) group[i]->setChecked(static_cast<int>(i) == member);
  if (exclusive) exclusive->setExclusive(true);
}

void DataExchange::Int(int id, int& member) {
  if (failed_) return;
  auto* edit = qobject_cast<QLineEdit*>(dialog_.Control(id));
  if (edit == nullptr) return;
  if (!save_) {
    edit->setText(QString::number(member));
    return;
  }
  int value = 0;
  if (!ParseLeadingInt(edit->text().toStdString(), value)) {
    Fail(id, kMsgIntegerPrompt, kAppName);
    return;
  }
  member = value;
}

}  // namespace colvane
