#include "dialogs/qt/qt_ui_services.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include "dialogs/csv_file_choice.h"
#include "dialogs/messages.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "dialogs/qt/qt_text.h"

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

// Qt's chooser sizes its columns and its list of places for English: in
// Japanese the dates and "コンピューター" are cut. The detail columns follow
// their contents as the folder's entries arrive, the names take the rest,
// and the places get the width of their longest name.
void FitChooserTexts(QFileDialog& chooser) {
  if (auto* tree = chooser.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column) {
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
  }
  // The places are measured once the chooser is shown and laid out.
  QTimer::singleShot(0, &chooser, [&chooser] {
    auto* places = chooser.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = chooser.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (places == nullptr || splitter == nullptr || splitter->count() != 2) return;
    const int wanted = places->sizeHintForColumn(0) + 2 * places->frameWidth() + 4;
    const QList<int> sizes = splitter->sizes();
    if (wanted <= sizes[0]) return;
    chooser.resize(chooser.width() + wanted - sizes[0], chooser.height());
    splitter->setSizes({wanted, sizes[1]});
  });
}

}  // namespace

DialogFrontEnd& QtUiServices::FrontEnd() { return QtFrontEnd(); }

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
  // Read as one line: a screen reader would spell out the line breaks.
  const QString spoken = ToQString(OneLineOf(text));
  box.setAccessibleDescription(spoken);
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) label->setAccessibleName(spoken);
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

void QtUiServices::CopyText(std::string_view cp932) {
  QApplication::clipboard()->setText(ToQString(cp932));
}

void QtUiServices::OpenUrl(std::string_view url) {
  // The address is already percent-encoded ASCII.
  QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray(url.data(), static_cast<qsizetype>(url.size()))));
}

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
  FitChooserTexts(chooser);
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return {};
  const QString chosen = chooser.selectedFiles().constFirst();
  return ChosenCsvPath(*this, std::u16string_view(reinterpret_cast<const char16_t*>(chosen.utf16()),
                                                  static_cast<std::size_t>(chosen.size())));
}

}  // namespace colvane
