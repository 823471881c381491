// 業務の確認 on the Win32 front end: the end of the check reaches a screen
// reader at once, as an alert from the status line carrying its text.
#include <windows.h>
// (after windows.h)
#include <oleacc.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "dialogs/dlg_kakunin.h"
#include "dialogs/win32/win32_front_end.h"
#include "job/run_history.h"
#include "job/store.h"
#include "support/test_support.h"
#include "tests/win32/win32_test_util.h"
#include "tests/win32/win32_ui.h"

namespace colvane::win32 {
namespace {

// The hook callback takes no user data, so this pointer carries the test's vector to it. It is
// null outside the hooked span, so any later event is dropped.
std::vector<HWND>* g_alerts = nullptr;

// With WINEVENT_OUTOFCONTEXT the callback runs on this thread while messages are pumped, so pushes
// happen inside Pump and not concurrently.
void CALLBACK RecordAlert(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG, DWORD, DWORD) {
  if (g_alerts && event == EVENT_SYSTEM_ALERT && object == OBJID_CLIENT) g_alerts->push_back(hwnd);
}

// The example job in a folder of its own, and its entry in the list.
class Win32KakuninTest : public ::testing::Test {
 protected:
  // Copies every example except the .json files into the test's own folder, so the store reads
  // exactly that one job.
  void SetUp() override {
    Win32FrontEnd::RegisterControlClasses();
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(COLVANE_SOURCE_DIR) / "examples")) {
      if (e.path().extension() != ".json") std::filesystem::copy(e.path(), dir.path() / e.path().filename());
    }
    CGyoumuStore store(dir.Dir(), ui);
    ASSERT_EQ(store.ReadJobList(), 1);
    entry = store.m_arrJobList.at(0);
  }

  test::TempDir dir;
  ScriptedWin32Ui ui;
  CGyoumumeiListData entry;
};

TEST_F(Win32KakuninTest, TheEndOfTheCheckIsAnAlertFromTheStatusLine) {
  std::vector<HWND> alerts;
  g_alerts = &alerts;
  // Thread id 0 with this process id catches alerts from every thread of the test process.
  const HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, RecordAlert,
                                               ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  auto dialog = std::make_unique<CDlgKakunin>(dir.Dir(), entry, ui);
  dialog->Create();
  dialog->Host().Show();
  // A 20-second bound makes a check that never ends fail the assertion below instead of hanging
  // the run.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!dialog->Finished() && std::chrono::steady_clock::now() < until) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(dialog->Finished());
  // One more pump delivers events still queued when the check finished.
  Pump();
  ::UnhookWinEvent(hook);
  g_alerts = nullptr;
  const HWND status = ::GetDlgItem(WindowOfDialog(*dialog), kIdKakuninStatus);
  ASSERT_NE(status, nullptr);
  EXPECT_NE(std::find(alerts.begin(), alerts.end(), status), alerts.end()) << alerts.size() << " alerts";
  wchar_t text[256] = {};
  ::GetWindowTextW(status, text, 256);
  // rfind with position 0 only matches at the start, so this checks that the text begins with the
  // phrase.
  EXPECT_EQ(std::wstring(text).rfind(L"確認が終わりました。", 0), 0u);
}

// The job's last runs show in the Win32 list view, the newest first.
TEST_F(Win32KakuninTest, TheJobsLastRunsAreListed) {
  // Two runs dated 2026/11/01 and 2026/11/02 are appended oldest first, so the list must reverse
  // them.
  for (int i = 1; i <= 2; ++i) {
    RunHistoryRecord r;
    r.when = "2026/11/0" + std::to_string(i) + " 09:00:00";
    r.user = "tanaka@pc01";
    r.job_name = entry.m_szJobName.str();
    r.done = true;
    r.output_lines = 9;
    r.seconds = 0.5;
    ASSERT_EQ(AppendRunHistory(dir.File("実行履歴.csv"), dir.File("実行履歴.csv.lock"), r), 0);
  }
  auto dialog = std::make_unique<CDlgKakunin>(dir.Dir(), entry, ui);
  dialog->Create();
  dialog->Host().Show();
  Pump();
  const HWND list = ::GetDlgItem(WindowOfDialog(*dialog), kIdKakuninHistory);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);
  // The row goes in WPARAM and the column in iSubItem. Texts past 255 characters are cut to the
  // 256-wide buffer.
  const auto cell = [&](int row, int column) {
    wchar_t text[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 256;
    ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return std::wstring(text);
  };
  EXPECT_EQ(cell(0, 0), L"2026/11/02 09:00:00");
  // The 0.5 seconds appear with three decimals as 0.500.
  EXPECT_EQ(cell(0, 1), L"完了　出力 9 行　（0.500 秒、tanaka@pc01）");
  EXPECT_EQ(cell(1, 0), L"2026/11/01 09:00:00");
  // Waits for the check to end before the dialog is destroyed. The outcome is not asserted.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!dialog->Finished() && std::chrono::steady_clock::now() < until) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace
}  // namespace colvane::win32
