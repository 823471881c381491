// Start-up: the job folder from the command line, and a whole life of the
// application from start to close.
#include <QApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "app/colvane_app.h"
#include "app/colvane_dlg.h"
#include "dialogs/qt/list_view.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "scripted_ui.h"
#include "support/test_support.h"
#include "util/my_tool.h"
#include "widget_test_util.h"

namespace colvane::test {
namespace {

// Puts the command line into a failing case's message.
std::string Joined(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& arg : args) line += (line.empty() ? "" : " ") + arg;
  return line;
}

TEST(JobDirFromArguments, TakesTheDirOption) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> dir;
  } const cases[] = {
      {{"colvane"}, std::nullopt},
      {{"colvane", "--dir", "/tmp/jobs"}, "/tmp/jobs"},
      {{"colvane", "--dir=/tmp/jobs/"}, "/tmp/jobs/"},
      {{"colvane", "--dir", "/業務"}, "/業務"},
      {{"colvane", "--dir"}, std::nullopt},
  };
  // A --dir with no value gives no folder. A value is kept as given, trailing separator included.
  for (const Case& c : cases) EXPECT_EQ(JobDirFromArguments(c.args), c.dir) << Joined(c.args);
}

TEST(ChooseJobDir, FollowsTheFolderRuleInCp932WithATrailingSeparator) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> dir;
  } const cases[] = {
      {{"colvane", "--dir", "/tmp/jobs"}, std::string("/tmp/jobs/")},
      {{"colvane", "--dir=/tmp/jobs/"}, std::string("/tmp/jobs/")},
      {{"colvane", "--dir", "/業務"}, Sjis("/業務/")},
      {{"colvane", "--dir", "/\xF0\x9F\x98\x80"}, std::nullopt},
      // The test program's own folder is writable: a portable copy.
      {{"colvane"}, CMyTool::GetAppDir()},
  };
  for (const Case& c : cases) {
    ScriptedUi ui;
    EXPECT_EQ(ChooseJobDir(c.args, ui), c.dir) << Joined(c.args);
    // A case gives no folder exactly when it shows one message to the user.
    EXPECT_EQ(ui.messages.size(), c.dir ? 0u : 1u);
  }
}

TEST(ApplicationStart, RunsTheMainWindowOverTheGivenFolderUntilItCloses) {
  TempDir dir;
  {
    RecordingUi quiet;
    CGyoumuStore store(dir.Dir(), quiet);
    CGyoumumeiListData entry;
    entry.m_szJobName = Sjis("月次売上");
    entry.m_szJobFileName = store.JobFilePathFor(entry.m_szJobName);
    store.m_arrJobList.push_back(entry);
    ASSERT_EQ(store.WriteJobList(), 1);
  }
  ScriptedUi ui;
  std::vector<std::string> rows;
  // Runs once the main window is shown modally. It records each job row's first column, then
  // presses Cancel to close the window so InitInstance can return.
  WhenModalShown(nullptr, [&](QWidget* modal) {
    auto* host = dynamic_cast<QtDialogHost*>(modal);
    ASSERT_NE(host, nullptr);
    auto* window = dynamic_cast<CColvaneDlg*>(&host->Dialog());
    ASSERT_NE(window, nullptr);
    const ListView& list = *QtOf(*window).List(kIdJobList);
    for (int row = 0; row < list.GetItemCount(); ++row) rows.push_back(list.GetItemText(row, 0));
    QTest::mouseClick(QtOf(*window).Button(kIdCancel), Qt::LeftButton);
  });
  CColvaneApp app;
  // Expected to return false once the main window has closed.
  EXPECT_FALSE(app.InitInstance({"colvane", "--dir", dir.Utf8()}, ui));
  EXPECT_EQ(rows, (std::vector<std::string>{Sjis("月次売上")}));
  EXPECT_TRUE(ui.messages.empty());
  // Checks that no modal window is left open after InitInstance returns.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(ApplicationStart, RefusesAFolderNameWithoutACp932Form) {
  ScriptedUi ui;
  CColvaneApp app;
  // The same folder name that ChooseJobDir rejects stops start-up with a single OK-only message.
  EXPECT_FALSE(app.InitInstance({"colvane", "--dir", "/\xF0\x9F\x98\x80"}, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].buttons, MsgButtons::kOk);
}

}  // namespace
}  // namespace colvane::test
