// Run and Delete from the main window, with the job folder checked on disk.
#include <QApplication>
#include <QProgressBar>
#include <QtTest/QTest>
#include <filesystem>

#include "dialogs/qt/list_view.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "job/run_history.h"
#include "main_window_fixture.h"
#include "platform/text/cp932.h"
#include "support/file_faults.h"

namespace colvane::test {
namespace {

std::string Question(const std::string& row_utf8) { return Sjis(row_utf8 + "\r\n本当に削除してよろしいか？"); }

// ---- Delete -----------------------------------------------------------

TEST_F(MainWindowTest, DeleteAnsweredNoChangesNothing) {
  WriteJobs({"甲", "乙"});
  const std::string list_before = dir.Read("GyoumumeiList.dat");
  Open();
  ClickRow(1);
  ui.answers = {MsgResult::kNo};
  Click(kIdDeleteJob);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, Question("乙"));
  EXPECT_EQ(ui.messages[0].caption, Sjis("確認"));
  EXPECT_EQ(ui.messages[0].buttons, MsgButtons::kYesNo);
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::kQuestion);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"甲", "乙"}));
  EXPECT_EQ(dir.Read("GyoumumeiList.dat"), list_before);
  EXPECT_EQ(JobList().SelectedRows(), (std::vector<int>{1}));
}

TEST_F(MainWindowTest, DeleteAsksRowByRowUntilYesAndRemovesOnlyThatJob) {
  WriteJobs({"甲", "乙", "丙", "丁"});
  Open();
  ClickRow(0);
  ClickRow(1, Qt::ControlModifier);
  ClickRow(3, Qt::ControlModifier);
  ui.answers = {MsgResult::kNo, MsgResult::kYes, MsgResult::kYes};
  Click(kIdDeleteJob);
  ASSERT_EQ(ui.messages.size(), 2u);  // the third selected job is never asked about
  EXPECT_EQ(ui.messages[0].text, Question("甲"));
  EXPECT_EQ(ui.messages[1].text, Question("乙"));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"甲", "丙", "丁"}));
  EXPECT_EQ(JobListOnDisk(), (std::vector<std::string>{"甲", "丙", "丁"}));
  EXPECT_TRUE(dir.Exists("乙.dats"));  // the job file is kept
  EXPECT_TRUE(JobList().SelectedRows().empty());
  EXPECT_FALSE(CommandsEnabled());
}

TEST_F(MainWindowTest, DeleteAnsweredYesRewritesTheListFile) {
  WriteJobs({"甲", "乙"});
  Open();
  ClickRow(0);
  ui.answers = {MsgResult::kYes};
  Click(kIdDeleteJob);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"乙"}));
  EXPECT_EQ(JobListOnDisk(), (std::vector<std::string>{"乙"}));
  EXPECT_TRUE(dir.Exists("甲.dats"));
  EXPECT_FALSE(CommandsEnabled());
}

// After a deletion the focus is in the list, on the row that took the
// job's place (the list itself when none is left): never on the disabled
// 削除, nor on 終了, where the next Enter would quit.
TEST_F(MainWindowTest, AfterADeleteTheFocusIsOnTheRowThatTookItsPlace) {
  const struct {
    const char* what;
    std::vector<std::string> jobs;
    int row;      // deleted
    int current;  // the list's current row afterwards; -1: the list is empty
  } cases[] = {
      {"a row in the middle", {"甲", "乙", "丙"}, 1, 1},
      {"the last row", {"甲", "乙"}, 1, 0},
      {"the only row", {"甲"}, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteJobs(c.jobs);
    Open();
    ClickRow(c.row);
    ui.answers = {MsgResult::kYes};
    Click(kIdDeleteJob);
    EXPECT_EQ(Rows().size(), c.jobs.size() - 1);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == &JobList() || JobList().isAncestorOf(focus));
    if (c.current >= 0) {
      EXPECT_EQ(JobList().CurrentRow(), c.current);
    }
    EXPECT_TRUE(JobList().SelectedRows().empty());
    EXPECT_FALSE(CommandsEnabled());
  }
}

