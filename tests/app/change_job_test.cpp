// Change from the main window: the job loaded into the detail dialog, the
// renamed job written under its new name, row by row until one is
// confirmed, and cancel writing nothing.
#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>
#include <filesystem>

#include "dialogs/dlg_settei_layout.h"
#include "dialogs/dlg_shousai.h"
#include "dialogs/qt/list_view.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "dialogs/qt/qt_text.h"
#include "main_window_fixture.h"
#include "settei_test_util.h"
#include "when_open.h"

namespace colvane::test {
namespace {

using D = CDlgShousai;

void Hit(DialogBase& dialog, int id) { test::Press(dialog, id); }

void Rename(D& d, const char* name_utf8) {
  QtOf(d).Edit(D::kIdJobName)->setFocus();
  QtOf(d).Edit(D::kIdJobName)->clear();
  TypeText(QtOf(d).Edit(D::kIdJobName), QString::fromUtf8(name_utf8));
}

TEST_F(MainWindowTest, ChangeThatRenamesWritesTheNewFileAndKeepsTheOld) {
  WriteJobs({"甲", "乙"});
  const std::string old_file = dir.Read("甲.dats");
  Open();
  ClickRow(0);
  WhenOpen<D>(window.get(), [&](D& d) {
    EXPECT_EQ(QtOf(d).windowTitle(), QString::fromUtf8("変更処理"));
    EXPECT_EQ(QtOf(d).Edit(D::kIdJobName)->text(), QString::fromUtf8("甲"));
    EXPECT_EQ(QtOf(d).Edit(D::kIdInputFile)->text(), ToQString(dir.File("job0.csv")));
    EXPECT_EQ(QtOf(d).Edit(D::kIdOutputFile)->text(), ToQString(dir.File("job0-out.csv")));
    Rename(d, "丙");
    Hit(d, kIdConfirm);
  });
  Click(kIdChangeJob);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Rows(), (std::vector<std::string>{"丙", "乙"}));
  EXPECT_EQ(JobListOnDisk(), (std::vector<std::string>{"丙", "乙"}));
  EXPECT_EQ(window->m_store.m_arrJobList[0].m_szJobFileName.str(), dir.Dir() + Sjis("丙.dats"));
  // Nothing but the name changed: the new file holds the same job.
  EXPECT_EQ(dir.Read("丙.dats"), old_file);
  EXPECT_EQ(dir.Read("甲.dats"), old_file);
  EXPECT_TRUE(JobList().SelectedRows().empty());
  EXPECT_FALSE(CommandsEnabled());
  // The focus is back in the list, on the changed job (not on 終了): the
  // window's focus, which it takes again once the closed dialog is gone.
  QWidget* focus = QtOf(*window).focusWidget();
  EXPECT_TRUE(focus == &JobList() || JobList().isAncestorOf(focus));
  EXPECT_EQ(JobList().CurrentRow(), 0);

