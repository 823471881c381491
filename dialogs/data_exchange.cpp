#include "dialogs/data_exchange.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVariant>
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

namespace {

// A control that a failed reading did not take into its member keeps what
// it shows until the member changes: the member's value at that reading is
// remembered on the control.
const char* const kUnreadProperty = "colvaneUnreadMember";

void MarkUnread(QWidget* control, const QByteArray& member) { control->setProperty(kUnreadProperty, member); }

void ClearUnread(QWidget* control) { control->setProperty(kUnreadProperty, QVariant()); }

// For an exchange into the controls: true when the control is to keep what
// it shows. The mark is used up either way.
bool KeepsUnread(QWidget* control, const QByteArray& member) {
  const QVariant mark = control->property(kUnreadProperty);
  if (!mark.isValid()) return false;
  ClearUnread(control);
  return mark.toByteArray() == member;
}

QByteArray ShownAs(const std::string& member) {
  return QByteArray(member.data(), static_cast<qsizetype>(member.size()));
}
QByteArray ShownAs(int member) { return QByteArray::number(member); }

}  // namespace

std::string UnencodableTextMessage(char32_t refused, std::size_t number) {
  std::string text = cp932::Text(kMsgUnencodableText);
  text += "\r\n";
  text += std::to_string(number);
  text += cp932::Text("文字目: ");
  text += cp932::CodePointName(refused);
  return text;
}

bool DataExchange::Unread(QWidget* control, const QByteArray& member) {
  if (!save_) return KeepsUnread(control, member);
  if (failed_) {
    MarkUnread(control, member);
    return true;
  }
  ClearUnread(control);
  return false;
}

void DataExchange::Fail(int id, std::string_view message_cp932, std::string_view caption_utf8) {
  failed_ = true;
  dialog_.Ui().ShowMessage(message_cp932, cp932::Text(caption_utf8), MsgButtons::kOk, MsgIcon::kWarning);
  if (QWidget* widget = dialog_.Control(id)) {
    widget->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
  }
}

void DataExchange::Text(int id, std::string& member) {
  QWidget* widget = dialog_.Control(id);
  auto* edit = qobject_cast<QLineEdit*>(widget);
  auto* label = qobject_cast<QLabel*>(widget);
  if (!edit && !label) return;
  if (Unread(widget, ShownAs(member))) return;
  if (!save_) {
    if (edit) edit->setText(ToQString(member));
    if (label) label->setText(ToQString(member));
    return;
  }
  const QString shown = edit ? edit->text() : label->text();
  const cp932::TypedText typed = cp932::FromTypedUtf16(
      std::u16string_view(reinterpret_cast<const char16_t*>(shown.utf16()), static_cast<std::size_t>(shown.size())));
  if (!typed.cp932) {
    // The text stays in the box for the user to correct, with the
    // character that cannot be stored selected.
    MarkUnread(widget, ShownAs(member));
    Fail(id, UnencodableTextMessage(typed.refused, typed.refused_number), kCaptionWarning);
    if (edit) {
      const int length = typed.refused > 0xFFFF ? 2 : 1;
      edit->setSelection(static_cast<int>(typed.refused_offset), length);
    }
    return;
  }
  member = *typed.cp932;
}

void DataExchange::Check(int id, int& member) {
  auto* button = qobject_cast<QAbstractButton*>(dialog_.Control(id));
  if (button == nullptr) return;
  if (Unread(button, ShownAs(member))) return;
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
  const std::vector<QRadioButton*> group = dialog_.RadioGroup(first_id);
  if (group.empty() || Unread(group.front(), ShownAs(member))) return;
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
  QButtonGroup* exclusive = group.front()->group();
  // An exclusive group cannot be emptied by unchecking one of its buttons.
  if (exclusive) exclusive->setExclusive(false);
  for (std::size_t i = 0; i < group.size(); ++i) group[i]->setChecked(static_cast<int>(i) == member);
  if (exclusive) exclusive->setExclusive(true);
}

void DataExchange::Int(int id, int& member) {
  auto* edit = qobject_cast<QLineEdit*>(dialog_.Control(id));
  if (edit == nullptr) return;
  if (Unread(edit, ShownAs(member))) return;
  if (!save_) {
    edit->setText(QString::number(member));
    return;
  }
  int value = 0;
  if (!ParseLeadingInt(edit->text().toStdString(), value)) {
    // The box gets its previous number back with the next exchange into
    // the controls.
    Fail(id, cp932::Text(kMsgIntegerPrompt), kAppName);
    return;
  }
  member = value;
}

}  // namespace colvane
