/*
 * Builds job folders on disk and drives the real main window over them for the tests. WriteJobFile
 * saves one job through a store with a silent recording UI. WriteJobList writes the list file that
 * names those jobs, and WriteJobs pairs the two with tags job0, job1 and so on. Open must come
 * before JobList, Rows, CommandsEnabled, ClickRow and Click, since each of them reads the window
 * that Open makes; calling Open again replaces that window.
 */
#include "main_window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QtTest/QTest>

#include "dialogs/qt/list_view.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "job/store.h"
#include "platform/text/cp932.h"
#include "widget_test_util.h"

namespace colvane::test {

void MainWindowTest::WriteJobFile(const std::string& name_utf8, const std::string& tag) {
  // The base file has a title row and two rows, and the job outputs item 2 before item 1 with a
  // title row. The output therefore swaps the columns, e.g.
  // "名前,コード\r\njob0りんご,001\r\nみかん,002\r\n".
  dir.Write(tag + ".csv", Sjis("コード,名前\r\n001," + tag + "りんご\r\n002,みかん\r\n"));
  RecordingUi quiet;
  CGyoumuStore store(dir.Dir(), quiet);
  CGyoumuData& job = store.m_data;
  job.m_szJobName = Sjis(name_utf8);
  job.m_szInputFile = dir.File(tag + ".csv");
  job.m_szOutputFile = dir.File(tag + "-out.csv");
  job.m_bInputTitleRow = 1;
  job.m_bInsertTitleRow = 1;
  CShuturyokuKoumokuData name_item;
  name_item.m_szKind = "N";
  name_item.m_nItemPos = 2;
  name_item.m_szItemName = Sjis("名前");
  CShuturyokuKoumokuData code_item = name_item;
  code_item.m_nItemPos = 1;
  code_item.m_szItemName = Sjis("コード");
  job.SetOutputItems({name_item, code_item});
  ASSERT_EQ(store.SaveJob(store.JobFilePathFor(Sjis(name_utf8))), 1);
  // The quiet UI must have recorded nothing; any message means the store reported a problem while
  // saving.
  ASSERT_TRUE(quiet.messages.empty());
}

void MainWindowTest::WriteJobList(const std::vector<std::string>& names_utf8) {
  RecordingUi quiet;
  CGyoumuStore store(dir.Dir(), quiet);
  for (const std::string& name : names_utf8) {
    CGyoumumeiListData entry;
    entry.m_szJobName = Sjis(name);
    entry.m_szJobFileName = store.JobFilePathFor(Sjis(name));
    store.m_arrJobList.push_back(entry);
  }
  ASSERT_EQ(store.WriteJobList(), 1);
}

void MainWindowTest::WriteJobs(const std::vector<std::string>& names_utf8) {
  // Tagging by index gives every entry its own base and output file, even when two names are the
  // same.
  for (std::size_t i = 0; i < names_utf8.size(); ++i) WriteJobFile(names_utf8[i], "job" + std::to_string(i));
  WriteJobList(names_utf8);
}

std::vector<std::string> MainWindowTest::JobListOnDisk() {
  RecordingUi quiet;
  CGyoumuStore store(dir.Dir(), quiet);
  // EXPECT rather than ASSERT, so the names read so far are still returned after a failed read.
  EXPECT_EQ(store.ReadJobList(), 1);
  std::vector<std::string> names;
  for (const CGyoumumeiListData& entry : store.m_arrJobList) names.push_back(cp932::ToUtf8(entry.m_szJobName.view()));
  return names;
}

CColvaneDlg& MainWindowTest::Open() {
  window = std::make_unique<CColvaneDlg>(dir.Dir(), ui);
  window->Create();
  ShowActive(*window);
  return *window;
}

ListView& MainWindowTest::JobList() const { return *QtOf(*window).List(kIdJobList); }

std::vector<std::string> MainWindowTest::Rows() const {
  std::vector<std::string> rows;
  const ListView& list = JobList();
  for (int row = 0; row < list.GetItemCount(); ++row) rows.push_back(cp932::ToUtf8(list.GetItemText(row, 0)));
  return rows;
}

// 実行's state is the reference; 新規作成 and 終了 must be enabled whatever the selection.
bool MainWindowTest::CommandsEnabled() const {
  const bool run = QtOf(*window).Control(kIdRunJob)->isEnabled();
  EXPECT_EQ(QtOf(*window).Control(kIdChangeJob)->isEnabled(), run);
  EXPECT_EQ(QtOf(*window).Control(kIdDeleteJob)->isEnabled(), run);
  EXPECT_TRUE(QtOf(*window).Control(kIdNewJob)->isEnabled());
  EXPECT_TRUE(QtOf(*window).Control(kIdCancel)->isEnabled());
  return run;
}

void MainWindowTest::ClickRow(int row, Qt::KeyboardModifiers modifiers) {
  ListView& list = JobList();
  const QPoint at = list.visualRect(list.model()->index(row, 0)).center();
  // A real click at the centre of the row lets the list's own selection handling run, so Ctrl
  // extends the selection as it does for a user.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, at);
}

void MainWindowTest::ClickBelowRows() {
  ListView& list = JobList();
  // Five pixels above the viewport's bottom lies below the few rows these tests write, so the
  // click lands on no row.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, list.viewport()->height() - 5));
}

void MainWindowTest::Press(int key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void MainWindowTest::Click(int id) {
  QTest::mouseClick(QtOf(*window).Button(id), Qt::LeftButton);
}

}  // namespace colvane::test