  // The renamed job runs from its new file.
  ClickRow(0);
  Click(kIdRunJob);
  EXPECT_EQ(dir.Read("job0-out.csv"), Sjis("名前,コード\r\njob0りんご,001\r\nみかん,002\r\n"));
}

TEST_F(MainWindowTest, JobBroughtFromWindowsIsChangedAndRunInItsFolder) {
  // The list names the job file by a Windows path; the job's data paths are
  // relative to its folder, which is not the current folder.
  WriteJobFile("甲", "job0");
  {
    RecordingUi quiet;
    CGyoumuStore store(dir.Dir(), quiet);
    ASSERT_EQ(store.LoadJob(dir.File("甲.dats")), 1);
    store.m_data.m_szInputFile = "job0.csv";
    store.m_data.m_szOutputFile = "job0-out.csv";
    ASSERT_EQ(store.SaveJob(dir.File("甲.dats")), 1);
    CGyoumumeiListData entry;
    entry.m_szJobName = Sjis("甲");
    entry.m_szJobFileName = Sjis("C:\\Program Files\\業務\\甲.dats");
    store.m_arrJobList.push_back(entry);
    ASSERT_EQ(store.WriteJobList(), 1);
  }
  Open();
  ClickRow(0);
  int base_items = -1;
  WhenOpen<D>(window.get(), [&](D& d) {
    EXPECT_EQ(QtOf(d).Edit(D::kIdInputFile)->text(), QString::fromUtf8("job0.csv"));
    WhenOpen<CDlgSetteiLayout>(&d, [&](CDlgSetteiLayout& l) {
      base_items = QtOf(l).List(CDlgSetteiLayout::kIdBaseList)->GetItemCount();
      Hit(l, kIdConfirm);
    });
    Hit(d, D::kIdLayout);
    Hit(d, kIdConfirm);
  });
  Click(kIdChangeJob);
  EXPECT_TRUE(ui.messages.empty()) << ui.messages.size();
  EXPECT_EQ(base_items, 2);  // コード and 名前, read from the job folder
  // Saved where it was found, and the list names that file now.
  EXPECT_EQ(window->m_store.m_arrJobList[0].m_szJobFileName.str(), dir.File("甲.dats"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "C:\\Program Files\\業務\\甲.dats"));

  ClickRow(0);
  Click(kIdRunJob);
  EXPECT_EQ(dir.Read("job0-out.csv"), Sjis("名前,コード\r\njob0りんご,001\r\nみかん,002\r\n"));
}

TEST_F(MainWindowTest, ChangeWithThreeRowsSelectedStopsAfterTheFirstConfirmed) {
  WriteJobs({"甲", "乙", "丙"});
  Open();
  ClickRow(0);
  ClickRow(1, Qt::ControlModifier);
  ClickRow(2, Qt::ControlModifier);
  std::vector<QString> shown;
  WhenOpen<D>(window.get(), [&](D& first) {
    shown.push_back(QtOf(first).Edit(D::kIdJobName)->text());
    WhenOpen<D>(window.get(), [&](D& second) {
      shown.push_back(QtOf(second).Edit(D::kIdJobName)->text());
      QtOf(second).Edit(D::kIdOutputFile)->setText(ToQString(dir.File("changed.csv")));
      Hit(second, kIdConfirm);
    });
    Hit(first, kIdCancel);
  });
  Click(kIdChangeJob);
  EXPECT_EQ(shown, (std::vector<QString>{QString::fromUtf8("甲"), QString::fromUtf8("乙")}));
  RecordingUi quiet;
  CGyoumuStore store(dir.Dir(), quiet);
  ASSERT_EQ(store.LoadJob(dir.Dir() + Sjis("乙.dats")), 1);
  EXPECT_EQ(store.m_data.m_szOutputFile.str(), dir.File("changed.csv"));
  ASSERT_EQ(store.LoadJob(dir.Dir() + Sjis("甲.dats")), 1);
  EXPECT_EQ(store.m_data.m_szOutputFile.str(), dir.File("job0-out.csv"));
}

TEST_F(MainWindowTest, CancelledChangeWritesNothingEvenAfterAConfirmedLayout) {
  WriteJobs({"甲"});
  const std::string list_before = dir.Read("GyoumumeiList.dat");
  const std::string job_before = dir.Read("甲.dats");
  Open();
  ClickRow(0);
  WhenOpen<D>(window.get(), [&](D& d) {
    Rename(d, "別名");
    QtOf(d).Edit(D::kIdInputFile)->setText(ToQString(dir.File("other.csv")));
    WhenOpen<CDlgSetteiLayout>(&d, [](CDlgSetteiLayout& l) {
      Hit(l, CDlgSetteiLayout::kIdSerial);
      Hit(l, CDlgSetteiLayout::kIdAddOther);
      Hit(l, kIdConfirm);
    });
    Hit(d, D::kIdLayout);
    Hit(d, kIdCancel);
  });
  Click(kIdChangeJob);
  EXPECT_EQ(Rows(), std::vector<std::string>{"甲"});
  EXPECT_EQ(dir.Read("GyoumumeiList.dat"), list_before);
  EXPECT_EQ(dir.Read("甲.dats"), job_before);
  EXPECT_FALSE(dir.Exists("別名.dats"));
  // The store keeps the job as loaded: two items, the base file of its own.
  EXPECT_EQ(window->m_store.m_data.m_nOutputItemCount, 2);
  EXPECT_EQ(window->m_store.m_data.m_szInputFile.str(), dir.File("job0.csv"));
}

TEST_F(MainWindowTest, ChangeOfAJobWhoseFileIsGoneNeverShowsAnotherJob) {
  WriteJobs({"甲", "乙"});
  std::filesystem::remove(dir.path() / "乙.dats");
  Open();
  // 甲 is loaded first (and its change cancelled), so the store holds it.
  ClickRow(0);
  WhenOpen<D>(window.get(), [](D& d) { Hit(d, kIdCancel); });
  Click(kIdChangeJob);
  ui.messages.clear();
  ClickRow(1);
  WhenOpen<D>(window.get(), [&](D& d) {
    EXPECT_EQ(QtOf(d).Edit(D::kIdJobName)->text(), QString::fromUtf8("乙"));
    EXPECT_EQ(QtOf(d).Edit(D::kIdInputFile)->text(), "");
    EXPECT_EQ(QtOf(d).Edit(D::kIdOutputFile)->text(), "");
    Hit(d, kIdCancel);
  });
  Click(kIdChangeJob);
  ASSERT_EQ(ui.messages.size(), 1u);  // the reader's own report
  EXPECT_NE(ui.messages[0].text.find(Sjis("データバージョン")), std::string::npos);
}

TEST_F(MainWindowTest, ChangeToTheNameOfAnotherJobIsRefused) {
  WriteJobs({"甲", "乙"});
  const std::string other_before = dir.Read("乙.dats");
  Open();
  ClickRow(0);
  WhenOpen<D>(window.get(), [&](D& d) {
    Rename(d, "乙");
    Hit(d, kIdConfirm);
    EXPECT_TRUE(QtOf(d).isVisible());
    Rename(d, "甲");  // its own name stays allowed
    Hit(d, kIdConfirm);
  });
  Click(kIdChangeJob);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, Sjis("同じ名前の業務がすでにあります。別の業務名を入力してください"));
  EXPECT_EQ(dir.Read("乙.dats"), other_before);
  EXPECT_EQ(JobListOnDisk(), (std::vector<std::string>{"甲", "乙"}));
}

