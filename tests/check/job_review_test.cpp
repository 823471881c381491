// The work behind 業務の確認 on the example job: the check's findings, the
// preview and the run report, with nothing written.
#include "check/job_review.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "job/store.h"
#include "platform/text/cp932.h"
#include "run/job_runner.h"
#include "support/test_support.h"

namespace colvane {
namespace {

// Each test gets a temporary folder holding a copy of the example job, and the entry of the single
// job its list names, read through a store that is discarded once the entry is copied.
class JobReviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every example file except the .json ones is copied. The overwrite option lets a test call
    // SetUp again in the same folder to put back a file it removed.
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(COLVANE_SOURCE_DIR) / "examples")) {
      if (e.path().extension() != ".json") std::filesystem::copy(e.path(), dir.path() / e.path().filename(),
                                                                    std::filesystem::copy_options::overwrite_existing);
    }
    // The example's output file is removed so that no test starts with it. The last check of the
    // first test compares the preview with the file a real run then writes.
    std::filesystem::remove(dir.Path("売上レポート.csv"));
    CGyoumuStore store(dir.Dir(), ui);
    // ReadJobList reports success as 1, and the example list must hold exactly one job.
    ASSERT_EQ(store.ReadJobList(), 1);
    ASSERT_EQ(store.m_arrJobList.size(), 1u);
    entry = store.m_arrJobList[0];
  }

  // Polls every 5 ms until the run has left kRunning and the findings are ready, so either can be
  // read at its final value afterwards. There is no time limit: a review that never ends hangs the
  // test.
  static void WaitForEnd(const JobReview& review) {
    while (review.run_state() == JobReview::RunState::kRunning || !review.findings_ready()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  // Maps each file name in the folder to its bytes and last write time. A before/after comparison
  // then shows that no file was created, removed or rewritten, even when the rewritten bytes would
  // be the same.
  std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> Files() const {
    std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = test::PathUtf8(e.path().filename());
      files[name] = {dir.Read(name), std::filesystem::last_write_time(e.path())};
    }
    return files;
  }

  test::TempDir dir;
  test::RecordingUi ui;
  CGyoumumeiListData entry;
};

TEST_F(JobReviewTest, ShowsWhatTheExampleJobWouldJoinAndWriteWritingNothing) {
  const auto before = Files();
  JobReview review(dir.Dir(), entry);
  ASSERT_TRUE(review.loaded());
  review.Start();
  WaitForEnd(review);
  EXPECT_EQ(Files(), before);
  // On any other state, the review's failure text is printed with the assertion.
  ASSERT_EQ(review.run_state(), JobReview::RunState::kDone) << review.failure();
  EXPECT_TRUE(review.findings().empty());

  const RunReport& report = review.report();
  EXPECT_EQ(report.base_rows(), 8u);
  const struct {
    std::string duplicate;
    std::vector<std::uint64_t> lines;
    std::string miss;
    std::uint64_t base_line;
  } want[] = {{"A100", {2, 4}, "Z999", 5}, {"C02", {3, 5}, "C04", 6}};
  for (int j = 0; j < 2; ++j) {
    SCOPED_TRACE(j);
    const RunReport::AdditionalFile& f = report.file(j);
    EXPECT_EQ(f.lines_indexed, 4u);
    ASSERT_EQ(f.duplicates.size(), 1u);
    EXPECT_EQ(f.duplicates[0].key, want[j].duplicate);
    EXPECT_EQ(f.duplicates[0].lines, want[j].lines);
    ASSERT_EQ(f.misses.size(), 1u);
    EXPECT_EQ(f.misses[0].key, want[j].miss);
    EXPECT_EQ(f.misses[0].base_line, want[j].base_line);
  }

  // The preview is the output the run then writes.
  CGyoumuStore store(dir.Dir(), ui);
  // A real run through the store writes the output file, so the preview can be compared with it
  // byte for byte.
  ASSERT_EQ(store.LoadJob(store.JobFileOf(entry)), 1);
  ASSERT_TRUE(RunJob(store, ui));
  EXPECT_EQ(review.preview(), dir.Read("売上レポート.csv"));
  EXPECT_EQ(review.output_lines(), 9u);
}

