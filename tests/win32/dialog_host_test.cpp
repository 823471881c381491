// The dialogs on the Win32 front end, driven through real window messages:
// every dialog of the system made from its own template, keys and clicks
// through the dialog manager, list-view and tab notifications to the
// registered handlers, and the main window running the example job.
#include "dialogs/win32/win32_dialog_host.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <imm.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/about_dlg.h"
#include "app/colvane_dlg.h"
#include "dialogs/dlg_kakunin.h"
#include "dialogs/dlg_settei_huka_file.h"
#include "dialogs/dlg_settei_layout.h"
#include "dialogs/dlg_settei_sort.h"
#include "dialogs/dlg_shousai.h"
#include "dialogs/win32/win32_controls.h"
#include "dialogs/win32/win32_front_end.h"
#include "job/store.h"
#include "run/job_runner.h"
#include "support/test_support.h"
#include "tests/dialogs/sample_dialog.h"
#include "tests/win32/control_checks.h"
#include "tests/win32/user_script.h"
#include "tests/win32/win32_test_util.h"
#include "tests/win32/win32_ui.h"

namespace colvane::win32 {
namespace {

using test::Sjis;
using test::TempDir;

HWND WindowOf(const DialogBase& dialog) { return WindowOfDialog(dialog); }

HWND Item(const DialogBase& dialog, int id) { return ::GetDlgItem(WindowOf(dialog), id); }

int FocusedId(const DialogBase& dialog) {
  const int row = dialog.Host().FocusedRow();
  return row < 0 ? -1 : dialog.Template().controls[static_cast<std::size_t>(row)].id;
}

class Win32DialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Win32FrontEnd::RegisterControlClasses(); }
  ScriptedWin32Ui ui_;
  TempDir dir_;
};

// ---------------------------------------------------------------------------
// Every dialog of the system, made by the dialog manager from its template.

struct MadeDialog {
  const char* name;
  std::function<std::unique_ptr<DialogBase>(UiServices&, const std::string& job_dir)> make;
};

struct Working {
  CGyoumumeiListData entry;
  CGyoumuData record;
  std::vector<CHukaFileData> huka;
  CHukaFileData one_huka;
};

Working& Objects() {
  static Working working;
  return working;
}

std::vector<MadeDialog> AllDialogs() {
  return {
      {"Main", [](UiServices& ui, const std::string& dir) { return std::make_unique<CColvaneDlg>(dir, ui); }},
      {"About",
       [](UiServices& ui, const std::string& dir) { return std::make_unique<CAboutDlg>(dir, ui, nullptr); }},
      {"Shousai",
       [](UiServices& ui, const std::string& dir) {
         Working& w = Objects();
         return std::make_unique<CDlgShousai>(&w.entry, &w.record, &w.huka, dir, ui);
       }},
      {"HukaFile",
       [](UiServices& ui, const std::string&) {
         return std::make_unique<CDlgSetteiHukaFile>(&Objects().one_huka, Sjis("コード,名前"), ui);
       }},
      {"Layout",
       [](UiServices& ui, const std::string&) {
         return std::make_unique<CDlgSetteiLayout>(&Objects().record, &Objects().huka, ui);
       }},
      {"Sort",
       [](UiServices& ui, const std::string&) { return std::make_unique<CDlgSetteiSort>(&Objects().record, ui); }},
  };
}

class EveryDialogTest : public Win32DialogTest, public ::testing::WithParamInterface<MadeDialog> {};

