// How a run stops, what it leaves behind, and the limits it no longer has.
#include <gtest/gtest.h>

#include "runner_fixture.h"
#include "support/file_faults.h"

namespace colvane {
namespace {

using test::Item;
using test::Sjis;

class JobRunnerFailureTest : public test::RunnerTest {
 protected:
  static constexpr std::string_view kOldOutput = "old output\r\n";
  void KeepOldOutput() { dir.Write("out.csv", kOldOutput); }
  void ExpectOldOutputUntouched() {
    EXPECT_EQ(Output(), kOldOutput);
    for (const std::string& name : Files()) EXPECT_EQ(name.find(".tmp"), name.npos) << name;
  }
};

TEST_F(JobRunnerFailureTest, ResetJobReportsTheEmptyPath) {
  EXPECT_FALSE(Run());
  ExpectStopped(Sjis("ファイルオープンエラー:"));
  EXPECT_TRUE(Files().empty());
}

TEST_F(JobRunnerFailureTest, FilesThatCannotBeOpenedStopTheRunByName) {
  enum Which { kBase, kHuka, kSixthHuka, kOutput };
  for (Which which : {kBase, kHuka, kSixthHuka, kOutput}) {
    SCOPED_TRACE(static_cast<int>(which));
    ui = {};
    store.m_arrHukaFiles.clear();
    SetUpJob("k\r\n1\r\n", {Item("N", "k", 1), Item("H1", "v", 1)});
    KeepOldOutput();
    const int files = which == kSixthHuka ? 6 : 1;
    for (int j = 0; j < files; ++j) AddHukaFile("h" + std::to_string(j) + ".csv", "k\r\n1\r\n");
    std::string bad;
    if (which == kBase) {
      bad = store.m_data.m_szInputFile.str() + "-missing";
      store.m_data.m_szInputFile = bad;
    } else if (which == kHuka || which == kSixthHuka) {
      bad = dir.File("no-such.csv");
      store.m_arrHukaFiles.back().m_szFileName = bad;
    } else {
      bad = dir.File("no-such-folder/out.csv");
      store.m_data.m_szOutputFile = bad;
    }
    EXPECT_FALSE(Run());
    ExpectStopped(Sjis("ファイルオープンエラー:") + bad);
    ExpectOldOutputUntouched();
  }
}

TEST_F(JobRunnerFailureTest, OutputThatIsAFolderCannotBeOpened) {
  SetUpJob("k\r\n1\r\n", {Item("N", "k", 1)});
  std::filesystem::create_directory(dir.path() / "out.csv");
  EXPECT_FALSE(Run());
  ExpectStopped(Sjis("ファイルオープンエラー:") + dir.File("out.csv"));
}

TEST_F(JobRunnerFailureTest, ReadOnlyOutputIsLeftAsItWas) {
  SetUpJob("k\r\n1\r\n", {Item("N", "k", 1)});
  KeepOldOutput();
  const test::UnwritableFile out(dir.path() / "out.csv");
  if (!out.Holds()) GTEST_SKIP() << "cannot make a file unwritable here";
  EXPECT_FALSE(Run());
  ExpectStopped(Sjis("ファイルオープンエラー:") + dir.File("out.csv"));
  ExpectOldOutputUntouched();
}

TEST_F(JobRunnerFailureTest, FailedWriteLeavesTheOldOutputAndNoTemporaryFile) {
  std::string base = "k\r\n";
  for (int i = 0; i < 5000; ++i) base += "a fairly long value to fill the output " + std::to_string(i) + "\r\n";
  SetUpJob(base, {Item("N", "k", 1)}, 1, 0);
  KeepOldOutput();
  // Files may not grow past 4 KiB while the run writes: the write fails as
  // on a full disk.
  bool ok = true;
  {
    const test::FileSizeLimit limit(4096);
    if (!limit.ok()) GTEST_SKIP() << "no file size limit on this system";
    ok = Run();
  }
  EXPECT_FALSE(ok);
  ExpectStopped(Sjis("ファイル書き込みエラー:") + dir.File("out.csv"));
  ExpectOldOutputUntouched();
}

// Where the layout or the base file would make a run step outside an
// array, the run stops with its own message and writes nothing.
TEST_F(JobRunnerFailureTest, EmptyBaseFileWithTitleRowStops) {
  for (int insert_title : {1, 0}) {
    ui = {};
    SetUpJob("", {Item("N", "a", 1)}, 1, insert_title);
    KeepOldOutput();
    EXPECT_FALSE(Run());
    ExpectStopped(
        Sjis("ベースファイルが空のため、１行目をタイトル行として処理できません:") +
        dir.File("base.csv"));
    ExpectOldOutputUntouched();
  }
}

TEST_F(JobRunnerFailureTest, ItemCountBeyondTheItemsStops) {
  const struct {
    int insert_title;
    std::string base;
  } cases[] = {
      {1, "a\r\n"},        // the title line already steps outside
      {0, "a\r\n1\r\n"},  // the first data row does
  };
  for (const auto& c : cases) {
    ui = {};
    SetUpJob(c.base, {Item("N", "a", 1), Item("N", "b", 2)}, 1, c.insert_title);
    store.m_data.m_nOutputItemCount = 3;
    KeepOldOutput();
    EXPECT_FALSE(Run());
    ExpectStopped(Sjis("出力項目数（3）と出力項目（2 件）が一致しません。レイアウトを設定し直してください。"));
    ExpectOldOutputUntouched();
  }
}

TEST_F(JobRunnerFailureTest, SmallerItemCountUsesTheFirstItemsOnly) {
  SetUpJob("a,b\r\n1,2\r\n", {Item("N", "a", 1), Item("N", "b", 2)}, 1, 1);
  store.m_data.m_nOutputItemCount = 1;
  ASSERT_TRUE(Run());
  EXPECT_EQ(Output(), "a\r\n1\r\n");
}

TEST_F(JobRunnerFailureTest, AdditionalItemOfAMissingFileStops) {
  for (int take_items : {1, 0}) {
    ui = {};
    store.m_arrHukaFiles.clear();
    SetUpJob("a\r\n1\r\n", {Item("N", "a", 1), Item("H2", "x", 1)}, 1, 0);
    AddHukaFile("h1.csv", "a\r\n1\r\n");
    store.m_data.m_bAddHukaItems = take_items;
    KeepOldOutput();
    EXPECT_FALSE(Run());
    ExpectStopped(Sjis("出力項目 002 が使う付加ファイル 2 が設定されていません。"));
    ExpectOldOutputUntouched();
  }
}

// The base file is read beside the additional files; when both and a later
// step would stop the run, the message is still the first step's.
TEST_F(JobRunnerFailureTest, TheFirstOfSeveralFaultsIsTheOneTold) {
  const std::string missing = Sjis("ファイルオープンエラー:");
  const struct {
    const char* what;
    std::string base;
    int insert_title;
    int item_count;  // 0: as the layout has
    std::string told;
  } cases[] = {
      {"empty base before the missing file", "", 0, 0,
       "ベースファイルが空のため、１行目をタイトル行として処理できません:"},
      {"title line before the missing file", "a\r\n1\r\n", 1, 3,
       "出力項目数（3）と出力項目（2 件）が一致しません。レイアウトを設定し直してください。"},
      {"missing file before the layout", "a\r\n1\r\n", 0, 3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui = {};
    store.m_arrHukaFiles.clear();
    SetUpJob(c.base, {Item("N", "a", 1), Item("H1", "x", 1)}, 1, c.insert_title);
    AddHukaFile("h1.csv", "a\r\n1\r\n");
    store.m_arrHukaFiles.back().m_szFileName = dir.File("no-such.csv");
    if (c.item_count > 0) store.m_data.m_nOutputItemCount = c.item_count;
    KeepOldOutput();
    EXPECT_FALSE(Run());
    if (c.told.empty()) {
      ExpectStopped(missing + dir.File("no-such.csv"));
    } else {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].text.substr(0, Sjis(c.told).size()), Sjis(c.told));
    }
    ExpectOldOutputUntouched();
  }
}

TEST_F(JobRunnerFailureTest, LayoutFaultsWithoutDataRowsDoNotStop) {
  // No row ever takes the item apart, so nothing steps outside an array.
  SetUpJob("a\r\n", {Item("H3", "x", 1)}, 1, 1);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Output(), "x\r\n");
}

