// F1 in every window opens the guide at that window's chapter, through the
// browser the toolkit hands a file address to; a guide that is not there
// is told.
#include <QDesktopServices>
#include <QObject>
#include <QShortcut>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "dialogs/qt/qt_dialog_host.h"
#include "dialogs/qt/qt_ui_services.h"
#include "guide_windows.h"
#include "scripted_ui.h"
#include "support/test_support.h"
#include "util/guide_file.h"
#include "widget_test_util.h"

namespace colvane::test {

// The browser stand-in: records what the toolkit would have opened.
class UrlRecorder final : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> urls;

 public slots:
  void Open(const QUrl& url) { urls.push_back(url); }
};

namespace {

TEST(GuideKey, F1InEverySettingsWindowOpensTheGuideAtItsChapter) {
  TempDir dir;
  dir.Write("guide.ja.html", "<!DOCTYPE html>");
  ScriptedUi ui;
  ui.SetProgramFolder(dir.Utf8());
  GuideWindowJob job;
  job.job_dir = dir.Dir();
  const std::string guide = PathUtf8(dir.path() / "guide.ja.html");
  for (const GuideWindow& w : GuideWindows()) {
    SCOPED_TRACE(w.what);
    ui.opened_urls.clear();
    std::unique_ptr<DialogBase> dialog = w.make(job, ui);
    dialog->Create();
    ShowActive(*dialog);
    QTest::keyClick(&QtOf(*dialog), Qt::Key_F1);
    ASSERT_EQ(ui.opened_urls.size(), 1u);
    EXPECT_EQ(ui.opened_urls[0], GuideUrl(guide, w.chapter));
    EXPECT_TRUE(dialog->IsShown()) << "F1 leaves the window as it is";
  }

  // Without the guide beside the program, the user is told so.
  ui.SetProgramFolder(PathUtf8(dir.path() / "nowhere"));
  ui.opened_urls.clear();
  ui.messages.clear();
  std::unique_ptr<DialogBase> dialog = GuideWindows().front().make(job, ui);
  dialog->Create();
  ShowActive(*dialog);
  QTest::keyClick(&QtOf(*dialog), Qt::Key_F1);
  EXPECT_TRUE(ui.opened_urls.empty());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find(Sjis("利用ガイド (guide.ja.html) が見つかりません")), std::string::npos);
}

// What the Qt front end hands on: the guide's file address with the
// chapter, which QDesktopServices gives to the user's browser.
TEST(GuideKey, TheQtFrontEndHandsTheGuidesAddressToTheBrowser) {
  TempDir dir;
  dir.Write("guide.ja.html", "<!DOCTYPE html>");
  QtUiServices services;
  services.SetProgramFolder(dir.Utf8());
  UrlRecorder browser;
  QDesktopServices::setUrlHandler("file", &browser, "Open");
  services.OpenGuide(guide::kSort);
  QDesktopServices::unsetUrlHandler("file");
  ASSERT_EQ(browser.urls.size(), 1u);
  EXPECT_EQ(browser.urls[0].toLocalFile().toStdString(), PathUtf8(dir.path() / "guide.ja.html"));
  EXPECT_EQ(browser.urls[0].fragment().toStdString(), std::string(guide::kSort));
}

// The Qt front end takes a command only on F1 to F12, as the Win32 one
// does (dialogs/function_keys.h): a number outside makes no shortcut,
// where it used to make one for whatever key code F1 plus it gave.
TEST(GuideKey, OnlyF1ToF12TakeACommandOnQt) {
  TempDir dir;
  ScriptedUi ui;
  GuideWindowJob job;
  job.job_dir = dir.Dir();
  std::unique_ptr<DialogBase> dialog = GuideWindows().front().make(job, ui);
  dialog->Create();
  QtDialogHost& host = QtOf(*dialog);
  const auto shortcuts = [&] { return host.findChildren<QShortcut*>().size(); };
  const auto before = shortcuts();
  for (int number : {-1, 0, 13, 24}) {
    host.AddFunctionKey(number, 2001);
    EXPECT_EQ(shortcuts(), before) << "F" << number;
  }
  host.AddFunctionKey(12, 2001);
  ASSERT_EQ(shortcuts(), before + 1);
  EXPECT_EQ(host.findChildren<QShortcut*>().back()->key(), QKeySequence(Qt::Key_F12));
}

}  // namespace
}  // namespace colvane::test

#include "guide_key_test.moc"