TEST_F(MainWindowTest, DeleteOfARowSharingItsNameRemovesTheFirstSuchJob) {
  WriteJobFile("甲", "a");
  WriteJobFile("乙", "b");
  WriteJobList({"甲", "乙", "甲"});
  Open();
  ClickRow(2);
  ui.answers = {MsgResult::kYes};
  Click(kIdDeleteJob);
  EXPECT_EQ(JobListOnDisk(), (std::vector<std::string>{"乙", "甲"}));
}

TEST_F(MainWindowTest, DeleteOfAJobWithoutItsFileReportsThenAsks) {
  WriteJobs({"甲"});
  WriteJobList({"甲", "消えた"});
  Open();
  ClickRow(1);
  ui.answers = {MsgResult::kYes};
  Click(kIdDeleteJob);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].buttons, MsgButtons::kOk);  // the reader's report comes first
  EXPECT_EQ(ui.messages[1].text, Question("消えた"));
  EXPECT_EQ(JobListOnDisk(), (std::vector<std::string>{"甲"}));
}

// ---- Run --------------------------------------------------------------

TEST_F(MainWindowTest, RunOfTheSelectedJobWritesItsOutputAndClosesTheWindow) {
  WriteJobs({"甲", "乙"});
  Open();
  ClickRow(0);
  Click(kIdRunJob);
  EXPECT_EQ(dir.Read("job0-out.csv"), Sjis("名前,コード\r\njob0りんご,001\r\nみかん,002\r\n"));
  EXPECT_FALSE(dir.Exists("job1-out.csv"));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(QtOf(*window).isVisible());
  EXPECT_EQ(QtOf(*window).result(), QDialog::Accepted);
  // The run drove the window's bar and ended its busy spell.
  EXPECT_FALSE(ui.positions.empty());
  EXPECT_EQ(QtOf(*window).Progress(kIdProgress)->value(), ui.positions.back());
  EXPECT_EQ(ui.wait_depth, 0);
  EXPECT_GE(ui.wait_begins, 1);
}

// The desktop program shares the runner's refusal of an output that is a
// file of the job: the file stays as it was.
TEST_F(MainWindowTest, RunRefusesAnOutputThatIsAFileOfTheJob) {
  const struct {
    const char* role;
    const char* file;  // in the job folder (UTF-8)
  } cases[] = {
      {"ベースファイル", "job0.csv"},
      {"業務ファイル", "甲.dats"},
      {"業務名リスト", "GyoumumeiList.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ui.messages.clear();
    WriteJobs({"甲"});
    {
      RecordingUi quiet;
      CGyoumuStore store(dir.Dir(), quiet);
      ASSERT_EQ(store.LoadJob(dir.File("甲.dats")), 1);
      store.m_data.m_szOutputFile = dir.File(c.file);
      ASSERT_EQ(store.SaveJob(dir.File("甲.dats")), 1);
    }
    const std::string before = dir.Read(c.file);
    Open();
    ClickRow(0);
    Click(kIdRunJob);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, Sjis("処理中断"));
    EXPECT_EQ(ui.messages[0].text,
              Sjis(std::string("出力ファイルが") + c.role +
                   "と同じファイルのため、出力できません。\n出力ファイル:") +
                  dir.File(c.file) + "\n" + Sjis(c.role) + ":" + dir.File(c.file));
    EXPECT_EQ(dir.Read(c.file), before);
  }
}

