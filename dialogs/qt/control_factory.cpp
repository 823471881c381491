#include "dialogs/qt/control_factory.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/control_texts.h"
#include "dialogs/qt/list_view.h"
#include "dialogs/qt/pictures.h"
#include "dialogs/qt/qt_text.h"
#include "dialogs/qt/tab_control.h"
#include "dialogs/tab_stops.h"

namespace colvane {
namespace {

bool Has(const ControlSpec& spec, unsigned style) { return (spec.styles & style) != 0; }

QWidget* MakeWidget(const ControlSpec& spec, const QRect& rect, QWidget* parent) {
  // The '&' of an access key is read by the dialog (dialogs/control_texts.h);
  // the text is shown without it.
  const QString text = Lit(ShownText(spec.text));
  switch (spec.kind) {
    case CtlKind::kLabel: {
      auto* label = new QLabel(text, parent);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->setWordWrap(true);
      if (Has(spec, ctl::kBorder)) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      return label;
    }
    case CtlKind::kEdit: {
      auto* edit = new QLineEdit(text, parent);
      edit->setFrame(Has(spec, ctl::kBorder));
      edit->setReadOnly(Has(spec, ctl::kReadOnly));
      return edit;
    }
    case CtlKind::kPushButton: {
      auto* button = new QPushButton(text, parent);
      // No button is a default button: Enter belongs to the dialog.
      button->setAutoDefault(false);
      button->setDefault(false);
      return button;
    }
    case CtlKind::kCheckBox:
      return new QCheckBox(text, parent);
    case CtlKind::kRadioButton:
      // Auto-exclusive, so that it is a radio button to accessibility too;
      // the button group of its template group (DialogBase) is what makes
      // it exclusive, within that group only.
      return new QRadioButton(text, parent);
    case CtlKind::kGroupBox:
      return new QGroupBox(text, parent);
    case CtlKind::kEtchedLine: {
      auto* line = new QFrame(parent);
      line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
      return line;
    }
    case CtlKind::kListView: {
      auto* list = new ListView(parent, !Has(spec, ctl::kSingleSelect));
      list->setFrameShape(Has(spec, ctl::kBorder) ? QFrame::StyledPanel : QFrame::NoFrame);
      return list;
    }
    case CtlKind::kTabControl:
      return new TabControl(parent);
    case CtlKind::kProgressBar: {
      auto* bar = new QProgressBar(parent);
      bar->setTextVisible(false);
      bar->setRange(0, 100);
      bar->setValue(0);
      return bar;
    }
    case CtlKind::kPicture: {
      auto* picture = new QLabel(parent);
      picture->setPixmap(Picture(spec.text, rect.size()));
      picture->setAttribute(Qt::WA_TranslucentBackground);
      return picture;
    }
  }
  return new QWidget(parent);
}

}  // namespace

QWidget* MakeControl(const ControlSpec& spec, const BaseUnits& units, QWidget* parent) {
  QRect rect = DluToPixels(units, spec.x, spec.y, spec.w, spec.h);
  if (spec.kind == CtlKind::kEtchedLine) rect.setHeight(std::max(rect.height(), 2));
  QWidget* widget = MakeWidget(spec, rect, parent);
  widget->setGeometry(rect);
  if (spec.id != kIdStatic) widget->setObjectName(QString::number(spec.id));

  // A control that takes the focus but is no stop of Tab (dialogs/
  // tab_stops.h) is still reached by a click.
  if ((widget->focusPolicy() & Qt::TabFocus) != 0 && !IsTabStop(spec)) widget->setFocusPolicy(Qt::ClickFocus);
  if (Has(spec, ctl::kDisabled)) widget->setEnabled(false);
  return widget;
}

}  // namespace colvane
