// A run whose output goes to a sink: a preview of its first lines and a dry
// run. The sink sees exactly what the file would get, the file and every
// other file stay as they were, and a run can be stopped.
#include "run/output_sink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "run/run_report.h"
#include "runner_fixture.h"

namespace colvane {
namespace {

using test::Item;

class RunPreviewTest : public test::RunnerTest {
 protected:
  // Every file of the folder: its bytes and when it was last written.
  using Snapshot = std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>>;
  Snapshot Take() const {
    Snapshot files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = test::PathUtf8(e.path().filename());
      files[name] = {dir.Read(name), std::filesystem::last_write_time(e.path())};
    }
    return files;
  }

  // The example's shape: a base file with a title row and two additional
  // files, one with a key on two lines and one key missing in each.
  void SetUpJoinJob() {
    SetUpJob("code,cust,qty\r\nA100,C01,1\r\nZ999,C02,2\r\nB200,C04,3\r\n",
             {Item("N", "code", 1), Item("H1", "name", 2), Item("H2", "cust", 2), Item("O", "s", 0)});
    AddHukaFile("products.csv", "code,name\r\nA100,pen\r\nB200,ink\r\nA100,pencil\r\n");
    AddHukaFile("customers.csv", "id,name\r\nC01,Ann\r\nC02,Bo\r\nC02,Cy\r\n", 1, 2, 1);
  }
};

// A screen whose user presses cancel once the progress passes `at`.
class StoppingUi final : public test::RecordingUi {
 public:
  StoppingUi(std::atomic<bool>& stop, std::int64_t at) : stop_(stop), at_(at) {}
  void SetProgressPos(std::int64_t pos) override {
    if (pos > at_) stop_ = true;
    RecordingUi::SetProgressPos(pos);
  }

 private:
  std::atomic<bool>& stop_;
  std::int64_t at_;
};

std::string FirstLines(const std::string& bytes, std::size_t lines) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < lines && at < bytes.size(); ++i) {
    const std::size_t lf = bytes.find('\n', at);
    at = lf == std::string::npos ? bytes.size() : lf + 1;
  }
  return bytes.substr(0, at);
}

// The report's figures, to compare two runs by.
std::string Figures(const RunReport& r) {
  std::string text = std::to_string(r.base_rows()) + " rows, " + std::to_string(r.output_lines()) +
                     " lines\n";
  for (int j = 0; j < kMaxHukaFiles; ++j) {
    const RunReport::AdditionalFile& f = r.file(j);
    text += std::to_string(j) + (f.indexed ? " indexed " : " not indexed ") +
            std::to_string(f.lines_indexed) + ", dup " + std::to_string(f.duplicate_keys) + "/" +
            std::to_string(f.unused_lines) + ":";
    for (const RunReport::Duplicate& d : f.duplicates) {
      text += " " + d.key + "@";
      for (std::uint64_t line : d.lines) text += std::to_string(line) + ";";
    }
    text += " miss " + std::to_string(f.unmatched_rows) + ":";
    for (const RunReport::Miss& m : f.misses) text += " " + m.key + "@" + std::to_string(m.base_line);
    text += "\n";
  }
  return text;
}

TEST_F(RunPreviewTest, PreviewIsTheStartOfTheRealOutputAndWritesNothing) {
  std::mt19937 rng(20261214);
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Long enough for some outputs to run past the preview.
    SetUpRandomJob(rng, 260);
    dir.Write("out.csv", "the output of an earlier run\r\n");
    RunOptions options;
    options.workers = static_cast<int>(rng() % 4);
    options.block_bytes = 1 + rng() % 64;
    options.block_lines = 1 + rng() % 5;

    const Snapshot before = Take();
    PreviewSink preview(100);
    RunReport seen;
    RunOptions dry = options;
    dry.sink = &preview;
    dry.observer = &seen;
    ui = {};
    ASSERT_TRUE(RunJob(store, ui, dry));
    EXPECT_EQ(Take(), before);

    RunReport done;
    options.observer = &done;
    ASSERT_TRUE(RunJob(store, ui, options));
    const std::string output = Output();
    ASSERT_EQ(preview.bytes(), FirstLines(output, 100));
    EXPECT_EQ(preview.total_lines(), static_cast<std::uint64_t>(std::count(output.begin(), output.end(), '\n')));
    EXPECT_EQ(Figures(seen), Figures(done));
  }
}