TEST_F(JobRunnerFailureTest, LongLinesAndNulBytesAreData) {
  const std::string long_value(20000, 'v');
  const std::string nul_value("a\0b", 3);
  SetUpJob("x,y\r\n" + long_value + "," + nul_value + "\r\n", {Item("N", "y", 2), Item("N", "x", 1)},
           1, 0);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Output(), nul_value + "," + long_value + "\r\n");
}

TEST_F(JobRunnerFailureTest, ProgressIsThrottledAndNotLimitedTo16Bits) {
  const int rows = 70000;
  std::string base = "k\r\n";
  for (int i = 0; i < rows; ++i) base += std::to_string(i % 7) + "\r\n";
  SetUpJob(base, {Item("N", "k", 1)}, 1, 1);
  store.m_data.m_bSort = 1;
  store.m_data.m_szSortKeyName1 = "k";
  store.m_data.m_nSortKeyPos1 = 0;
  ASSERT_TRUE(Run());
  // The write phase ran last: range 0 .. lines - 1, ending at the last line.
  EXPECT_EQ(ui.range_lower, 0);
  EXPECT_EQ(ui.range_upper, rows);
  EXPECT_EQ(ui.last_pos, rows);
  EXPECT_LE(ui.progress_calls, 400);
  EXPECT_GE(ui.progress_calls, 6);  // three phases, each a range and a position at least
}

}  // namespace
}  // namespace colvane
