// The keyboard on the Win32 front end, as the Linux application's keyboard
// test has it (tests/app/keyboard_access_test.cpp): access keys, Enter on a
// focused push button, Home and End in lists, the buttons following the
// selection; and the names a screen reader reads for every control.
#include <windows.h>
// (after windows.h)
#include <commctrl.h>
#include <gtest/gtest.h>
#include <initguid.h>
// (initguid.h first: IID_IAccessible defined here)
#include <oleacc.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/about_dlg.h"
#include "app/colvane_dlg.h"
#include "dialogs/control_texts.h"
#include "dialogs/dlg_settei_huka_file.h"
#include "dialogs/dlg_settei_layout.h"
#include "dialogs/dlg_settei_sort.h"
#include "dialogs/dlg_shousai.h"
#include "dialogs/win32/win32_controls.h"
#include "dialogs/win32/win32_dialog_host.h"
#include "dialogs/win32/win32_front_end.h"
#include "platform/text/cp932.h"
#include "support/job_file_bytes.h"
#include "support/test_support.h"
#include "tests/dialogs/keyboard_cases.h"
#include "tests/win32/user_script.h"
#include "tests/win32/win32_test_util.h"
#include "tests/win32/win32_ui.h"

namespace colvane::win32 {
namespace {

using test::Sjis;

using Window = test::KeyWindow;

// The job folder and the working objects every window opens over: three
// jobs, a base file, one additional file (as on Linux).
class Win32KeyboardTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() { Win32FrontEnd::RegisterControlClasses(); }
  Win32KeyboardTest() {
    std::vector<std::pair<std::string, std::string>> jobs;
    for (const char* name : {"甲", "乙", "丙"}) {
      test::JobFileSpec spec;
      spec.input_file = dir_.File("base.csv");
      spec.output_file = dir_.File("out.csv");
      const std::string file = std::string(name) + ".dats";
      dir_.Write(file, test::JobFileBytes(spec));
      jobs.emplace_back(Sjis(name), dir_.File(file));
    }
    dir_.Write("GyoumumeiList.dat", test::JobListBytes(jobs));
    test::WriteKeyWindowFiles(dir_, entry_, record_, huka_);
  }

  // The window, made and shown without a modal loop of its own, so that the
  // test drives it through Pump.
  DialogBase& Show(Window which) {
    switch (which) {
      case Window::kMain: dialog_ = std::make_unique<CColvaneDlg>(dir_.Dir(), ui_); break;
      case Window::kDetail:
        dialog_ = std::make_unique<CDlgShousai>(&entry_, &record_, &huka_, dir_.Dir(), ui_);
        break;
      case Window::kHukaFile:
        dialog_ = std::make_unique<CDlgSetteiHukaFile>(&huka_.front(), Sjis("コード,品名,数量"), ui_);
        break;
      case Window::kLayout: dialog_ = std::make_unique<CDlgSetteiLayout>(&record_, &huka_, ui_); break;
      case Window::kSort: dialog_ = std::make_unique<CDlgSetteiSort>(&record_, ui_); break;
      case Window::kAbout: dialog_ = std::make_unique<CAboutDlg>(dir_.Dir(), ui_, nullptr); break;
    }
    dialog_->Create();
    dialog_->Host().Show();
    Pump();
    return *dialog_;
  }

  HWND Item(int id) const { return ::GetDlgItem(WindowOfDialog(*dialog_), id); }
  int FocusedId() const {
    const HWND focus = ::GetFocus();
    for (const ControlSpec& spec : dialog_->Template().controls) {
      const HWND control = Item(spec.id);
      if (control != nullptr && (control == focus || ::IsChild(control, focus))) return spec.id;
    }
    return -1;
  }
  std::vector<int> SelectedRows(int list) const {
    std::vector<int> rows;
    for (int i = -1; (i = static_cast<int>(::SendMessageW(Item(list), LVM_GETNEXTITEM, static_cast<WPARAM>(i),
                                                          LVNI_SELECTED))) >= 0;) {
      rows.push_back(i);
    }
    return rows;
  }

