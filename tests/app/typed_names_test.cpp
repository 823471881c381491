// The job list's keyboard and mouse, and names typed as a Japanese user
// types them: the wave dash of input methods outside Windows is stored as
// its CP932 code; a character without one is named, and the typed name
// stays in its box (New does not empty it, Change does not restore the old
// name).
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest/QTest>

#include "dialogs/dlg_shousai.h"
#include "dialogs/qt/list_view.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "dialogs/qt/qt_text.h"
#include "main_window_fixture.h"
#include "settei_test_util.h"
#include "when_open.h"
#include "widget_test_util.h"

namespace colvane::test {
namespace {

using D = CDlgShousai;

void Hit(DialogBase& dialog, int id) { test::Press(dialog, id); }

// Types the name into the job name box as an input method commits it, and
// leaves the box with Tab, as a user moving on to the next box does.
void TypeName(D& d, const QString& name) {
  QLineEdit* box = QtOf(d).Edit(D::kIdJobName);
  box->setFocus();
  box->clear();
  QInputMethodEvent commit;
  commit.setCommitString(name);
  QApplication::sendEvent(box, &commit);
  QTest::keyClick(box, Qt::Key_Tab);
}

TEST_F(MainWindowTest, TheFirstDownArrowSelectsTheFirstRow) {
  WriteJobs({"甲", "乙", "丙"});
  Open();
  ASSERT_EQ(QApplication::focusWidget(), JobList().viewport()->parentWidget());
  Press(Qt::Key_Down);
  EXPECT_EQ(JobList().SelectedRows(), std::vector<int>{0});
  Press(Qt::Key_Down);
  EXPECT_EQ(JobList().SelectedRows(), std::vector<int>{1});
  // After a refill (a confirmed change) the list starts over the same way.
  window->FillJobList();
  JobList().clearFocus();
  JobList().setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Down);
  EXPECT_EQ(JobList().SelectedRows(), std::vector<int>{0});
}

TEST_F(MainWindowTest, ADoubleClickedRowOpensChangeForThatRow) {
  WriteJobs({"甲", "乙", "丙"});
  Open();
  ClickRow(0);
  ClickRow(2, Qt::ControlModifier);  // two rows selected before the double click
  QString opened;
  WhenOpen<D>(window.get(), [&](D& d) {
    opened = QtOf(d).Edit(D::kIdJobName)->text();
    Hit(d, kIdCancel);
  });
  ListView& list = JobList();
  const QPoint at = list.visualRect(list.model()->index(1, 0)).center();
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(opened, QString::fromUtf8("乙"));
  EXPECT_EQ(list.SelectedRows(), std::vector<int>{1});
  EXPECT_TRUE(CommandsEnabled());

  // A double click below the rows opens nothing.
  bool anything_opened = false;
  WhenModalShown(&QtOf(*window), [&](QWidget* modal) {
    anything_opened = true;
    modal->close();
  });
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, list.viewport()->height() - 5));
  QTest::qWait(100);
  EXPECT_FALSE(anything_opened);
}

TEST_F(MainWindowTest, ATypedWaveDashIsStoredAndAnUnstorableNameStaysInItsBox) {
  WriteJobs({"甲"});
  dir.Write("in.csv", Sjis("a\r\n"));
  Open();
  const QString emoji_name = QString::fromUtf8("月次\xF0\x9F\x98\x80集計");
  QString kept_by_new, kept_by_change;
  WhenOpen<D>(window.get(), [&](D& d) {
    TypeName(d, emoji_name);
    kept_by_new = QtOf(d).Edit(D::kIdJobName)->text();
    EXPECT_EQ(QApplication::focusWidget(), QtOf(d).Edit(D::kIdJobName));
    // Corrected with the wave dash an input method types.
    TypeName(d, QString::fromUtf8("月次〜集計"));
    QtOf(d).Edit(D::kIdInputFile)->setText(ToQString(dir.File("in.csv")));
    QtOf(d).Edit(D::kIdOutputFile)->setText(ToQString(dir.File("out.csv")));
    Hit(d, kIdConfirm);
  });
  Click(kIdNewJob);
  EXPECT_EQ(kept_by_new, emoji_name);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            Sjis("入力された文字列に Shift-JIS で表せない文字が含まれています。\r\n3文字目: U+1F600"));
  // 〜 (U+301C) is stored as 0x8160, which reads back as ～ (U+FF5E).
  ASSERT_EQ(window->m_store.m_arrJobList.size(), 2u);
  EXPECT_EQ(window->m_store.m_arrJobList[1].m_szJobName.str(), "\x8C\x8E\x8E\x9F\x81\x60\x8F\x57\x8C\x76");
  EXPECT_EQ(JobListOnDisk(), (std::vector<std::string>{"甲", "月次～集計"}));
  EXPECT_TRUE(dir.Exists("月次～集計.dats"));

  ui.messages.clear();
  ClickRow(0);
  WhenOpen<D>(window.get(), [&](D& d) {
    TypeName(d, emoji_name);
    kept_by_change = QtOf(d).Edit(D::kIdJobName)->text();
    Hit(d, kIdCancel);
  });
  Click(kIdChangeJob);
  EXPECT_EQ(kept_by_change, emoji_name);
  EXPECT_EQ(ui.messages.size(), 1u);
}

}  // namespace
}  // namespace colvane::test
