// New from the main window as a user does it: the job detail dialog, an
// additional file, the layout, the sort keys, confirmation; then the list
// file and the job file checked byte for byte, and the job run. The Windows
// front end's test makes the same job the same way and compares it with the
// same stored expectation (tests/data/new_job/).
#include <QAbstractButton>
#include <QLineEdit>
#include <QtTest/QTest>
#include <filesystem>

#include "dialogs/dlg_settei_huka_file.h"
#include "dialogs/dlg_settei_layout.h"
#include "dialogs/dlg_settei_sort.h"
#include "dialogs/dlg_shousai.h"
#include "dialogs/qt/list_view.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "dialogs/qt/qt_text.h"
#include "main_window_fixture.h"
#include "settei_test_util.h"
#include "support/job_file_bytes.h"
#include "support/stored_path_marks.h"
#include "when_open.h"

namespace colvane::test {
namespace {

using D = CDlgShousai;
using L = CDlgSetteiLayout;
using S = CDlgSetteiSort;

// Inside the main window's fixture, Press and ClickRow name its own helpers.
void Hit(DialogBase& dialog, int id) { test::Press(dialog, id); }
void Pick(ListView* list, int row) { test::ClickRow(list, row); }

class NewJobTest : public MainWindowTest {
 protected:
  NewJobTest() {
    for (const char* input : {"base.csv", "price.csv"}) {
      std::filesystem::copy_file(NewJobFile(input), dir.Path(input));
    }
  }

  static void Type(QLineEdit* box, const std::string& cp932) {
    box->setFocus();
    box->clear();
    TypeText(box, ToQString(cp932));
  }

  // Files in the job folder, as a directory listing (UTF-8 names).
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(NewJobTest, WholeJobDefinedThroughTheDialogsIsStoredAndRuns) {
  Open();
  ui.messages.clear();  // the first start's word about the missing job list
  ui.chosen_files = {dir.File("base.csv"), dir.File("price.csv")};
  WhenOpen<D>(window.get(), [&](D& d) {
    EXPECT_EQ(QtOf(d).windowTitle(), QString::fromUtf8("新規作成"));
    Type(QtOf(d).Edit(D::kIdJobName), Sjis("月次売上"));
    Hit(d, D::kIdBrowseInput);  // base.csv from the chooser
    Type(QtOf(d).Edit(D::kIdOutputFile), dir.File("売上.csv"));
    Hit(d, D::kIdAddHukaItems);

    WhenOpen<CDlgSetteiHukaFile>(&d, [](CDlgSetteiHukaFile& h) {
      Hit(h, 1041);  // price.csv from the chooser
      EXPECT_EQ(QtOf(h).Edit(1039)->text(), QString::fromUtf8("コード"));
      EXPECT_EQ(QtOf(h).Edit(1040)->text(), QString::fromUtf8("コード"));
      Hit(h, kIdConfirm);
    });
    Hit(d, D::kIdHukaNew);

    WhenOpen<L>(&d, [](L& l) {
      Pick(QtOf(l).List(L::kIdBaseList), 1);  // 品名
      Hit(l, L::kIdAddBase);
      Pick(QtOf(l).List(L::kIdHukaList), 1);  // 単価
      Hit(l, L::kIdAddHuka);
      Hit(l, L::kIdSerial);
      Hit(l, L::kIdAddOther);
      Hit(l, kIdConfirm);
    });
    Hit(d, D::kIdLayout);

    WhenOpen<S>(&d, [](S& s) {
      Hit(s, S::kIdUseKey);
      Pick(QtOf(s).List(S::kIdKeyList), 1);  // 単価
      Hit(s, S::kIdDescending);
      Hit(s, kIdConfirm);
    });
    Hit(d, D::kIdSort);

    Hit(d, kIdConfirm);
  });
  Click(kIdNewJob);

  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Rows(), std::vector<std::string>{"月次売上"});
  EXPECT_TRUE(JobList().SelectedRows().empty());
  EXPECT_FALSE(CommandsEnabled());

