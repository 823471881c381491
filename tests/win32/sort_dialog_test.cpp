// The sort dialog on the Win32 front end, driven by clicks sent as real
// window messages through the cases the Qt front end runs too
// (tests/dialogs/sort_cases.h).
#include <windows.h>
// (after windows.h)
#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>

#include "dialogs/dlg_settei_sort.h"
#include "dialogs/win32/win32_front_end.h"
#include "support/test_support.h"
#include "tests/dialogs/sort_cases.h"
#include "tests/win32/win32_test_util.h"
#include "tests/win32/win32_ui.h"

namespace colvane::win32 {
namespace {

using S = CDlgSetteiSort;

// Fixture for the shared cases: ui_ records every message the dialog would show, and dialog_ is
// reset after each case so that its windows are gone before the next case creates its own.
class Win32SortDialogTest : public ::testing::Test {
 public:
  // Registers the front end's control classes once for the whole suite, before any dialog is
  // created.
  static void SetUpTestSuite() { Win32FrontEnd::RegisterControlClasses(); }

 protected:
  // Finds a control by id in the dialog's current window, so it may be called only while dialog_
  // holds a created dialog.
  HWND Item(int id) const { return ::GetDlgItem(WindowOfDialog(*dialog_), id); }

  ScriptedWin32Ui ui_;
  std::unique_ptr<S> dialog_;
};

TEST_F(Win32SortDialogTest, SharedCasesAsOnEveryFrontEnd) {
  for (const test::SortCase& c : test::SharedSortCases()) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh job holding the stored keys; the copy in before lets a refused
    // confirm show that the job was left untouched.
    CGyoumuData job;
    job.SetOutputItems(test::SortCaseItems());
    test::StoreSortKeys(job, c.stored);
    const CGyoumuData before = job;
    ui_.messages.clear();
    dialog_ = std::make_unique<S>(&job, ui_);
    dialog_->Create();
    dialog_->Host().Show();
    // Handles the messages from Create and Show before the first click, so the clicks reach a
    // dialog that is already on screen.
    Pump();
    for (const test::SortClick& click : c.clicks) {
      switch (click.kind) {
        case test::SortClick::kUseKey: ClickButton(Item(S::KeyId(S::kIdUseKey, click.key))); break;
        case test::SortClick::kRow: ClickRow(Item(S::KeyId(S::kIdKeyList, click.key)), click.row); break;
        case test::SortClick::kAscending: ClickButton(Item(S::KeyId(S::kIdAscending, click.key))); break;
        case test::SortClick::kDescending: ClickButton(Item(S::KeyId(S::kIdDescending, click.key))); break;
      }
    }
    ClickButton(Item(kIdConfirm));
    // A refused confirm shows exactly one error message, keeps the dialog open and moves the focus
    // to the control given by c.focus, or to a child window of that control.
    if (c.refused) {
      ASSERT_EQ(ui_.messages.size(), 1u);
      EXPECT_EQ(ui_.messages[0].text, test::Sjis("入力データに誤りがあります"));
      EXPECT_TRUE(dialog_->IsShown());
      EXPECT_EQ(job, before);
      const HWND focus = ::GetFocus();
      EXPECT_TRUE(focus == Item(c.focus) || ::IsChild(Item(c.focus), focus)) << "focus on " << c.focus;
    } else {
      EXPECT_TRUE(ui_.messages.empty());
      EXPECT_FALSE(dialog_->IsShown());
      EXPECT_EQ(test::SortOf(job), test::SortOf(c.keys));
    }
    // Destroys the dialog, then pumps its closing messages so that none of them reach the next
    // case.
    dialog_.reset();
    Pump();
  }
}

}  // namespace
}  // namespace colvane::win32
