// F1 in every settings window of the Win32 front end opens the guide at that
// window's chapter, as on the Qt front end (tests/dialogs/guide_windows.h).
#include <windows.h>
#include <gtest/gtest.h>

#include "dialogs/win32/win32_front_end.h"
#include "support/test_support.h"
#include "tests/dialogs/guide_windows.h"
#include "tests/win32/win32_test_util.h"
#include "tests/win32/win32_ui.h"
#include "util/guide_file.h"

namespace colvane::win32 {
namespace {

TEST(Win32GuideKey, F1InEverySettingsWindowOpensTheGuideAtItsChapter) {
  Win32FrontEnd::RegisterControlClasses();
  test::TempDir dir;
  dir.Write("guide.ja.html", "<!DOCTYPE html>");
  ScriptedWin32Ui ui;
  ui.SetProgramFolder(dir.Utf8());
  test::GuideWindowJob job;
  job.job_dir = dir.Dir();
  const std::string guide = test::PathUtf8(dir.path() / "guide.ja.html");
  for (const test::GuideWindow& w : test::GuideWindows()) {
    SCOPED_TRACE(w.what);
    ui.opened_urls.clear();
    std::unique_ptr<DialogBase> dialog = w.make(job, ui);
    dialog->Create();
    dialog->Host().Show();
    Pump();
    PostKey(::GetFocus() != nullptr ? ::GetFocus() : WindowOfDialog(*dialog), VK_F1);
    Pump();
    ASSERT_EQ(ui.opened_urls.size(), 1u);
    EXPECT_EQ(ui.opened_urls[0], GuideUrl(guide, w.chapter));
    EXPECT_TRUE(dialog->IsShown());
    dialog.reset();
    Pump();
  }
}

}  // namespace
}  // namespace colvane::win32