TEST_P(EveryDialogTest, MadeFromItsOwnTemplate) {
  std::unique_ptr<DialogBase> dialog = GetParam().make(ui_, dir_.Dir());
  dialog->Create();
  dialog->Host().Show();
  Pump();
  const HWND hwnd = WindowOf(*dialog);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_TRUE(::IsWindowVisible(hwnd));
  // The dialog fills its boxes and sets its controls' states when it opens.
  ExpectDialogAsTable(hwnd, dialog->Template(),
                      {.edit_texts = false, .enabled_states = false, .labels_fitted = true});
  ExpectTabOrderAsTable(hwnd, dialog->Template());
  // Every list view is a report view with grid lines, movable columns and
  // full-row select.
  for (const ControlSpec& spec : dialog->Template().controls) {
    if (spec.kind != CtlKind::kListView) continue;
    const DWORD extended = static_cast<DWORD>(::SendMessageW(Item(*dialog, spec.id), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    constexpr DWORD kWanted = LVS_EX_GRIDLINES | LVS_EX_HEADERDRAGDROP | LVS_EX_FULLROWSELECT;
    EXPECT_EQ(extended & kWanted, kWanted) << "list " << spec.id;
  }
}

// Every one-line label shows its whole text on one line in the font at
// hand (IPA P Gothic standing in for MS UI Gothic under Wine), and covers
// no control it did not cover in the template.
TEST_P(EveryDialogTest, OneLineLabelsShowTheirWholeText) {
  std::unique_ptr<DialogBase> dialog = GetParam().make(ui_, dir_.Dir());
  dialog->Create();
  dialog->Host().Show();
  Pump();
  const HWND hwnd = WindowOf(*dialog);
  const HDC dc = ::GetDC(hwnd);
  const HGDIOBJ old_font = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(hwnd, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  const auto rows = dialog->Template().controls;
  const std::vector<HWND> children = Children(hwnd);
  ASSERT_EQ(children.size(), rows.size());
  auto rect_of = [hwnd](HWND control) {
    RECT r{};
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  auto overlap = [](const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  };
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const ControlSpec& spec = rows[row];
    if (spec.kind != CtlKind::kLabel || spec.text.empty()) continue;
    const RECT box = rect_of(children[row]);
    if (box.bottom - box.top >= 2 * metrics.tmHeight) continue;  // made to wrap
    SCOPED_TRACE("row " + std::to_string(row));
    const std::wstring text = WindowText(children[row]);
    RECT need{};
    ::DrawTextW(dc, text.c_str(), -1, &need, DT_CALCRECT | DT_SINGLELINE);
    RECT client{};
    ::GetClientRect(children[row], &client);
    EXPECT_LE(need.right, client.right);
    const RECT planned = DluRect(hwnd, spec.x, spec.y, spec.w, spec.h);
    for (std::size_t other = 0; other < rows.size(); ++other) {
      if (other == row) continue;
      const RECT there = rect_of(children[other]);
      if (!overlap(planned, there)) {
        EXPECT_FALSE(overlap(box, there)) << "covers row " << other;
      }
    }
  }
  ::SelectObject(dc, old_font);
  ::ReleaseDC(hwnd, dc);
}

std::string DialogName(const ::testing::TestParamInfo<MadeDialog>& param_info) { return param_info.param.name; }

INSTANTIATE_TEST_SUITE_P(Dialogs, EveryDialogTest, ::testing::ValuesIn(AllDialogs()), DialogName);

// ---------------------------------------------------------------------------
// Keys and clicks through the dialog manager.

TEST_F(Win32DialogTest, EnterMovesTheFocusOnAndEscCancels) {
  test::SampleDialog dialog(ui_);
  dialog.Create();
  dialog.Host().Show();
  Pump();
  ASSERT_EQ(FocusedId(dialog), 1010);
  Key(VK_RETURN);
  EXPECT_EQ(FocusedId(dialog), 1011);
  Key(VK_RETURN);
  EXPECT_EQ(FocusedId(dialog), 1012);
  EXPECT_TRUE(dialog.IsShown());
  Key(VK_TAB);
  EXPECT_EQ(FocusedId(dialog), 1013);  // the first radio button of its group
  Key(VK_ESCAPE);
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(dialog.confirm_clicks, 0);
}

TEST_F(Win32DialogTest, TypedTextAndClicksReachTheMembersOnConfirm) {
  test::SampleDialog dialog(ui_);
  int result = -1;
  ui_.FrontEnd().CallSoon([&] {
    Type(L"業務A①");
    Key(VK_RETURN);
    ClickButton(Item(dialog, 1011));  // the check box on
    ::SetFocus(Item(dialog, 1012));
    ::SendMessageW(Item(dialog, 1012), EM_SETSEL, 0, -1);  // over the 0 the box shows
    Type(L"42");
    ClickButton(Item(dialog, 1014));  // the second radio button of the first pair
    ClickButton(Item(dialog, kIdConfirm));
  });
  result = dialog.DoModal();
  EXPECT_EQ(result, kIdOk);
  EXPECT_EQ(dialog.confirm_clicks, 1);
  EXPECT_EQ(dialog.m_strName, Sjis("業務A①"));
  EXPECT_EQ(dialog.m_bFlag, 1);
  EXPECT_EQ(dialog.m_nNumber, 42);
  EXPECT_EQ(dialog.m_nFirstPair, 1);
  EXPECT_EQ(dialog.m_nSecondPair, -1);
}

TEST_F(Win32DialogTest, CancelButtonAndCloseBoxEndTheRunWithCancel) {
  for (const bool close_box : {false, true}) {
    test::SampleDialog dialog(ui_);
    ui_.FrontEnd().CallSoon([&] {
      if (close_box) {
        ::PostMessageW(WindowOf(dialog), WM_SYSCOMMAND, SC_CLOSE, 0);
        Pump();
      } else {
        ClickButton(Item(dialog, kIdCancel));
      }
    });
    EXPECT_EQ(dialog.DoModal(), kIdCancel) << close_box;
    EXPECT_EQ(dialog.confirm_clicks, 0);
  }
}

// Handles messages as the loop does until `done` holds or about 20 s have
// passed.
template <typename Done>
void PumpUntil(Done done) {
  for (int i = 0; i < 2000 && !done(); ++i) {
    Pump();
    ::Sleep(10);
  }
}

TEST_F(Win32DialogTest, ATimerReportsItsIdUntilItIsKilled) {
  test::SampleDialog dialog(ui_);
  dialog.Create();
  dialog.Host().Show();
  Pump();
  int ticks = 0;
  int other = 0;
  dialog.On(7, Notify::kTimer, [&] { ++ticks; });
  dialog.On(8, Notify::kTimer, [&] { ++other; });
  dialog.SetTimer(7, 10);
  PumpUntil([&] { return ticks >= 3; });
  EXPECT_GE(ticks, 3);
  EXPECT_EQ(other, 0);
  dialog.KillTimer(7);
  Pump();
  const int at_kill = ticks;
  dialog.SetTimer(8, 10);  // another timer still runs: the loop keeps going
  PumpUntil([&] { return other >= 3; });
  EXPECT_EQ(ticks, at_kill);
}

TEST_F(Win32DialogTest, TheInputMethodIsOpenWhileTheJobNameIsEdited) {
  CGyoumumeiListData entry;
  CGyoumuData record;
  std::vector<CHukaFileData> huka;
  CDlgShousai dialog(&entry, &record, &huka, dir_.Dir(), ui_);
  dialog.Create();
  dialog.Host().Show();
  Pump();
  const HWND hwnd = WindowOf(dialog);
  auto open = [hwnd] {
    const HIMC context = ::ImmGetContext(hwnd);
    const bool is_open = context != nullptr && ::ImmGetOpenStatus(context) != FALSE;
    if (context != nullptr) ::ImmReleaseContext(hwnd, context);
    return is_open;
  };
  // The job name has the focus first.
  ASSERT_EQ(FocusedId(dialog), CDlgShousai::kIdJobName);
  EXPECT_TRUE(open());
  Key(VK_TAB);
  EXPECT_EQ(FocusedId(dialog), CDlgShousai::kIdInputFile);
  EXPECT_FALSE(open());
  Key(VK_TAB);
  ::SetFocus(Item(dialog, CDlgShousai::kIdJobName));
  Pump();
  EXPECT_TRUE(open());
}

// ---------------------------------------------------------------------------
// The main window on the example job folder.

class MainWindowTest : public Win32DialogTest {
 protected:
  void SetUp() override {
    std::filesystem::copy(std::filesystem::path(COLVANE_SOURCE_DIR) / "examples", dir_.Path("examples"));
    std::filesystem::remove(dir_.Path("examples/売上レポート.csv"));
  }
  std::string JobDir() const { return dir_.Dir() + "examples\\"; }
};

TEST_F(MainWindowTest, ArrowKeysChooseTheJobAndRunWritesTheSameBytesAsTheCore) {
  // What the core writes for the example job, for comparison.
  std::string expected;
  {
    test::RecordingUi quiet;
    CGyoumuStore store(JobDir(), quiet);
    ASSERT_TRUE(store.ReadJobList());
    ASSERT_TRUE(store.LoadJob(store.JobFileOf(store.m_arrJobList[0])));
    ASSERT_TRUE(RunJob(store, quiet));
    expected = dir_.Read("examples/売上レポート.csv");
    std::filesystem::remove(dir_.Path("examples/売上レポート.csv"));
  }
  ASSERT_FALSE(expected.empty());

  CColvaneDlg dialog(JobDir(), ui_);
  ui_.FrontEnd().CallSoon([&] {
    const HWND list = Item(dialog, kIdJobList);
    EXPECT_EQ(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 1);
    EXPECT_EQ(dialog.JobList().GetItemText(0, 0), Sjis("月次売上"));
    EXPECT_FALSE(::IsWindowEnabled(Item(dialog, kIdRunJob)));
    // The buttons follow the selection as soon as the key has moved it.
    Key(VK_DOWN);
    EXPECT_TRUE(dialog.JobList().IsSelected(0));
    EXPECT_TRUE(::IsWindowEnabled(Item(dialog, kIdRunJob)));
    ClickButton(Item(dialog, kIdRunJob));
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_TRUE(ui_.messages.empty()) << ui_.messages.front().text;
  EXPECT_EQ(dir_.Read("examples/売上レポート.csv"), expected);
}

TEST_F(MainWindowTest, ClickOnARowEnablesTheCommandsAndTheWindowMenuOpensTheAboutBox) {
  CColvaneDlg dialog(JobDir(), ui_);
  dialog.Create();
  dialog.Host().Show();
  Pump();
  const HWND list = Item(dialog, kIdJobList);
  ClickRow(list, 0);
  EXPECT_TRUE(::IsWindowEnabled(Item(dialog, kIdRunJob)));
  EXPECT_TRUE(::IsWindowEnabled(Item(dialog, kIdChangeJob)));
  EXPECT_TRUE(::IsWindowEnabled(Item(dialog, kIdDeleteJob)));

  // The About entry under a separator after the system's own entries (Wine
  // puts one of its own after them).
  const HMENU menu = ::GetSystemMenu(WindowOf(dialog), FALSE);
  int at = -1;
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
    if (::GetMenuItemID(menu, i) == static_cast<UINT>(kIdAbout)) at = i;
  }
  ASSERT_GE(at, 1);
  EXPECT_EQ(::GetMenuItemID(menu, 0), static_cast<UINT>(SC_RESTORE));
  wchar_t text[128] = {};
  ::GetMenuStringW(menu, static_cast<UINT>(at), text, 128, MF_BYPOSITION);
  EXPECT_EQ(std::wstring(text), L"バージョン情報 Colvane(&A)...");
  MENUITEMINFOW separator{};
  separator.cbSize = sizeof separator;
  separator.fMask = MIIM_FTYPE;
  ::GetMenuItemInfoW(menu, static_cast<UINT>(at - 1), TRUE, &separator);
  EXPECT_NE(separator.fType & MFT_SEPARATOR, 0u);

  // Choosing it opens the About box; Enter closes it.
  bool about_seen = false;
  ui_.FrontEnd().CallSoon([&] {
    const HWND about = ::GetActiveWindow();
    about_seen = about != WindowOf(dialog) && WindowText(about) == L"バージョン情報 Colvane";
    Key(VK_RETURN);
  });
  ::SendMessageW(WindowOf(dialog), WM_SYSCOMMAND, kIdAbout, 0);
  EXPECT_TRUE(about_seen);
}

// The clipboard's Unicode text.
std::wstring ClipboardText() {
  std::wstring text;
  if (!::OpenClipboard(nullptr)) return L"<clipboard not opened>";
  if (const HANDLE data = ::GetClipboardData(CF_UNICODETEXT); data != nullptr) {
    if (const auto* at = static_cast<const wchar_t*>(::GlobalLock(data)); at != nullptr) {
      text = at;
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

TEST_F(MainWindowTest, KakuninLooksAtItsWorkOnItsTimerAndCopiesTheReportToTheClipboard) {
  test::RecordingUi quiet;
  CGyoumuStore store(JobDir(), quiet);
  ASSERT_TRUE(store.ReadJobList());
  CDlgKakunin dialog(JobDir(), store.m_arrJobList.at(0), ui_);
  dialog.Create();
  dialog.Host().Show();
  // Only the window's timer shows what the work has done.
  PumpUntil([&] { return dialog.Finished(); });
  ASSERT_TRUE(dialog.Finished());
  EXPECT_EQ(WindowText(WindowOf(dialog)), L"業務の確認 - 月次売上");
  EXPECT_GT(::SendMessageW(Item(dialog, kIdKakuninPreview), LVM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_TRUE(::IsWindowEnabled(Item(dialog, kIdKakuninCopy)));

  CopyTextToClipboard("-");
  ClickButton(Item(dialog, kIdKakuninCopy));
  const std::wstring copied = ClipboardText();
  EXPECT_EQ(copied, WideOfCp932(dialog.ReportText()));
  EXPECT_NE(copied.find(L"月次売上"), std::wstring::npos);
  EXPECT_NE(copied.find(L"\r\n"), std::wstring::npos);  // lines as Windows programs paste them
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(MainWindowTest, F5AndTheWindowMenuEntryOpenKakuninForTheSelectedJob) {
  CColvaneDlg dialog(JobDir(), ui_);
  UserScript user;
  std::wstring entry_text;
  user.In(L"Colvane", "a job chosen", [&](HWND main) {
    const HMENU menu = ::GetSystemMenu(main, FALSE);
    wchar_t text[128] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(kIdKakunin), text, 128, MF_BYCOMMAND);
    entry_text = text;
    PostClickRow(::GetDlgItem(main, kIdJobList), 0);
  });
  user.In(L"Colvane", "F5", [](HWND) { PostKey(::GetFocus(), VK_F5); });
  user.In(L"業務の確認 - 月次売上", "業務の確認 by F5, closed", [](HWND k) { ::PostMessageW(k, WM_CLOSE, 0, 0); });
  user.In(L"Colvane", "the window menu's entry",
          [](HWND main) { ::PostMessageW(main, WM_SYSCOMMAND, kIdKakunin, 0); });
  user.In(L"業務の確認 - 月次売上", "業務の確認 from the menu, closed",
          [](HWND k) { ::PostMessageW(k, WM_CLOSE, 0, 0); });
  user.In(L"Colvane", "the main window closed", [](HWND main) { ::PostMessageW(main, WM_CLOSE, 0, 0); });
  dialog.DoModal();
  EXPECT_EQ(user.Missed(), "");
  EXPECT_EQ(entry_text, L"業務の確認(&K)...\tF5");
  EXPECT_TRUE(ui_.messages.empty());
}

// A popup menu shown by this thread.
HWND FindPopupMenu() {
  HWND found = nullptr;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND hwnd, LPARAM out) -> BOOL {
        if (ClassName(hwnd) != L"#32768" || !::IsWindowVisible(hwnd)) return TRUE;
        *reinterpret_cast<HWND*>(out) = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// What the system makes of Shift+F10, the Menu key and a right click on
// the window: WM_CONTEXTMENU, which opens the window menu, as on Linux;
// its K opens 業務の確認 for the selected job. (Its A is taken twice
// under Wine, which adds an "About Wine" entry of its own.)
TEST_F(MainWindowTest, TheContextMenuKeysOpenTheWindowMenu) {
  CColvaneDlg dialog(JobDir(), ui_);
  UserScript user;
  user.In(L"Colvane", "a job chosen", [](HWND main) { PostClickRow(::GetDlgItem(main, kIdJobList), 0); });
  user.In(L"Colvane", "Shift+F10", [](HWND main) {
    ::PostMessageW(main, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(main), -1);
  });
  user.Then("the window menu, K", FindPopupMenu, [](HWND menu) { PostKey(menu, 'K'); });
  user.In(L"業務の確認 - 月次売上", "業務の確認, closed", [](HWND k) { ::PostMessageW(k, WM_CLOSE, 0, 0); });
  user.In(L"Colvane", "the main window closed", [](HWND main) { ::PostMessageW(main, WM_CLOSE, 0, 0); });
  dialog.DoModal();
  EXPECT_EQ(user.Missed(), "");
}

}  // namespace
}  // namespace colvane::win32