// 実行 leaves the run's row in the job folder's history; a history that
// cannot be written is told as a warning, and the run stands as it ended.
TEST_F(MainWindowTest, RunLeavesItsRowInTheHistoryOrWarnsWhenItCannot) {
  WriteJobs({"甲", "乙"});
  Open();
  ClickRow(1);
  Click(kIdRunJob);
  EXPECT_TRUE(ui.messages.empty());
  std::vector<std::vector<std::string>> rows;
  ASSERT_EQ(ReadRunHistory(dir.File("実行履歴.csv"), rows), 0);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][kHistJob], Sjis("乙"));
  EXPECT_EQ(rows[0][kHistResult], Sjis("完了"));
  EXPECT_EQ(rows[0][kHistOutputLines], "3");
  const std::string before = dir.Read("実行履歴.csv");

  std::filesystem::remove(dir.Path("job1-out.csv"));
  UnwritableFile locked(dir.Path("実行履歴.csv"));
  if (!locked.Holds()) GTEST_SKIP() << "this process may write whatever the file says";
  Open();
  ClickRow(1);
  Click(kIdRunJob);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, Sjis("警告"));
  EXPECT_EQ(ui.messages[0].text.rfind(Sjis("実行履歴に書き込めませんでした: ") + dir.File("実行履歴.csv"), 0), 0u)
      << cp932::ToUtf8(ui.messages[0].text);
  EXPECT_TRUE(dir.Exists("job1-out.csv"));
  EXPECT_EQ(QtOf(*window).result(), QDialog::Accepted);
  EXPECT_EQ(dir.Read("実行履歴.csv"), before);
}

TEST_F(MainWindowTest, RunWithTwoRowsSelectedRunsTheLowerOne) {
  WriteJobs({"甲", "乙", "丙"});
  Open();
  ClickRow(2);
  ClickRow(0, Qt::ControlModifier);
  Click(kIdRunJob);
  EXPECT_TRUE(dir.Exists("job2-out.csv"));
  EXPECT_FALSE(dir.Exists("job0-out.csv"));
  EXPECT_FALSE(dir.Exists("job1-out.csv"));
  EXPECT_FALSE(QtOf(*window).isVisible());
}

TEST_F(MainWindowTest, RunDoesNotStartWhenTheJobToRunCannotBeLoaded) {
  WriteJobs({"甲", "乙"});
  dir.Write("乙.dats", "\x07garbage");  // not a job file
  Open();
  ClickRow(0);
  ClickRow(1, Qt::ControlModifier);
  Click(kIdRunJob);
  // 甲 was loaded before 乙 failed; it must not run in 乙's place.
  EXPECT_FALSE(dir.Exists("job0-out.csv"));
  EXPECT_FALSE(dir.Exists("job1-out.csv"));
  ASSERT_FALSE(ui.messages.empty());  // the loader's report
  for (const auto& message : ui.messages) EXPECT_NE(message.caption, Sjis("処理中断"));
  EXPECT_FALSE(QtOf(*window).isVisible());  // the window closes as after any run
  EXPECT_EQ(QtOf(*window).result(), QDialog::Accepted);
}

TEST_F(MainWindowTest, RunWithTheButtonLaggingBehindAnEmptySelectionRunsTheResetJob) {
  WriteJobs({"甲"});
  Open();
  window->OnRunJob();  // nothing selected: nothing loaded
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, Sjis("ファイルオープンエラー:"));
  EXPECT_EQ(ui.messages[0].caption, Sjis("処理中断"));
  EXPECT_FALSE(dir.Exists("job0-out.csv"));
  EXPECT_FALSE(QtOf(*window).isVisible());
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST_F(MainWindowTest, TheProgressBarIsRepaintedDuringTheRun) {
  // Enough rows that the run reports several positions.
  std::string base = Sjis("コード,名前\r\n");
  for (int i = 0; i < 5000; ++i) base += std::to_string(i) + ",x\r\n";
  WriteJobs({"甲"});
  dir.Write("job0.csv", base);
  Open();
  ClickRow(0);
  QProgressBar* bar = QtOf(*window).Progress(kIdProgress);
  PaintCounter counter;
  bar->installEventFilter(&counter);
  // The run keeps the event loop: any paint during it was made on the spot.
  ui.on_message = nullptr;
  window->OnRunJob();
  bar->removeEventFilter(&counter);
  EXPECT_GT(ui.positions.size(), 2u);
  EXPECT_GE(counter.paints, 2);
  const std::string title = Sjis("名前,コード\r\n");
  EXPECT_EQ(dir.Read("job0-out.csv").substr(0, title.size()), title);
}

}  // namespace
}  // namespace colvane::test