TEST_F(RunPreviewTest, DryRunLeavesEveryFileAsItWas) {
  struct Case {
    const char* name;
    bool sort;
    bool output_exists;
    Encoding charset;
  };
  const Case kCases[] = {
      {"plain, output exists", false, true, Encoding::kCp932},
      {"sorted, output exists", true, true, Encoding::kCp932},
      {"plain, no output yet", false, false, Encoding::kCp932},
      {"sorted, UTF-8 with a mark, no output yet", true, false, Encoding::kUtf8},
  };
  SetUpJoinJob();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    store.m_data.m_bSort = c.sort ? 1 : 0;
    store.m_data.m_szSortKeyName1 = "code";
    store.m_data.m_nSortKeyPos1 = 1;
    std::filesystem::remove(dir.Path("out.csv"));
    if (c.output_exists) dir.Write("out.csv", "old\r\n");
    const Snapshot before = Take();
    PreviewSink sink(100);
    RunReport report;
    RunOptions options;
    options.sink = &sink;
    options.observer = &report;
    options.output_encoding = c.charset;
    options.output_bom = c.charset == Encoding::kUtf8;
    ui = {};
    ASSERT_TRUE(RunJob(store, ui, options));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(sink.total_lines(), 4u);
    EXPECT_EQ(report.output_lines(), 4u);
    // The sink has what the file would have, in the file's encoding.
    const std::string bom = c.charset == Encoding::kUtf8 ? "\xEF\xBB\xBF" : "";
    EXPECT_EQ(sink.bytes().substr(0, bom.size() + 4), bom + "code");
  }
}

TEST_F(RunPreviewTest, AStoppedRunEndsQuietlyAndLeavesTheOutput) {
  // Many rows cut into tiny blocks: a stop has a block to stop at.
  std::string base = "code,cust,qty\r\n";
  for (int i = 0; i < 300; ++i) base += "A" + std::to_string(i % 7) + ",C01," + std::to_string(i) + "\r\n";
  SetUpJob(base, {Item("N", "code", 1), Item("H1", "name", 2), Item("N", "qty", 3)});
  AddHukaFile("products.csv", "code,name\r\nA1,pen\r\nA2,ink\r\n");
  for (bool sort : {false, true}) {
    SCOPED_TRACE(sort ? "sorted" : "plain");
    store.m_data.m_bSort = sort ? 1 : 0;
    store.m_data.m_szSortKeyName1 = "code";
    store.m_data.m_nSortKeyPos1 = 1;
    dir.Write("out.csv", "old\r\n");
    const Snapshot before = Take();

    // Stopped before it starts: it reads nothing more than it must.
    std::atomic<bool> stop{true};
    RunOptions options;
    options.workers = 2;
    options.block_bytes = 16;
    options.block_lines = 3;
    options.stop = &stop;
    ui = {};
    EXPECT_FALSE(RunJob(store, ui, options));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Take(), before);

    // Stopped by a preview that has its lines: those lines are the run's.
    stop = false;
    PreviewSink sink(5, [&stop] { stop = true; });
    options.sink = &sink;
    EXPECT_FALSE(RunJob(store, ui, options));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(sink.full());
    EXPECT_LT(sink.total_lines(), 301u);

    // A run to the file stopped half way leaves the old output, and no
    // temporary file beside it.
    StoppingUi stopping(stop, 100);
    stop = false;
    options.sink = nullptr;
    EXPECT_FALSE(RunJob(store, stopping, options));
    EXPECT_TRUE(stopping.messages.empty());
    EXPECT_TRUE(stop);
    EXPECT_EQ(Take(), before);

    const std::string preview = sink.bytes();
    ASSERT_TRUE(RunJob(store, ui, RunOptions{}));
    EXPECT_EQ(FirstLines(Output(), 5), preview);
  }
}

}  // namespace
}  // namespace colvane