  const std::string job_path = dir.Dir() + Sjis("月次売上.dats");
  EXPECT_EQ(dir.Read("GyoumumeiList.dat"), JobListBytes({{Sjis("月次売上"), job_path}}));
  JobFileSpec spec;
  spec.input_file = dir.File("base.csv");
  spec.add_huka_items = 1;
  spec.huka_files = {{dir.File("price.csv"), 1, 1, 1}};
  spec.output_file = dir.File("売上.csv");
  spec.sort = 1;
  spec.sort_names[0] = Sjis("単価");
  spec.sort_pos[0] = 1;
  spec.sort_order[0] = 1;
  spec.sort_pos[1] = spec.sort_pos[2] = -1;
  spec.sort_order[1] = spec.sort_order[2] = -1;
  spec.items = {{"N", Sjis("品名"), 2, 0}, {"H1", Sjis("単価"), 2, 0}, {"O", Sjis("連番"), 0, 0}};
  EXPECT_EQ(dir.Read("月次売上.dats"), JobFileBytes(spec));
  // As the Windows application stores it, but for the folder.
  EXPECT_EQ(WithFolderMarked(dir.Read("月次売上.dats"), dir.Dir()), ReadFileBytes(NewJobFile("expected-job.dats")));
  EXPECT_EQ(WithFolderMarked(dir.Read("GyoumumeiList.dat"), dir.Dir()),
            ReadFileBytes(NewJobFile("expected-list.dat")));

  // Run the new job: the key join, the serial numbers in file order, the
  // sort by price as text, descending.
  ClickRow(0);
  Click(kIdRunJob);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(dir.Read("売上.csv"), Sjis("品名,単価,連番\r\n"
                                      "みかん,80,2\r\n"
                                      "ぶどう,300,3\r\n"
                                      "りんご,100,1\r\n"));
  EXPECT_EQ(dir.Read("売上.csv"), ReadFileBytes(NewJobFile("expected-output.csv")));
  EXPECT_FALSE(QtOf(*window).isVisible());
}

TEST_F(NewJobTest, CancelledNewWritesNothing) {
  WriteJobs({"甲"});
  Open();
  const std::vector<std::string> before = Listing();
  const std::string list_before = dir.Read("GyoumumeiList.dat");
  const std::function<void(D&)> ways[] = {
      [](D& d) { Hit(d, kIdCancel); },
      [](D& d) { QTest::keyClick(QtOf(d).Edit(D::kIdJobName), Qt::Key_Escape); },
      // Confirmed layout inside, then the detail dialog cancelled.
      [&](D& d) {
        Type(QtOf(d).Edit(D::kIdJobName), Sjis("乙"));
        Type(QtOf(d).Edit(D::kIdInputFile), dir.File("base.csv"));
        Type(QtOf(d).Edit(D::kIdOutputFile), dir.File("o.csv"));
        QtOf(d).Edit(D::kIdJobName)->setFocus();  // the focus leaves the output box
        WhenOpen<L>(&d, [](L& l) {
          Pick(QtOf(l).List(L::kIdBaseList), 0);
          Hit(l, L::kIdAddBase);
          Hit(l, kIdConfirm);
        });
        Hit(d, D::kIdLayout);
        Hit(d, kIdCancel);
      },
  };
  for (const auto& way : ways) {
    WhenOpen<D>(window.get(), way);
    Click(kIdNewJob);
    EXPECT_EQ(Rows(), std::vector<std::string>{"甲"});
    EXPECT_EQ(Listing(), before);
    EXPECT_EQ(dir.Read("GyoumumeiList.dat"), list_before);
  }
  EXPECT_EQ(window->m_store.m_arrJobList.size(), 1u);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(NewJobTest, NamesThatWouldLeaveTheJobFolderOrTakeAnotherJobsFileAreRefused) {
  WriteJobs({"甲"});
  const std::string job_file_before = dir.Read("甲.dats");
  Open();
  const std::string refused[] = {Sjis("../外"), "a/b", Sjis("表\\x"), "..", Sjis("甲")};
  std::size_t tried = 0;
  WhenOpen<D>(window.get(), [&](D& d) {
    Type(QtOf(d).Edit(D::kIdInputFile), dir.File("base.csv"));
    Type(QtOf(d).Edit(D::kIdOutputFile), dir.File("o.csv"));
    for (const std::string& name : refused) {
      Type(QtOf(d).Edit(D::kIdJobName), name);
      Hit(d, kIdConfirm);
      EXPECT_TRUE(QtOf(d).isVisible()) << name;
      ++tried;
    }
    Type(QtOf(d).Edit(D::kIdJobName), Sjis("表"));
    Hit(d, kIdConfirm);
  });
  Click(kIdNewJob);
  ASSERT_EQ(tried, std::size(refused));
  ASSERT_EQ(ui.messages.size(), std::size(refused));
  for (const auto& m : ui.messages) EXPECT_EQ(m.caption, Sjis("警告"));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"甲", "表"}));
  EXPECT_TRUE(dir.Exists("表.dats"));
  EXPECT_EQ(dir.Read("甲.dats"), job_file_before);
  EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "外.dats"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "a"));
}

}  // namespace
}  // namespace colvane::test