TEST_F(JobReviewTest, AJobThatCannotRunSaysWhyAndCreatesNothing) {
  struct Case {
    const char* name;
    const char* remove;
    const char* failure;  // part of the run's message (UTF-8)
  };
  // Each case removes one file, and expects a fragment of the run's message in the failure.
  const Case kCases[] = {
      {"no base file", "sales.csv", "sales.csv"},
      {"no job file", "月次売上.dats", "業務ファイルが見つかりません:"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Restores the file the previous case removed, because SetUp copies over what is there.
    SetUp();
    std::filesystem::remove(dir.Path(c.remove));
    const auto before = Files();
    JobReview review(dir.Dir(), entry);
    review.Start();
    WaitForEnd(review);
    EXPECT_EQ(review.run_state(), JobReview::RunState::kFailed);
    // The failure text is CP932, so the UTF-8 fragment is converted before the search.
    EXPECT_NE(review.failure().find(test::Sjis(c.failure)), std::string::npos);
    EXPECT_TRUE(review.preview().empty());
    ASSERT_FALSE(review.findings().empty());
    EXPECT_EQ(review.findings()[0].level, CheckFinding::kError);
    EXPECT_EQ(Files(), before);
  }
}

// The product code is column 3 of the sales; a key one column off meets no
// product, and the findings say which pair would, by number and by title.
TEST_F(JobReviewTest, AKeyOneColumnOffGetsTheSuggestionInJapanese) {
  {
    // The store lives only in this block, so the job file is saved before the review reads it.
    // Base key column 2 is the date, one column left of the product code in column 3.
    CGyoumuStore store(dir.Dir(), ui);
    const std::string path = store.JobFileOf(entry);
    ASSERT_EQ(store.LoadJob(path), 1);
    store.m_arrHukaFiles[0].m_nBaseKeyPos = 2;
    ASSERT_EQ(store.SaveJob(path), 1);
  }
  JobReview review(dir.Dir(), entry);
  review.Start();
  WaitForEnd(review);
  // The only finding is the warning. The suggested pair matches 7 of 8 rows, shown as 87.5 %.
  ASSERT_EQ(review.findings().size(), 1u);
  const CheckFinding& f = review.findings()[0];
  EXPECT_EQ(f.level, CheckFinding::kWarning);
  EXPECT_EQ(f.text_ja,
            test::Sjis("付加ファイル1 ") + dir.File("products.csv") +
                test::Sjis("：ベースファイルの 8 行のうち 0 行（0.0 %）しか一致しません。キーは "
                           "ベースファイルの 2 列目「日付」 と付加ファイルの 1 列目「商品コード」 "
                           "です。キーを ベースファイルの 3 列目「商品コード」 と付加ファイルの "
                           "1 列目「商品コード」 にすると 7 行（87.5 %）が一致します。"
                           "付加ファイルの設定でキーの位置を確かめてください。"));
  // The English of check names the columns the same way.
  EXPECT_NE(f.text.find(test::Sjis("baseKeyPos 3 (商品コード) and hukaKeyPos 1 (商品コード) would "
                                   "match 7 (87.5 %)")),
            std::string::npos);
  // The run goes on: every row misses a product.
  EXPECT_EQ(review.report().file(0).unmatched_rows, 8u);
}

// Each finding has its Japanese text, naming the file or the setting and
// what to do.
TEST_F(JobReviewTest, FindingsSayInJapaneseWhatIsWrongAndWhereToMendIt) {
  {
    CGyoumuStore store(dir.Dir(), ui);
    const std::string path = store.JobFileOf(entry);
    ASSERT_EQ(store.LoadJob(path), 1);
    // Four settings are broken, and their findings are expected in this order. Item position 9 is
    // beyond the 7 fields on the first line of sales.csv.
    store.m_arrHukaFiles[1].m_szFileName = "missing.csv";
    store.m_data.m_szOutputFile = "nowhere/out.csv";
    store.m_data.m_arrOutputItems[1].m_nItemPos = 9;
    store.m_data.m_szSortKeyName2 = test::Sjis("数量");
    ASSERT_EQ(store.SaveJob(path), 1);
  }
  JobReview review(dir.Dir(), entry);
  review.Start();
  WaitForEnd(review);
  const std::string want[] = {
      "付加ファイル2 " + cp932::ToUtf8(dir.File("missing.csv")) +
          " が見つかりません。ファイルの場所を確かめるか、業務の設定で選び直してください。",
      "出力ファイルのフォルダー " + cp932::ToUtf8(dir.File("nowhere/")) +
          " がありません。フォルダーを作るか、業務の設定で出力ファイルを指定し直してください。",
      "出力項目 002「伝票番号」の位置 9 は " + cp932::ToUtf8(dir.File("sales.csv")) +
          " の１行目の項目数 7 を超えています。レイアウトの設定で位置を確かめてください。",
      "並び替えキー2「数量」はその位置の出力項目の名前と違います。出力は 出力項目 003「日付」 "
      "で並び替えられます。並び替えの設定を確かめてください。",
  };
  std::vector<std::string> got;
  for (const CheckFinding& f : review.findings()) got.push_back(cp932::ToUtf8(f.text_ja));
  EXPECT_EQ(got, std::vector<std::string>(std::begin(want), std::end(want)));
  // The run still ends as failed because of the missing additional file.
  EXPECT_EQ(review.run_state(), JobReview::RunState::kFailed);
}

}  // namespace
}  // namespace colvane

