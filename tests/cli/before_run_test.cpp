// What is said before a run is what the run does. One table of situations of
// a job's inputs and output, each taken through `check`, `run --dry-run`,
// `preview`, the verdict of the window 業務の確認 and `run` itself: all say
// "runs" or all say "stops", and where they stop, all give the run's own
// message.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "check/job_review.h"
#include "check_fixture.h"
#include "support/file_faults.h"

namespace colvane::test {
namespace {

namespace fs = std::filesystem;

using BeforeRunTest = CheckTest;

// One row of the situation table: `name` labels every failure through SCOPED_TRACE, and `make`
// changes a job that can run into the situation.
struct Situation {
  const char* name;
  // Makes the situation from a job that can run; false when this system
  // cannot make it.
  std::function<bool(JobFileSpec&)> make;
  // True when every path must let the job run, meaning exit status 0, no error finding and a
  // review that ends in kDone. False when all must exit 1, the review must end in kFailed, and all
  // must give the same stop message.
  bool runs;
};

// The run's message as the terminal shows it: "処理中断: " and its lines.
std::string StopMessage(const std::string& err) {
  // Drops everything before the marker. Example: "x: 処理中断: A\nB\n" gives "A\nB\n". With no marker
  // the result is empty, and the test fails on that through ASSERT_FALSE instead of comparing two
  // empty texts.
  const std::size_t at = err.find("処理中断: ");
  return at == std::string::npos ? std::string() : err.substr(at + std::string("処理中断: ").size());
}

// A message of several lines as check prints it on the finding's line.
std::string OneLine(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  // Trailing breaks are trimmed first, then each inner break becomes " / ". Example: "A\nB\n"
  // gives "A / B".
  for (std::size_t lf; (lf = text.find('\n')) != std::string::npos;) text.replace(lf, 1, " / ");
  return text;
}

void WaitForEnd(const JobReview& review) {
  // Polls every 5 ms and returns only once the run has left kRunning and findings_ready() is true.
  // There is no timeout, so a review that never finishes hangs the test.
  while (review.run_state() == JobReview::RunState::kRunning || !review.findings_ready()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST_F(BeforeRunTest, CheckDryRunPreviewReviewAndRunAgree) {
  // What keeps a situation in place while the commands run (a held file).
  std::vector<std::shared_ptr<void>> holds;
  // Files the situations point to by name: an empty file, a one-row copy of the sales data for the
  // held-open case, a header-only file, and a folder whose name ends in .csv.
  WriteSjis("空.csv", "");
  WriteSjis("売上の写し.csv", "伝票,商品,数量\r\n1,A1,5\r\n");
  WriteSjis("見出しだけ.csv", "伝票,商品,数量\r\n");
  fs::create_directory(dir_.Path("フォルダ.csv"));
  fs::create_directory(dir_.Path("出力フォルダ"));
  const auto output = [](JobFileSpec& j, std::string_view name) { j.output_file = Sjis(name); };
  // Removes the additional file while GoodJob's second output item still takes from it.
  const auto no_additional_files = [](JobFileSpec& j) {
    j.add_huka_items = 0;
    j.huka_files.clear();
  };
  std::vector<Situation> situations = {
      {"a job that can run", [](JobFileSpec&) { return true; }, true},
      {"no base file",
       [](JobFileSpec& j) { return j.input_file = Sjis("無い.csv"), true; }, false},
      {"a base file that is a folder",
       [](JobFileSpec& j) { return j.input_file = Sjis("フォルダ.csv"), true; }, false},
      {"an empty base file whose first line is the title",
       [](JobFileSpec& j) { return j.input_file = Sjis("空.csv"), true; }, false},
      {"an output folder that is missing",
       [&](JobFileSpec& j) { return output(j, "無い/出力.csv"), true; }, false},
      {"an output that is a folder",
       [&](JobFileSpec& j) { return output(j, "出力フォルダ"), true; }, false},
      {"a read-only output",
       [&](JobFileSpec& j) {
         output(j, "読み取り専用.csv");
         WriteSjis("読み取り専用.csv", "前の出力\r\n");
         // The file stays unwritable as long as a reference is kept in `holds`. When Holds() is
         // false, this system could not make the situation, and it is skipped.
         auto hold = std::make_shared<UnwritableFile>(dir_.Path("読み取り専用.csv"));
         holds.push_back(hold);
         return hold->Holds();
       },
       false},
      {"an output name longer than a folder entry",
       [&](JobFileSpec& j) { return output(j, std::string(300, 'a') + ".csv"), true; },
       false},
      {"an output that is the job list's lock file",
       [&](JobFileSpec& j) { return output(j, "GyoumumeiList.dat.lock"), true; },
       false},
      {"additional files dropped while the layout still takes from one",
       [&](JobFileSpec& j) { return no_additional_files(j), true; }, false},
      {"the same with a base file of no data rows: no row meets the layout",
       [&](JobFileSpec& j) {
         no_additional_files(j);
         return j.input_file = Sjis("見出しだけ.csv"), true;
       },
       true},
      {"no layout (empty lines)",
       [](JobFileSpec& j) {
         // The sort count is cleared along with the items, so no sort key is left naming an output
         // item.
         j.items.clear();
         j.sort = 0;
         return true;
       },
       true},
      {"a key position 0 (the last column)",
       [](JobFileSpec& j) { return j.huka_files[0].base_key = 0, true; }, true},
      {"a base file held by a program that shares it with nobody",
       [&](JobFileSpec& j) {
         j.input_file = Sjis("売上の写し.csv");
         // The file stays held open through every command, because `holds` keeps the holder alive.
         // A false ok() skips the situation.
         auto hold = std::make_shared<HeldOpen>(dir_.Path("売上の写し.csv"));
         holds.push_back(hold);
         return hold->ok();
       },
       false},
      {"an output held by a program that shares it with nobody",
       [&](JobFileSpec& j) {
         output(j, "開いている出力.csv");
         WriteSjis("開いている出力.csv", "前の出力\r\n");
         auto hold = std::make_shared<HeldOpen>(dir_.Path("開いている出力.csv"));
         holds.push_back(hold);
         return hold->ok();
       },
       false},
#ifndef _WIN32
      {"an output that is a FIFO",
       [&](JobFileSpec& j) {
         output(j, "fifo.csv");
         // The FIFO is made in place of the output; if mkfifo fails, the situation is skipped.
         return ::mkfifo(dir_.Path("fifo.csv").c_str(), 0600) == 0;
       },
       false},
      {"an output that is /dev/null",
       [](JobFileSpec& j) { return j.output_file = "/dev/null", true; }, false},
      {"an output link into a missing folder",
       [&](JobFileSpec& j) {
         output(j, "リンク先なし.csv");
         // The link dangles because its target's folder is never made.
         fs::create_symlink(dir_.Path("無いフォルダ") / "出力.csv", dir_.Path("リンク先なし.csv"));
         return true;
       },
       false},
      {"an output link to a file yet to be made (the run makes it)",
       [&](JobFileSpec& j) {
         output(j, "まだ無い先へのリンク.csv");
         fs::create_symlink(Utf8Path("まだ無い.csv"), dir_.Path("まだ無い先へのリンク.csv"));
         return true;
       },
       true},
      {"an output link into a folder that takes no new file",
       [&](JobFileSpec& j) {
         output(j, "読めるだけへのリンク.csv");
         fs::create_directory(dir_.Path("読めるだけ"));
         fs::create_symlink(dir_.Path("読めるだけ") / "出力.csv", dir_.Path("読めるだけへのリンク.csv"));
         // The folder keeps only read and search permission, so no new entry can be made in it.
         fs::permissions(dir_.Path("読めるだけ"), fs::perms::owner_read | fs::perms::owner_exec);
         // This entry holds no object; its deleter gives the owner all rights again when `holds`
         // is destroyed at the end of the test.
         holds.push_back(std::shared_ptr<void>(nullptr, [p = dir_.Path("読めるだけ")](void*) {
           fs::permissions(p, fs::perms::owner_all);
         }));
         return true;
       },
       // Root may make a file anywhere: then the run goes ahead, and so
       // must every answer before it.
       !PermissionsStopThisProcess()},
#endif
  };

  // `jobs[i]` and `made[i]` describe the same situation, matched by index.
  std::vector<std::pair<std::string, JobFileSpec>> jobs;
  std::vector<const Situation*> made;
  for (const Situation& s : situations) {
    JobFileSpec job = GoodJob();
    // The number is the count of jobs already made, so a skipped situation leaves no gap. Example:
    // if the fourth situation is skipped, the fifth still gets 出力3.csv and is named 業務3.
    job.output_file = Sjis("出力" + std::to_string(jobs.size()) + ".csv");
    if (!s.make(job)) continue;
    jobs.emplace_back("業務" + std::to_string(jobs.size()), job);
    made.push_back(&s);
  }
  // All jobs go into one list, written once before any command runs.
  WriteJobs(jobs);

  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const Situation& s = *made[i];
    const std::string& job = jobs[i].first;
    SCOPED_TRACE(s.name);
    const int want_status = s.runs ? 0 : 1;

    // The window's verdict and findings come from the core, as the window
    // shows them.
    CGyoumumeiListData entry;
    // The entry is built as WriteJobs lists the job: its CP932 name and the folder path of
    // "<name>.dats".
    entry.m_szJobName = Sjis(job);
    entry.m_szJobFileName = SjisPath(job + ".dats");
    std::string review_failure;
    std::vector<std::string> review_stops;
    {
      // The review lives only in this block, so it has ended before the commands start.
      JobReview review(dir_.Dir(), entry);
      review.Start();
      WaitForEnd(review);
      EXPECT_EQ(review.run_state(), s.runs ? JobReview::RunState::kDone : JobReview::RunState::kFailed);
      review_failure = cp932::ToUtf8(review.failure());
      for (const CheckFinding& f : review.findings()) {
        // Only error-level findings carry the text the run would stop with.
        if (f.level == CheckFinding::kError) review_stops.push_back(cp932::ToUtf8(f.run_text));
      }
    }

    // The run goes last, so the three commands before it see the folder just as the situation made
    // it.
    const CliResult check = RunCli({"check", "--dir", DirArg(), job});
    const CliResult dry = RunCli({"run", "--dir", DirArg(), job, "--dry-run"});
    const CliResult preview = RunCli({"preview", "--dir", DirArg(), job});
    const CliResult run = RunCli({"run", "--dir", DirArg(), job});
    EXPECT_EQ(check.status, want_status) << check.out << check.err;
    EXPECT_EQ(dry.status, want_status) << dry.err;
    EXPECT_EQ(preview.status, want_status) << preview.err;
    EXPECT_EQ(run.status, want_status) << run.err;
    if (s.runs) {
      EXPECT_TRUE(review_stops.empty());
      EXPECT_EQ(check.out.find(": error: "), std::string::npos) << check.out;
      continue;
    }
    // The run's own message, word for word, from every path.
    const std::string text = StopMessage(run.err);
    ASSERT_FALSE(text.empty()) << run.err;
    EXPECT_EQ(StopMessage(dry.err), text);
    EXPECT_EQ(StopMessage(preview.err), text);
    // The review's failure text lacks the line break that ends the run's message.
    EXPECT_EQ(review_failure + "\n", text);
    ASSERT_FALSE(review_stops.empty());
    EXPECT_EQ(review_stops.front() + "\n", text);
    // check prints the run's message joined onto one line, inside its finding.
    EXPECT_NE(check.out.find("(the run stops with: " + OneLine(text) + ")\n"), std::string::npos)
        << check.out << "\n" << text;
  }
}

}  // namespace
}  // namespace colvane::test
