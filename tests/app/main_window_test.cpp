// The main window: what it shows for a job list, how its buttons follow the
// selection, the keyboard, the window menu and the About box.
#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QProgressBar>
#include <QtTest/QTest>

#include "app/about_dlg.h"
#include "dialogs/guide_chapters.h"
#include "dialogs/dlg_kakunin.h"
#include "dialogs/qt/dialog_units.h"
#include "dialogs/qt/list_view.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "main_window_fixture.h"
#include "platform/text/cp932.h"
#include "util/guide_file.h"
#include "widget_test_util.h"

namespace colvane::test {
namespace {

TEST_F(MainWindowTest, ShowsOneRowPerJobInListOrder) {
  WriteJobs({"売上集計", "在庫一覧", "売上集計"});
  Open();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"売上集計", "在庫一覧", "売上集計"}));
  EXPECT_TRUE(ui.messages.empty());
  const ListView& list = JobList();
  ASSERT_EQ(list.columnCount(), 1);
  EXPECT_EQ(list.horizontalHeaderItem(0)->text(), QString::fromUtf8("業務名"));
  EXPECT_EQ(list.columnWidth(0), 600);
  EXPECT_EQ(list.selectionMode(), QAbstractItemView::ExtendedSelection);
  EXPECT_TRUE(list.SelectedRows().empty());
  EXPECT_FALSE(CommandsEnabled());
}

// F1 in the main window opens the guide at the main window's chapter.
TEST_F(MainWindowTest, F1OpensTheGuideAtTheMainWindowsChapter) {
  WriteJobs({"売上集計"});
  dir.Write("guide.ja.html", "<!DOCTYPE html>");
  ui.SetProgramFolder(dir.Utf8());
  Open();
  Press(Qt::Key_F1);
  ASSERT_EQ(ui.opened_urls.size(), 1u);
  EXPECT_EQ(ui.opened_urls[0], GuideUrl(PathUtf8(dir.path() / "guide.ja.html"), guide::kMainWindow));
  EXPECT_TRUE(window->IsShown());
}

TEST_F(MainWindowTest, FollowsItsTemplate) {
  WriteJobList({});
  Open();
  EXPECT_EQ(QtOf(*window).windowTitle(), QStringLiteral("Colvane"));
  const BaseUnits& units = QtOf(*window).Units();
  EXPECT_EQ(QtOf(*window).size(), QSize(DluToPixelsX(units, 320), DluToPixelsY(units, 208)));
  struct Button {
    int id;
    const char* text;
    QRect dlu;
  } const buttons[] = {
      {kIdNewJob, "新規作成", QRect(12, 174, 36, 14)}, {kIdChangeJob, "変更", QRect(54, 174, 36, 14)},
      {kIdDeleteJob, "削除", QRect(96, 174, 36, 14)},  {kIdRunJob, "実行", QRect(209, 179, 50, 14)},
      {kIdCancel, "終了", QRect(263, 179, 50, 14)},
  };
  for (const Button& b : buttons) {
    QAbstractButton* button = QtOf(*window).Button(b.id);
    ASSERT_NE(button, nullptr) << b.id;
    EXPECT_EQ(button->text(), QString::fromUtf8(b.text));
    EXPECT_EQ(button->geometry(), DluToPixels(units, b.dlu.x(), b.dlu.y(), b.dlu.width(), b.dlu.height()));
  }
  EXPECT_EQ(JobList().geometry(), DluToPixels(units, 6, 6, 306, 162));
  QProgressBar* bar = QtOf(*window).Progress(kIdProgress);
  EXPECT_EQ(bar->geometry(), DluToPixels(units, 6, 198, 306, 6));
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 99);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(ui.AttachedProgress(), window->Progress(kIdProgress));
  EXPECT_FALSE(QtOf(*window).windowIcon().isNull());
  // The list has the focus at the start.
  EXPECT_EQ(QApplication::focusWidget(), &JobList());
}

TEST_F(MainWindowTest, FirstStartWithoutAListFileReportsOnceAndStartsEmpty) {
  Open();
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(Rows().empty());
  EXPECT_FALSE(CommandsEnabled());
  EXPECT_TRUE(QtOf(*window).isVisible());
  // The reader left an empty list file behind; the next start is quiet.
  EXPECT_TRUE(dir.Exists("GyoumumeiList.dat"));
}

