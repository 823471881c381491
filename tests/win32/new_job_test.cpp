// A job made from scratch in the Windows application as a user makes it:
// 新規作成, the job detail, the additional file, both files picked in the
// system's own file-open dialog, the layout, the sort keys, 設定して戻る.
// Then colvane-cli.exe runs it. The job file, the job list and the output
// must be what the Linux application stores and writes for the same job
// made the same way (its test compares with the same files,
// tests/data/new_job/).
#include <windows.h>
// (after windows.h)
#include <commctrl.h>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/colvane_dlg.h"
#include "dialogs/dlg_settei_layout.h"
#include "dialogs/dlg_settei_sort.h"
#include "dialogs/dlg_shousai.h"
#include "dialogs/win32/win32_front_end.h"
#include "support/cli_runner.h"
#include "support/stored_path_marks.h"
#include "support/test_support.h"
#include "tests/win32/user_script.h"
#include "tests/win32/win32_test_util.h"
#include "tests/win32/win32_ui.h"

namespace colvane::win32 {
namespace {

using D = CDlgShousai;
using L = CDlgSetteiLayout;
using S = CDlgSetteiSort;
using test::NewJobFile;
using test::ReadFileBytes;
using test::Sjis;
using test::WithFolderMarked;

// The controls of the system's file-open dialog (the ids its template has
// always had): the name box (a combo box holding an edit box in the
// current look, an edit box in the old one) and the file-type box.
constexpr int kChooserNameCombo = 0x47C;  // cmb13
constexpr int kChooserNameEdit = 0x480;   // edt1
constexpr int kChooserTypes = 0x470;      // cmb1

// The edit box a user types the name into: inside the combo box (and
// its extended frame) where there is one.
HWND ChooserNameBox(HWND chooser) {
  HWND box = ::GetDlgItem(chooser, kChooserNameCombo);
  if (box == nullptr) return ::GetDlgItem(chooser, kChooserNameEdit);
  HWND edit = nullptr;
  ::EnumChildWindows(
      box,
      [](HWND hwnd, LPARAM out) -> BOOL {
        if (ClassName(hwnd) != L"Edit") return TRUE;
        *reinterpret_cast<HWND*>(out) = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&edit));
  return edit;
}

// The open file dialog of the system, once it is shown: a dialog window of
// this thread that is not one of ours (it has the name box).
HWND FindChooser() {
  HWND found = nullptr;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND hwnd, LPARAM out) -> BOOL {
        if (ClassName(hwnd) == L"#32770" && ::IsWindowVisible(hwnd) && ChooserNameBox(hwnd) != nullptr &&
            ::GetDlgItem(hwnd, kChooserTypes) != nullptr) {
          *reinterpret_cast<HWND*>(out) = hwnd;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

void TypeInto(HWND box, const std::wstring& text) {
  ::SetFocus(box);
  ::SendMessageW(box, EM_SETSEL, 0, -1);
  PostChars(box, text);
}

void Press(HWND dialog, int id) { PostClickButton(::GetDlgItem(dialog, id)); }

class NewJobOnWindowsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Win32FrontEnd::RegisterControlClasses(); }
  void SetUp() override {
    for (const char* input : {"base.csv", "price.csv"}) std::filesystem::copy_file(NewJobFile(input), dir_.Path(input));
    // The file dialog makes the folder of the chosen file the current
    // one, which would keep the test's folder from being removed.
    start_folder_ = std::filesystem::current_path();
  }
  void TearDown() override { std::filesystem::current_path(start_folder_); }

  // The system's file dialog opened by the dialog titled `opener`: `typed`
  // (a path in the test's folder) typed into its name box, then Enter.
  void ChooseInSystemDialog(UserScript& script, const std::wstring& opener, const char* typed) {
    const std::wstring path = dir_.Path(typed).wstring();
    script.Then(std::string("the file dialog for ") + typed, FindChooser, [path, opener](HWND chooser) {
      // Modal to the dialog that opened it: owned by it, which takes no
      // input meanwhile. The CSV filter first and chosen, then all files.
      const HWND owner = ::GetWindow(chooser, GW_OWNER);
      ASSERT_NE(owner, nullptr);
      EXPECT_EQ(WindowText(owner), opener);
      EXPECT_FALSE(::IsWindowEnabled(owner));
      const HWND types = ::GetDlgItem(chooser, kChooserTypes);
      EXPECT_EQ(WindowText(types), L"CSV Files(*.csv)");
      std::vector<std::wstring> entries;
      for (LRESULT i = 0; i < ::SendMessageW(types, CB_GETCOUNT, 0, 0); ++i) {
        std::wstring entry(static_cast<std::size_t>(::SendMessageW(types, CB_GETLBTEXTLEN, i, 0)), L'\0');
        ::SendMessageW(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry.data()));
        entries.push_back(entry);
      }
      EXPECT_EQ(entries, (std::vector<std::wstring>{L"CSV Files(*.csv)", L"All Files (*.*)"}));
      TypeInto(ChooserNameBox(chooser), path);
      PostKey(ChooserNameBox(chooser), VK_RETURN);
    });
  }

