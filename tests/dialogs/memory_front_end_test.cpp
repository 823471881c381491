// The scenario tables the Qt and Win32 front ends run, on the front end
// without a toolkit (memory_host.h): the dialogs' own behaviour under the
// sanitizers and under Wine, where no Qt is.
#include <gtest/gtest.h>

#include "guide_windows.h"
#include "layout_sort_cases.h"
#include "memory_host.h"
#include "sort_cases.h"
#include "support/test_support.h"
#include "util/guide_file.h"

namespace colvane::test {
namespace {

TEST(MemoryFrontEnd, SortDialogCasesAsOnEveryFrontEnd) {
  using S = CDlgSetteiSort;
  for (const SortCase& c : SharedSortCases()) {
    SCOPED_TRACE(c.what);
    CGyoumuData job;
    job.SetOutputItems(SortCaseItems());
    StoreSortKeys(job, c.stored);
    const CGyoumuData before = job;
    MemoryUi ui;
    S dialog(&job, ui);
    dialog.Create();
    dialog.Host().Show();
    MemoryUser user(dialog);
    for (const SortClick& click : c.clicks) {
      switch (click.kind) {
        case SortClick::kUseKey: user.Click(S::KeyId(S::kIdUseKey, click.key)); break;
        case SortClick::kRow: user.ClickRow(S::KeyId(S::kIdKeyList, click.key), click.row); break;
        case SortClick::kAscending: user.Click(S::KeyId(S::kIdAscending, click.key)); break;
        case SortClick::kDescending: user.Click(S::KeyId(S::kIdDescending, click.key)); break;
      }
    }
    user.Click(kIdConfirm);
    if (c.refused) {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].text, Sjis("入力データに誤りがあります"));
      EXPECT_TRUE(dialog.IsShown());
      EXPECT_EQ(job, before);
    } else {
      EXPECT_TRUE(ui.messages.empty());
      EXPECT_FALSE(dialog.IsShown());
      EXPECT_EQ(SortOf(job), SortOf(c.keys));
    }
  }
}

TEST(MemoryFrontEnd, LayoutSortKeysStayOnTheirItemsAsOnEveryFrontEnd) {
  TempDir dir;
  dir.Write("base.csv", kLayoutSortBaseLine);
  for (const LayoutSortCase& c : LayoutSortCases()) {
    SCOPED_TRACE(c.what);
    CGyoumuData job = LayoutSortCaseJob(dir.File("base.csv"));
    std::vector<CHukaFileData> huka_files;
    MemoryUi ui;
    CDlgSetteiLayout dialog(&job, &huka_files, ui);
    dialog.Create();
    dialog.Host().Show();
    // The rows in the layout start selected; taking one out of the
    // selection takes its item out of the layout.
    ListHandle& base = *dialog.List(CDlgSetteiLayout::kIdBaseList);
    std::vector<bool> selected(static_cast<std::size_t>(base.GetItemCount()));
    for (int row : base.SelectedRows()) selected[static_cast<std::size_t>(row)] = true;
    for (int row : c.rows_taken_out) selected[static_cast<std::size_t>(row)] = false;
    base.SetRowStates(selected, base.CurrentRow());
    MemoryUser user(dialog);
    user.Click(CDlgSetteiLayout::kIdAddBase);
    user.Click(kIdConfirm);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(StoredKeysOf(job), StoredKeysOf(c));
    if (c.told.empty()) {
      EXPECT_TRUE(ui.messages.empty());
    } else {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_NE(ui.messages[0].text.find(Sjis(c.told)), std::string::npos);
    }
  }
}

TEST(MemoryFrontEnd, F1InEverySettingsWindowOpensTheGuideAtItsChapter) {
  TempDir dir;
  dir.Write("guide.ja.html", "<!DOCTYPE html>");
  MemoryUi ui;
  ui.SetProgramFolder(dir.Utf8());
  GuideWindowJob job;
  job.job_dir = dir.Dir();
  for (const GuideWindow& w : GuideWindows()) {
    SCOPED_TRACE(w.what);
    ui.opened_urls.clear();
    std::unique_ptr<DialogBase> dialog = w.make(job, ui);
    dialog->Create();
    dialog->Host().Show();
    MemoryUser(*dialog).FunctionKey(1);
    ASSERT_EQ(ui.opened_urls.size(), 1u);
    EXPECT_EQ(ui.opened_urls[0], GuideUrl(PathUtf8(dir.path() / "guide.ja.html"), w.chapter));
  }
}

}  // namespace
}  // namespace colvane::test