TEST_F(MainWindowTest, ButtonsFollowMouseClicks) {
  WriteJobs({"甲", "乙", "丙"});
  Open();
  ClickRow(1);
  EXPECT_TRUE(CommandsEnabled());
  ClickRow(2, Qt::ControlModifier);
  EXPECT_EQ(JobList().SelectedRows(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(CommandsEnabled());
  ClickBelowRows();  // clears the selection
  EXPECT_TRUE(JobList().SelectedRows().empty());
  EXPECT_FALSE(CommandsEnabled());
}

TEST_F(MainWindowTest, ButtonsFollowTheKeyboardAtOnce) {
  WriteJobs({"甲", "乙", "丙"});
  Open();
  JobList().setFocus();
  // The first key selects a job, and the buttons follow the selection it
  // leaves (they once lagged one key behind).
  Press(Qt::Key_Down);
  EXPECT_FALSE(JobList().SelectedRows().empty());
  EXPECT_TRUE(CommandsEnabled());
  Press(Qt::Key_Down);
  EXPECT_TRUE(CommandsEnabled());
  // A selection taken away, or made by the program, is followed too.
  ClickBelowRows();
  EXPECT_FALSE(CommandsEnabled());
  JobList().SelectRow(0);
  EXPECT_TRUE(CommandsEnabled());
  Press(Qt::Key_Space, Qt::ControlModifier);  // the focused row deselected
  EXPECT_TRUE(JobList().SelectedRows().empty());
  EXPECT_FALSE(CommandsEnabled());
}

TEST_F(MainWindowTest, EnterInTheListMovesTheFocusAndRunsOrClosesNothing) {
  // (Enter on a focused button presses that button: keyboard_access_test.)
  WriteJobs({"甲", "乙"});
  Open();
  ClickRow(0);
  JobList().setFocus();
  Press(Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), QtOf(*window).Control(kIdNewJob));
  JobList().setFocus();
  Press(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(QApplication::focusWidget(), QtOf(*window).Control(kIdNewJob));
  EXPECT_TRUE(QtOf(*window).isVisible());
  EXPECT_FALSE(dir.Exists("job0-out.csv"));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainWindowTest, EscTheExitButtonAndTheCloseBoxEndTheWindow) {
  WriteJobList({});
  const std::function<void()> ways[] = {
      [this] { Press(Qt::Key_Escape); },
      [this] { Click(kIdCancel); },
      [this] { QtOf(*window).close(); },
      [this] { QtOf(*window).WindowMenu()->actions().at(1)->trigger(); },  // 閉じる
  };
  for (const auto& way : ways) {
    Open();
    way();
    EXPECT_FALSE(QtOf(*window).isVisible());
    EXPECT_EQ(QtOf(*window).result(), QDialog::Rejected);
  }
}

TEST_F(MainWindowTest, TheWindowMenuOpensTheAboutBoxUnderASeparator) {
  WriteJobList({});
  Open();
  const QList<QAction*> actions = QtOf(*window).WindowMenu()->actions();
  ASSERT_GE(actions.size(), 2);
  EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
  EXPECT_EQ(actions.back(), QtOf(*window).WindowMenuAction(kIdAbout));
  EXPECT_EQ(actions.back()->text(), QString::fromUtf8("バージョン情報 Colvane(&A)..."));

  QString about_title;
  QString job_folder;
  WhenModalShown(&QtOf(*window), [&](QWidget* modal) {
    about_title = modal->windowTitle();
    auto* host = dynamic_cast<QtDialogHost*>(modal);
    ASSERT_NE(host, nullptr);
    auto* about = dynamic_cast<CAboutDlg*>(&host->Dialog());
    ASSERT_NE(about, nullptr);
    job_folder = QtOf(*about).Edit(kIdAboutJobFolder)->text();
    EXPECT_TRUE(QtOf(*about).Edit(kIdAboutJobFolder)->isReadOnly());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->window(), modal);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  QtOf(*window).WindowMenuAction(kIdAbout)->trigger();  // returns when the box has closed
  EXPECT_EQ(about_title, QString::fromUtf8("バージョン情報 Colvane"));
  // The box names the folder the jobs are read from and saved to.
  EXPECT_EQ(job_folder, QString::fromStdString(dir.path().string() + "/"));
  EXPECT_TRUE(QtOf(*window).isVisible());
}

// 業務の確認 opens on F5 and from the window menu for the job 実行 would run;
// its 実行 runs that job as the main window's 実行 does, 閉じる runs nothing.
TEST_F(MainWindowTest, F5OpensKakuninForTheSelectedJobAndItsRunRunsIt) {
  WriteJobs({"甲", "乙"});
  Open();
  QAction* entry = QtOf(*window).WindowMenuAction(kIdKakunin);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text(), QString::fromUtf8("業務の確認(&K)...\tF5"));

  // Nothing selected: a word on what to do, no window.
  QTest::keyClick(&QtOf(*window), Qt::Key_F5);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, Sjis("確認する業務を一覧で選んでください。"));

  ClickRow(1);
  for (int button : {kIdCancel, kIdKakuninRun}) {
    QString title;
    std::vector<std::string> preview;
    WhenModalShown(&QtOf(*window), [&](QWidget* modal) {
      auto* host = dynamic_cast<QtDialogHost*>(modal);
      ASSERT_NE(host, nullptr);
      auto* kakunin = dynamic_cast<CDlgKakunin*>(&host->Dialog());
      ASSERT_NE(kakunin, nullptr);
      title = modal->windowTitle();
      QElapsedTimer waited;
      waited.start();
      while (!kakunin->Finished() && waited.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      }
      ListView* list = host->List(kIdKakuninPreview);
      for (int r = 0; r < list->GetItemCount(); ++r) preview.push_back(cp932::ToUtf8(list->GetItemText(r, 1)));
      QTest::mouseClick(host->Button(button), Qt::LeftButton);
    });
    // The desktop gives the main window back its activation when a window
    // it opened closes; offscreen nobody does, and F5 is the active window's.
    QApplication::setActiveWindow(&QtOf(*window));
    QTest::keyClick(&QtOf(*window), Qt::Key_F5);  // returns when the window has closed
    EXPECT_EQ(title, QString::fromUtf8("業務の確認 - 乙"));
    EXPECT_EQ(preview, (std::vector<std::string>{"名前", "job1りんご", "みかん"}));
    if (button == kIdCancel) {
      EXPECT_FALSE(dir.Exists("job1-out.csv"));
    }
  }
  EXPECT_EQ(dir.Read("job1-out.csv"), Sjis("名前,コード\r\njob1りんご,001\r\nみかん,002\r\n"));
  EXPECT_FALSE(dir.Exists("job0-out.csv"));
  EXPECT_EQ(ui.messages.size(), 1u);
}

}  // namespace
}  // namespace colvane::test