  ScriptedWin32Ui ui_;
  test::TempDir dir_;
  CGyoumumeiListData entry_;
  CGyoumuData record_;
  std::vector<CHukaFileData> huka_;
  std::unique_ptr<DialogBase> dialog_;
};

// A key as the keyboard gives it to the window with the focus: Alt+letter
// reaches a dialog as the WM_SYSCHAR the system makes of it (the context
// bit set: Alt is down).
void Send(const test::Stroke& stroke) {
  switch (stroke.key) {
    case test::Stroke::kAltLetter:
      ::PostMessageW(::GetFocus(), WM_SYSCHAR, static_cast<WPARAM>(::tolower(stroke.letter)), 1 | (1 << 29));
      Pump();
      return;
    case test::Stroke::kDown: Key(VK_DOWN); return;
    case test::Stroke::kTab: Key(VK_TAB); return;
    case test::Stroke::kEnd: Key(VK_END); return;
    case test::Stroke::kHome: Key(VK_HOME); return;
    case test::Stroke::kReturn: Key(VK_RETURN); return;
    case test::Stroke::kSpace: Key(VK_SPACE); return;
  }
}

// The cases the Linux application's keyboard test runs too.
TEST_F(Win32KeyboardTest, KeysMoveTheFocusOrActAsOnLinux) {
  for (const test::KeyCase& c : test::SharedKeyCases()) {
    SCOPED_TRACE(c.what);
    ui_.file_requests = 0;
    Show(c.window);
    if (c.start != 0) {
      ::SendMessageW(WindowOfDialog(*dialog_), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(c.start)), TRUE);
      Pump();
    }
    for (const test::Stroke& stroke : c.keys) Send(stroke);
    if (c.focus != 0) {
      EXPECT_EQ(FocusedId(), c.focus);
    }
    if (c.list != 0) {
      EXPECT_EQ(SelectedRows(c.list), c.selected);
    }
    EXPECT_EQ(dialog_->IsShown(), !c.ends);
    if (c.file_requests >= 0) {
      EXPECT_EQ(ui_.file_requests, c.file_requests);
    }
    for (int id : c.enabled) EXPECT_TRUE(::IsWindowEnabled(Item(id))) << id;
    for (int id : c.disabled) EXPECT_FALSE(::IsWindowEnabled(Item(id))) << id;
    dialog_.reset();
    Pump();
  }
}

std::string Utf8(const std::wstring& wide) {
  const std::u16string utf16(wide.begin(), wide.end());
  return cp932::ToUtf8(cp932::FromUtf16(utf16).value_or("?"));
}

// What a screen reader reads for a control: the name the system's
// accessibility layer gives it.
std::wstring SpokenName(HWND control) {
  IAccessible* accessible = nullptr;
  const HRESULT hr = ::AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                  reinterpret_cast<void**>(&accessible));
  if (FAILED(hr)) {
    return L"<no accessible object " + std::to_wstring(static_cast<unsigned long>(hr)) + L">";
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::wstring out = L"<none>";
  if (accessible->get_accName(self, &name) == S_OK && name != nullptr) out = name;
  if (name != nullptr) ::SysFreeString(name);
  accessible->Release();
  return out;
}

// Every control the shared rule names (its own name, its caption, or the
// label before it) is read with that name through the system's
// accessibility layer (MSAA), as a screen reader reads it; the list columns
// have their headers.
TEST_F(Win32KeyboardTest, EveryNamedControlIsReadWithItsName) {
  ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
  for (Window which : {Window::kMain, Window::kDetail, Window::kHukaFile, Window::kLayout, Window::kSort,
                       Window::kAbout}) {
    DialogBase& d = Show(which);
    SCOPED_TRACE(Utf8(WindowText(WindowOfDialog(d))));
    for (std::size_t row = 0; row < d.Template().controls.size(); ++row) {
      const ControlSpec& spec = d.Template().controls[row];
      const std::string expected = AccessibleNameOf(d.Template(), row);
      const bool reachable = (::GetWindowLongW(Item(spec.id), GWL_STYLE) & WS_TABSTOP) != 0 ||
                             spec.kind == CtlKind::kRadioButton || spec.kind == CtlKind::kProgressBar;
      if (expected.empty()) {
        EXPECT_FALSE(reachable) << "row " << row << " has no name";
        continue;
      }
      EXPECT_EQ(Utf8(SpokenName(Item(spec.id))), expected) << "row " << row;
      if (spec.kind == CtlKind::kListView) {
        const HWND header = reinterpret_cast<HWND>(::SendMessageW(Item(spec.id), LVM_GETHEADER, 0, 0));
        for (int col = 0; col < static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)); ++col) {
          wchar_t text[128] = {};
          LVCOLUMNW column{};
          column.mask = LVCF_TEXT;
          column.pszText = text;
          column.cchTextMax = 128;
          ::SendMessageW(Item(spec.id), LVM_GETCOLUMNW, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&column));
          EXPECT_NE(std::wstring(text), L"") << "row " << row << " column " << col;
        }
      }
    }
    dialog_.reset();
    Pump();
  }
  ::CoUninitialize();
}

