// The real UI services, answered through their own Qt dialogs.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "dialogs/qt/qt_dialog_host.h"
#include "dialogs/qt/qt_ui_services.h"
#include "support/test_support.h"
#include "widget_test_util.h"

namespace colvane::test {
namespace {

TEST(QtUiServices, AQuestionShowsItsTextCaptionIconAndJapaneseButtons) {
  QtUiServices ui;
  QString text, title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  // ShowMessage blocks until its modal box is answered, so the hook must be set first. It reads
  // the box and then clicks No, which ends the call.
  WhenModalShown(nullptr, [&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    text = box->text();
    title = box->windowTitle();
    icon = box->icon();
    for (QAbstractButton* b : box->buttons()) buttons << b->text();
    box->button(QMessageBox::No)->click();
  });
  // Text and caption go in as CP932 and must come out as the same Unicode text. The shown text
  // keeps its \r\n.
  const MsgResult answer = ui.ShowMessage(Sjis("売上\r\n本当に削除してよろしいか？"), Sjis("確認"),
                                          MsgButtons::kYesNo, MsgIcon::kQuestion);
  EXPECT_EQ(answer, MsgResult::kNo);
  EXPECT_EQ(text, QString::fromUtf8("売上\r\n本当に削除してよろしいか？"));
  EXPECT_EQ(title, QString::fromUtf8("確認"));
  EXPECT_EQ(icon, QMessageBox::Question);
  // Sorting makes the check independent of the order in which the box lays out its buttons. Each
  // button keeps its &Y or &N mnemonic.
  buttons.sort();
  EXPECT_EQ(buttons, QStringList({QString::fromUtf8("いいえ(&N)"), QString::fromUtf8("はい(&Y)")}));
}

// A screen reader reads a message's text as one line: its name and the
// box's description carry no line break, the text shown keeps it.
TEST(QtUiServices, AMessageIsReadWithoutItsLineBreaks) {
  QtUiServices ui;
  QString shown, name, description;
  WhenModalShown(nullptr, [&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    shown = box->text();
    // The text label is found by the object name Qt's message box gives it.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    name = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
    description = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description);
    box->button(QMessageBox::Ok)->click();
  });
  ui.ShowMessage(Sjis("ファイルオープンエラー:\r\nb.csv\r\n処理を中断します"), Sjis("処理中断"), MsgButtons::kOk,
                 MsgIcon::kError);
  EXPECT_EQ(shown, QString::fromUtf8("ファイルオープンエラー:\r\nb.csv\r\n処理を中断します"));
  // Each \r\n becomes a single space in what is read aloud.
  const QString one_line = QString::fromUtf8("ファイルオープンエラー: b.csv 処理を中断します");
  EXPECT_EQ(name, one_line);
  EXPECT_EQ(description, one_line);
}

TEST(QtUiServices, AMessageWithOkOnlyAnswersOk) {
  QtUiServices ui;
  int button_count = 0;
  WhenModalShown(nullptr, [&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    // The buttons count is cast to int. Exactly one button means kOk adds no Cancel.
    button_count = static_cast<int>(box->buttons().size());
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(ui.ShowMessage(Sjis("ファイルオープンエラー:"), Sjis("処理中断"), MsgButtons::kOk, MsgIcon::kError),
            MsgResult::kOk);
  EXPECT_EQ(button_count, 1);
}

TEST(QtUiServices, TheFileChooserStartsWhereAskedAndNamesANewCsvFile) {
  TempDir dir;
  dir.Write("在庫.csv", "a\r\n");
  QtUiServices ui;
  QString start_dir;
  QStringList filters;
  WhenModalShown(nullptr, [&](QWidget* modal) {
    auto* chooser = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(chooser, nullptr);
    start_dir = chooser->directory().absolutePath();
    filters = chooser->nameFilters();
    // A name that does not exist yet, typed without its extension.
    auto* name_box = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name_box, nullptr);
    name_box->setText(QString::fromUtf8("新規出力"));
    // The name has no extension, and the expected path has .csv appended. This shows the chooser's
    // result is completed with the CSV extension.
    static_cast<QDialog*>(chooser)->accept();  // QFileDialog::accept, as the Open button
  });
  const std::string chosen = ui.ChooseCsvFile(dir.Dir(), Sjis("在庫.csv"));
  // The chooser opens in the directory passed to ChooseCsvFile, compared as an absolute path.
  EXPECT_EQ(start_dir, QString::fromStdString(dir.path().string()));
  ASSERT_EQ(filters.size(), 2);
  // Only the start of each filter is checked. The CSV filter must come first and All Files second.
  EXPECT_TRUE(filters[0].startsWith(QStringLiteral("CSV Files(*.csv)")));
  EXPECT_TRUE(filters[1].startsWith(QStringLiteral("All Files (*.*)")));
  EXPECT_EQ(chosen, dir.File("新規出力.csv"));
}

TEST(QtUiServices, ACancelledChooserGivesNothing) {
  QtUiServices ui;
  // Rejecting the chooser must give an empty path, even when the initial directory is empty.
  WhenModalShown(nullptr, [](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  EXPECT_EQ(ui.ChooseCsvFile("", "a.csv"), "");
}

TEST(QtUiServices, TheWaitCursorNestsAndEnds) {
  QtUiServices ui;
  // Two begins need two ends: the cursor survives the first EndWaitCursor and is gone only after
  // the second.
  ui.BeginWaitCursor();
  ui.BeginWaitCursor();
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  ui.EndWaitCursor();
  EXPECT_NE(QApplication::overrideCursor(), nullptr);
  ui.EndWaitCursor();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace colvane::test