  ScriptedWin32Ui ui_;
  test::TempDir dir_;
  std::filesystem::path start_folder_;
};

TEST_F(NewJobOnWindowsTest, MadeThroughTheDialogsItIsStoredAsOnLinuxAndTheCliRunsIt) {
  ui_.system_chooser = true;
  UserScript user;
  const std::wstring detail = L"新規作成";
  user.In(L"Colvane", "新規作成", [&](HWND main) {
    ui_.messages.clear();  // the first start's word about the missing job list
    Press(main, kIdNewJob);
  });
  user.In(detail, "the job name, 参照", [](HWND d) {
    TypeInto(::GetDlgItem(d, D::kIdJobName), L"月次売上");
    Press(d, D::kIdBrowseInput);
  });
  ChooseInSystemDialog(user, detail, "base.csv");
  const std::wstring output = dir_.Path("売上.csv").wstring();
  user.In(detail, "the output file, additional items, 新規登録", [&](HWND d) {
    EXPECT_EQ(WindowText(::GetDlgItem(d, D::kIdInputFile)), dir_.Path("base.csv").wstring());
    TypeInto(::GetDlgItem(d, D::kIdOutputFile), output);
    Press(d, D::kIdAddHukaItems);
    Press(d, D::kIdHukaNew);
  });
  user.In(L"付加ファイルの設定", "参照 of the additional file", [](HWND h) { Press(h, 1041); });
  ChooseInSystemDialog(user, L"付加ファイルの設定", "price");  // the dialog adds ".csv"
  user.In(L"付加ファイルの設定", "OK of the additional file", [](HWND h) {
    // The key names read from the files' title rows.
    EXPECT_EQ(WindowText(::GetDlgItem(h, 1039)), L"コード");
    EXPECT_EQ(WindowText(::GetDlgItem(h, 1040)), L"コード");
    Press(h, kIdConfirm);
  });
  user.In(detail, "レイアウト設定", [](HWND d) { Press(d, D::kIdLayout); });
  // One click a step: a list-view takes a click with a loop of its own.
  const std::wstring layout = L"レイアウト設定";
  user.In(layout, "品名", [](HWND l) { PostClickRow(::GetDlgItem(l, L::kIdBaseList), 1); });
  user.In(layout, "add 品名", [](HWND l) { Press(l, L::kIdAddBase); });
  user.In(layout, "単価", [](HWND l) { PostClickRow(::GetDlgItem(l, L::kIdHukaList), 1); });
  user.In(layout, "add 単価, the serial number", [](HWND l) {
    Press(l, L::kIdAddHuka);
    Press(l, L::kIdSerial);
    Press(l, L::kIdAddOther);
  });
  user.In(layout, "設定 of the layout", [](HWND l) {
    EXPECT_EQ(::SendMessageW(::GetDlgItem(l, L::kIdOutputList), LVM_GETITEMCOUNT, 0, 0), 3);
    Press(l, kIdConfirm);
  });
  user.In(detail, "並び替え設定", [](HWND d) { Press(d, D::kIdSort); });
  const std::wstring sort = L"並び替え設定";
  user.In(sort, "the first key on", [](HWND s) { Press(s, S::kIdUseKey); });
  user.In(sort, "単価 as the key", [](HWND s) { PostClickRow(::GetDlgItem(s, S::kIdKeyList), 1); });
  user.In(sort, "descending, 設定", [](HWND s) {
    Press(s, S::kIdDescending);
    Press(s, kIdConfirm);
  });
  user.In(detail, "設定して戻る", [](HWND d) { Press(d, kIdConfirm); });
  int rows = -1;
  user.In(L"Colvane", "the new job listed, the window closed", [&](HWND main) {
    rows = static_cast<int>(::SendMessageW(::GetDlgItem(main, kIdJobList), LVM_GETITEMCOUNT, 0, 0));
    ::PostMessageW(main, WM_CLOSE, 0, 0);
  });

  CColvaneDlg window(dir_.Dir(), ui_);
  window.DoModal();
  ASSERT_EQ(user.Missed(), "") << "this window did not come";
  EXPECT_EQ(rows, 1);
  for (const auto& m : ui_.messages) ADD_FAILURE() << "message: " << m.text;

  // What the Linux application stores for the same job, but for the folder.
  EXPECT_EQ(WithFolderMarked(dir_.Read("月次売上.dats"), dir_.Dir()), ReadFileBytes(NewJobFile("expected-job.dats")));
  EXPECT_EQ(WithFolderMarked(dir_.Read("GyoumumeiList.dat"), dir_.Dir()),
            ReadFileBytes(NewJobFile("expected-list.dat")));

  const test::CliResult run = test::RunCli({"run", "月次売上", "--dir", dir_.Utf8()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(dir_.Read("売上.csv"), ReadFileBytes(NewJobFile("expected-output.csv")));
}

}  // namespace
}  // namespace colvane::win32