// After a deletion the focus is in the list, on the row that took the
// deleted one's place, never left on the 削除 button just disabled (where
// no key would act), as on Linux.
TEST_F(Win32KeyboardTest, AfterADeleteTheFocusIsInTheListNotOnTheDisabledButton) {
  const struct {
    Window window;
    int list, button;
  } cases[] = {{Window::kMain, kIdJobList, kIdDeleteJob},
               {Window::kDetail, CDlgShousai::kIdHukaList, CDlgShousai::kIdHukaDelete}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    DialogBase& d = Show(c.window);
    const int rows_before = d.List(c.list)->GetItemCount();
    ClickRow(Item(c.list), 0);
    ui_.answers = {MsgResult::kYes};
    ClickButton(Item(c.button));
    EXPECT_EQ(d.List(c.list)->GetItemCount(), rows_before - 1);
    EXPECT_EQ(FocusedId(), c.list);
    EXPECT_TRUE(::IsWindowEnabled(::GetFocus()));
    EXPECT_FALSE(::IsWindowEnabled(Item(c.button)));
    if (rows_before > 1) {
      EXPECT_EQ(d.List(c.list)->CurrentRow(), 0);
    }
    dialog_.reset();
    Pump();
  }
}

// After 変更 → 設定して戻る the focus is back in the list, on the changed
// job, not on 終了 where the next Enter would quit (as on Linux).
TEST_F(Win32KeyboardTest, AfterAChangeTheFocusIsOnTheChangedJob) {
  DialogBase& main = Show(Window::kMain);
  ClickRow(Item(kIdJobList), 1);
  UserScript user;
  user.In(L"変更処理", "設定して戻る", [](HWND detail) { PostClickButton(::GetDlgItem(detail, kIdConfirm)); });
  ClickButton(Item(kIdChangeJob));
  for (int i = 0; i < 50 && !user.Missed().empty(); ++i) {
    ::Sleep(20);
    Pump();
  }
  EXPECT_EQ(user.Missed(), "");
  Pump();
  EXPECT_EQ(FocusedId(), kIdJobList);
  EXPECT_EQ(main.List(kIdJobList)->CurrentRow(), 1);
  EXPECT_TRUE(main.List(kIdJobList)->SelectedRows().empty());
}

// A confirmation refused for a field at fault puts the focus there, as on
// Linux: the message names no field.
TEST_F(Win32KeyboardTest, ARefusedConfirmationPutsTheFocusOnTheFieldAtFault) {
  const struct {
    Window window;
    int emptied;  // a box emptied before the confirmation
  } cases[] = {{Window::kDetail, CDlgShousai::kIdJobName}, {Window::kDetail, CDlgShousai::kIdOutputFile},
               {Window::kHukaFile, 1034}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.emptied);
    Show(c.window);
    ::SetWindowTextW(Item(c.emptied), L"");
    ClickButton(Item(kIdConfirm));
    EXPECT_TRUE(dialog_->IsShown());
    EXPECT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(FocusedId(), c.emptied);
    ui_.messages.clear();
    dialog_.reset();
    Pump();
  }
}

