#include "dialogs/qt_ui_services.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "dialogs/messages.h"
#include "dialogs/qt_text.h"
#include "platform/cp932.h"

namespace colvane {
namespace {

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::kError: return QMessageBox::Critical;
    case MsgIcon::kWarning: return QMessageBox::Warning;
    case MsgIcon::kQuestion: return QMessageBox::Question;
    case MsgIcon::kInformation: return QMessageBox::Information;
    case MsgIcon::kNone: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

QWidget* QtUiServices::Owner() const {
  if (owner_ != nullptr && owner_->isVisible()) return owner_;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

MsgResult QtUiServices::ShowMessage(std::string_view text, std::string_view caption, MsgButtons buttons,
                                    MsgIcon icon) {
  QMessageBox box(ToQtIcon(icon), ToQString(caption), ToQString(text), QMessageBox::NoButton, Owner());
  box.setTextFormat(Qt::PlainText);
  if (buttons == MsgButtons::kYesNo) {
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    yes->setText(Lit("はい(&Y)"));
    box.addButton(QMessageBox::No)->setText(Lit("いいえ(&N)"));
    box.setDefaultButton(yes);
  } else {
    box.addButton(QMessageBox::Ok);
  }
  // Plain buttons: some styles put coloured icons on Yes and No.
  for (QAbstractButton* button : box.buttons()) button->setIcon(QIcon());
  // A message always shows the ordinary pointer, also during a busy spell.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int answer = box.exec();
  QApplication::restoreOverrideCursor();
  if (buttons == MsgButtons::kOk) return MsgResult::kOk;
  return answer == QMessageBox::Yes ? MsgResult::kYes : MsgResult::kNo;
}

void QtUiServices::BeginWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtUiServices::EndWaitCursor() { QApplication::restoreOverrideCursor(); }

std::string QtUiServices::ChooseCsvFile(std::string_view initial_dir, std::string_view initial_name) {
  // No owner window, as the chooser has always been shown.
  QFileDialog chooser(nullptr, Lit("開く"));
  chooser.setAcceptMode(QFileDialog::AcceptOpen);
  chooser.setFileMode(QFileDialog::AnyFile);  // a new output file may be named here
  chooser.setOption(QFileDialog::HideNameFilterDetails);
  chooser.setOption(QFileDialog::DontUseNativeDialog);
  // The pattern in the last parentheses is what filters; the details are
  // hidden, so the names read exactly as they always have.
  chooser.setNameFilters({Lit("CSV Files(*.csv) (*.csv)"), Lit("All Files (*.*) (*)")});
  chooser.setDefaultSuffix(QStringLiteral("csv"));
  if (!initial_dir.empty()) chooser.setDirectory(ToQString(initial_dir));
  chooser.selectFile(ToQString(initial_name));
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return {};
  const std::optional<std::string> path = FromQString(chooser.selectedFiles().constFirst());
  if (!path) {
    ShowMessage(cp932::Text(kMsgUnencodablePath), cp932::Text(kCaptionWarning), MsgButtons::kOk, MsgIcon::kWarning);
    return {};
  }
  return *path;
}

}  // namespace colvane
