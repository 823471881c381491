// レイアウト設定 on the Win32 front end: the sort keys stay on their items
// through the cases the Qt front end runs too (tests/dialogs/layout_sort_cases.h).
#include <windows.h>
// (after windows.h)
#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>

#include "dialogs/dlg_settei_layout.h"
#include "dialogs/win32/win32_front_end.h"
#include "support/test_support.h"
#include "tests/dialogs/layout_sort_cases.h"
#include "tests/win32/win32_test_util.h"
#include "tests/win32/win32_ui.h"

namespace colvane::win32 {
namespace {

using L = CDlgSetteiLayout;

class Win32LayoutDialogTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() { Win32FrontEnd::RegisterControlClasses(); }

 protected:
  HWND Item(int id) const { return ::GetDlgItem(WindowOfDialog(*dialog_), id); }

  test::TempDir dir_;
  ScriptedWin32Ui ui_;
  std::unique_ptr<L> dialog_;
};

TEST_F(Win32LayoutDialogTest, SortKeysStayOnTheirItemsAsOnEveryFrontEnd) {
  dir_.Write("base.csv", test::kLayoutSortBaseLine);
  for (const test::LayoutSortCase& c : test::LayoutSortCases()) {
    SCOPED_TRACE(c.what);
    CGyoumuData job = test::LayoutSortCaseJob(dir_.File("base.csv"));
    std::vector<CHukaFileData> huka_files;
    ui_.messages.clear();
    dialog_ = std::make_unique<L>(&job, &huka_files, ui_);
    dialog_->Create();
    dialog_->Host().Show();
    Pump();
    // The rows in the layout start selected; taking one out of the
    // selection takes its item out of the layout.
    for (int row : c.rows_taken_out) {
      ListView_SetItemState(Item(L::kIdBaseList), row, 0, LVIS_SELECTED);
      Pump();
    }
    ClickButton(Item(L::kIdAddBase));
    ClickButton(Item(kIdConfirm));
    EXPECT_FALSE(dialog_->IsShown());
    EXPECT_EQ(test::StoredKeysOf(job), test::StoredKeysOf(c));
    if (c.told.empty()) {
      EXPECT_TRUE(ui_.messages.empty());
    } else {
      ASSERT_EQ(ui_.messages.size(), 1u);
      EXPECT_NE(ui_.messages[0].text.find(test::Sjis(c.told)), std::string::npos);
    }
    dialog_.reset();
    Pump();
  }
}

}  // namespace
}  // namespace colvane::win32