// Unticking 付加 while a layout item still takes an additional file's
// column asks before 設定して戻る drops the files, naming how many items;
// No keeps the dialog, as on Linux.
TEST_F(Win32KeyboardTest, DroppingAdditionalFilesThatItemsUseIsAskedFirst) {
  record_.SetOutputItems({test::OutputItem("N", 1, "コード"), test::OutputItem("H1", 2, "単価")});
  Show(Window::kDetail);
  ClickButton(Item(CDlgShousai::kIdAddHukaItems));
  ui_.answers = {MsgResult::kNo};
  ClickButton(Item(kIdConfirm));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text,
            Sjis("レイアウト設定の 1 項目が付加ファイルの項目を使っています。\r\n"
                 "付加ファイルを使わない設定にすると、これらの項目の付加ファイルはなくなります。よろしいですか？"));
  EXPECT_EQ(ui_.messages[0].buttons, MsgButtons::kYesNo);
  EXPECT_TRUE(dialog_->IsShown());
  EXPECT_EQ(FocusedId(), CDlgShousai::kIdAddHukaItems);
  EXPECT_EQ(huka_.size(), 1u);
  ui_.answers = {MsgResult::kYes};
  ClickButton(Item(kIdConfirm));
  EXPECT_FALSE(dialog_->IsShown());
  EXPECT_TRUE(huka_.empty());
}

// The focus events a screen reader is sent: window, object and child.
struct FocusEvent {
  HWND hwnd;
  LONG object;
  LONG child;
};
std::vector<FocusEvent> g_focus_events;
void CALLBACK RecordFocus(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  g_focus_events.push_back({hwnd, object, child});
}

// Tabbing into a list, a screen reader hears its focused row (the object
// with the focus), as on Linux; a list without one is heard as itself.
TEST_F(Win32KeyboardTest, TheFocusedRowIsAnnouncedWhenAListGainsTheFocus) {
  const struct {
    const char* what;
    int current;  // -1: no row focused
  } cases[] = {{"the focused row", 1}, {"no row focused", -1}};
  const HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, &RecordFocus,
                                               ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DialogBase& d = Show(Window::kMain);
    if (c.current >= 0) d.List(kIdJobList)->SetRowStates({false, false, false}, c.current);
    ::SendMessageW(WindowOfDialog(d), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(kIdCancel)), TRUE);
    Pump();
    g_focus_events.clear();
    ::SendMessageW(WindowOfDialog(d), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(kIdJobList)), TRUE);
    Pump();
    EXPECT_EQ(FocusedId(), kIdJobList);
    std::set<LONG> rows_told;  // child ids: row + 1
    for (const FocusEvent& e : g_focus_events) {
      if (e.hwnd == Item(kIdJobList) && e.object == OBJID_CLIENT && e.child > 0) rows_told.insert(e.child);
    }
    EXPECT_EQ(rows_told, c.current >= 0 ? std::set<LONG>{c.current + 1} : std::set<LONG>{});
    dialog_.reset();
    Pump();
  }
  ::UnhookWinEvent(hook);
}

// Controls whose shown texts are alike are told apart by their names, as
// on Linux (tests/dialogs/keyboard_cases.h), read through MSAA; and no two
// controls a user can reach in one window share a name.
TEST_F(Win32KeyboardTest, AlikeControlsHaveNamesAListenerCanTellApart) {
  ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
  for (const test::SpokenNameCase& c : test::SpokenNameCases()) {
    Show(c.window);
    EXPECT_EQ(Utf8(SpokenName(Item(c.id))), c.name) << c.id;
    dialog_.reset();
    Pump();
  }
  for (Window which : {Window::kMain, Window::kDetail, Window::kHukaFile, Window::kLayout, Window::kSort,
                       Window::kAbout}) {
    DialogBase& d = Show(which);
    SCOPED_TRACE(Utf8(WindowText(WindowOfDialog(d))));
    std::set<std::wstring> names;
    for (const ControlSpec& spec : d.Template().controls) {
      if (spec.id == kIdStatic || spec.kind == CtlKind::kProgressBar) continue;
      const std::wstring name = SpokenName(Item(spec.id));
      EXPECT_TRUE(names.insert(name).second) << Utf8(name);
    }
    dialog_.reset();
    Pump();
  }
  ::CoUninitialize();
}

}  // namespace
}  // namespace colvane::win32
