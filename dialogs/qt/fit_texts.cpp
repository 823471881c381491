#include "dialogs/qt/fit_texts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>

#include "dialogs/qt/list_view.h"

namespace colvane {
namespace {

int TextWidth(const QWidget& control, const QString& text) {
  return static_cast<int>(std::ceil(QFontMetricsF(control.font()).horizontalAdvance(text)));
}

// A button's text as drawn: "&" marks the mnemonic, "&&" is one "&".
QString WithoutMnemonic(QString text) {
  for (qsizetype i = text.indexOf(QLatin1Char('&')); i >= 0; i = text.indexOf(QLatin1Char('&'), i + 1)) {
    text.remove(i, 1);
  }
  return text;
}

// A label is made to wrap when its template gives it two lines or more.
bool MadeToWrap(const QLabel& label) { return label.height() >= 2 * label.fontMetrics().lineSpacing(); }

// Pixels of width the label lacks for its text on one line; for a label
// made to wrap, pixels of height it lacks for the wrapped text.
int LabelShortfall(const QLabel& label) {
  const QRect room = label.contentsRect();
  if (!MadeToWrap(label)) return TextWidth(label, label.text()) - room.width();
  const QRect wrapped = label.fontMetrics().boundingRect(room, Qt::TextWordWrap | label.alignment(), label.text());
  return wrapped.height() - room.height();
}

// Pixels of width the button lacks for its text: the style's room for the
// text (beside the indicator of a check box or radio button, inside the
// frame of a push button) against the text's width.
int ButtonShortfall(const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  QStyle::SubElement contents = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(&button)) contents = QStyle::SE_CheckBoxContents;
  if (qobject_cast<const QRadioButton*>(&button)) contents = QStyle::SE_RadioButtonContents;
  const QRect room = button.style()->subElementRect(contents, &option, &button);
  return TextWidth(button, WithoutMnemonic(button.text())) - room.width();
}

// The title of a group box sits between two margins of 8 pixels, followed
// by a space, as the styles draw it.
int GroupBoxShortfall(const QGroupBox& box) {
  return TextWidth(box, WithoutMnemonic(box.title()) + QLatin1Char(' ')) + 16 - box.width();
}

// Pixels the control lacks for its text; lists are measured per column.
int Missing(const QWidget& control) {
  if (const auto* label = qobject_cast<const QLabel*>(&control)) {
    return label->text().isEmpty() ? 0 : LabelShortfall(*label);
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
    return button->text().isEmpty() ? 0 : ButtonShortfall(*button);
  }
  if (const auto* box = qobject_cast<const QGroupBox*>(&control)) {
    return box->title().isEmpty() ? 0 : GroupBoxShortfall(*box);
  }
  return 0;
}

// Widens `control` by `missing` pixels as far as the window reaches. A
// control it would newly cover is an edit box beside it (a label and its
// box): the box moves right by as much and keeps its right edge, as long
// as it keeps half its width. Anything else stops the widening short.
void Widen(QWidget& window, QWidget& control, int missing) {
  const QRect before = control.geometry();
  QRect wanted = before;
  wanted.setRight(std::min(before.right() + missing, window.width() - 1));
  for (QWidget* other : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QRect there = other->geometry();
    if (other == &control || there.intersects(before) || !there.intersects(wanted)) continue;
    const int gap = std::max(0, there.left() - before.right() - 1);
    const int left = wanted.right() + 1 + gap;
    if (qobject_cast<QLineEdit*>(other) && there.right() - left + 1 >= there.width() / 2) {
      other->setGeometry(QRect(QPoint(left, there.top()), there.bottomRight()));
    } else {
      wanted.setRight(std::max(before.right(), there.left() - 1 - gap));
    }
  }
  control.setGeometry(wanted);
}

}  // namespace

std::vector<ControlText> ControlTexts(const QWidget& window) {
  std::vector<ControlText> found;
  for (const QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide)) continue;
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
      if (!label->text().isEmpty()) found.push_back({control, label->text(), Missing(*control)});
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
      if (!button->text().isEmpty()) found.push_back({control, button->text(), Missing(*control)});
    } else if (const auto* box = qobject_cast<const QGroupBox*>(control)) {
      if (!box->title().isEmpty()) found.push_back({control, box->title(), Missing(*control)});
    } else if (const auto* list = qobject_cast<const ListView*>(control)) {
      for (int col = 0; col < list->columnCount(); ++col) {
        found.push_back({control, list->HeaderText(col), list->HeaderWidthNeeded(col) - list->columnWidth(col)});
      }
    }
  }
  return found;
}

void WidenControlsToTheirTexts(QWidget& window) {
  for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide)) continue;
    auto* label = qobject_cast<QLabel*>(control);
    if (label && MadeToWrap(*label)) continue;
    const int missing = Missing(*control);
    if (missing <= 0) continue;
    if (label) label->setWordWrap(false);
    Widen(window, *control, missing);
  }
}

}  // namespace colvane