namespace colvane {
namespace {

// A sorted run goes through phases with ranges of their own (rows, sort,
// write); the window's one bar only moves forward and ends full.
TEST_F(JobReviewTest, ProgressOnlyMovesForwardOverEveryPhaseAndEndsFull) {
  // The data rows after the header's newline are appended 40000 times, so that the run lasts long
  // enough to be sampled many times in each phase.
  std::string sales = dir.Read("sales.csv");
  const std::size_t first_row = sales.find('\n') + 1;
  const std::string rows = sales.substr(first_row);
  for (int i = 0; i < 40000; ++i) sales += rows;
  dir.Write("sales.csv", sales);

  JobReview review(dir.Dir(), entry);
  review.Start();
  std::vector<std::int64_t> seen;
  // The loop samples without sleeping, to see as many positions as it can.
  while (review.run_state() == JobReview::RunState::kRunning || !review.findings_ready()) {
    const JobReview::Progress p = review.progress();
    ASSERT_GT(p.upper, p.lower);
    // Each sample is turned into per mille of the current phase's range; for example, pos 250 in
    // lower 0, upper 1000 gives 250. Only this value must never fall.
    seen.push_back((p.pos - p.lower) * 1000 / (p.upper - p.lower));
  }
  ASSERT_EQ(review.run_state(), JobReview::RunState::kDone);
  const JobReview::Progress end = review.progress();
  // The sample taken after the run is done must be exactly 1000.
  seen.push_back((end.pos - end.lower) * 1000 / (end.upper - end.lower));
  EXPECT_EQ(seen.back(), 1000);
  for (std::size_t i = 1; i < seen.size(); ++i) ASSERT_LE(seen[i - 1], seen[i]) << "at look " << i;
}

// A hint names columns by their titles; a title of megabytes is cut to a
// readable length, and the whole master is looked at in a fixed memory.
TEST_F(JobReviewTest, AKeyHintShowsLongTitlesCutShort) {
  std::string products = dir.Read("products.csv");
  // The first title of products.csv, up to its first comma, becomes 2 << 20 (2,097,152) 'K' bytes.
  products.replace(0, products.find(','), std::string(2 << 20, 'K'));
  dir.Write("products.csv", products);
  {
    CGyoumuStore store(dir.Dir(), ui);
    const std::string path = store.JobFileOf(entry);
    ASSERT_EQ(store.LoadJob(path), 1);
    // The wrong key column again, so that the hint naming that title is produced.
    store.m_arrHukaFiles[0].m_nBaseKeyPos = 2;
    ASSERT_EQ(store.SaveJob(path), 1);
  }
  JobReview review(dir.Dir(), entry);
  review.Start();
  WaitForEnd(review);
  ASSERT_FALSE(review.findings().empty());
  for (const CheckFinding& f : review.findings()) {
    // Every text stays under 1000 bytes despite the 2 MiB title.
    EXPECT_LT(f.text.size(), 1000u);
    EXPECT_LT(f.text_ja.size(), 1000u);
  }
  // The hint is the last finding, and it shows the title cut to kShownNameBytes bytes followed by
  // an ellipsis.
  const CheckFinding& hint = review.findings().back();
  EXPECT_NE(hint.text_ja.find(std::string(kShownNameBytes, 'K') + test::Sjis("…")), std::string::npos);
}

}  // namespace
}  // namespace colvane