// The window read the list when it opened; another program (an import, a
// second window) changed it since. Change and Delete start from the list on
// disk, so that program's jobs stay listed.
TEST_F(MainWindowTest, ChangeAndDeleteKeepWhatAnotherProgramListedMeanwhile) {
  WriteJobs({"甲", "乙"});
  Open();
  WriteJobFile("外", "other");
  WriteJobList({"甲", "乙", "外"});

  ClickRow(0);
  WhenOpen<D>(window.get(), [&](D& d) {
    Rename(d, "丙");
    Hit(d, kIdConfirm);
  });
  Click(kIdChangeJob);
  EXPECT_EQ(JobListOnDisk(), (std::vector<std::string>{"丙", "乙", "外"}));
  EXPECT_EQ(Rows(), JobListOnDisk());

  WriteJobList({"丙", "乙", "外", "外2"});
  ClickRow(1);
  ui.answers = {MsgResult::kYes};
  Click(kIdDeleteJob);
  EXPECT_EQ(JobListOnDisk(), (std::vector<std::string>{"丙", "外", "外2"}));
  EXPECT_EQ(Rows(), JobListOnDisk());
  EXPECT_EQ(ui.messages.size(), 1u) << "only the question";
}

// The job file is written before the list: a renamed job whose new file
// cannot be written is not listed under that name.
TEST_F(MainWindowTest, ChangeWhoseJobFileCannotBeWrittenLeavesTheList) {
  WriteJobs({"甲"});
  const std::string list_before = dir.Read("GyoumumeiList.dat");
  std::filesystem::create_directory(dir.path() / "丙.dats");
  Open();
  ClickRow(0);
  WhenOpen<D>(window.get(), [&](D& d) {
    Rename(d, "丙");
    Hit(d, kIdConfirm);
  });
  Click(kIdChangeJob);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text.rfind(dir.File("丙.dats") + "Open", 0), 0u);
  EXPECT_EQ(dir.Read("GyoumumeiList.dat"), list_before);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"甲"}));
}

}  // namespace
}  // namespace colvane::test
