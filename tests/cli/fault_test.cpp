// colvane-cli under what a user's system may do to it: a signal while a file
// is being replaced, a file size limit, memory that runs out. The program
// says what went wrong, the old files stay whole and nothing half-made is
// left beside them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <chrono>
#include <functional>
#include <set>
#include <nlohmann/json.hpp>

#include "cli_fixture.h"
#include "cli_process.h"
#include "platform/files/file.h"
#include "platform/files/stale_temp_files.h"
#include "support/file_faults.h"

namespace colvane::test {
namespace {

using nlohmann::json;

class FaultTest : public CliTest {
 protected:
  // base.csv of `rows` lines of `width` bytes and job.dats, a job that
  // writes out.csv with `items` copies of the line (comma-joined).
  void WriteRunJob(int rows, int width, int items) const {
    std::string base;
    base.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(width + 2));
    for (int i = 0; i < rows; ++i) {
      std::string line = std::to_string(i);
      line.resize(static_cast<std::size_t>(width), 'v');
      base += line + "\r\n";
    }
    dir_.Write("base.csv", base);
    JobFileSpec job;
    job.input_file = SjisPath("base.csv");
    job.output_file = SjisPath("out.csv");
    job.input_title_row = 0;
    job.insert_title_row = 0;
    for (int i = 0; i < items; ++i) job.items.push_back({"N", "v", 1});
    dir_.Write("job.dats", JobFileBytes(job));
  }
  std::vector<std::string> RunArgs() const {
    return {"run", "--dir", DirArg(), "--job-file", (dir_.path() / "job.dats").string()};
  }

  // Imports a job named 大量 of `items` output items.
  std::vector<std::string> ImportArgs(int items) const {
    json job = {{"name", "大量"}, {"inputFile", "base.csv"}, {"outputFile", "out.csv"}};
    json list = json::array();
    for (int i = 0; i < items; ++i) {
      list.push_back({{"kind", "N"}, {"itemName", "項目" + std::to_string(i)}, {"itemPos", 1}});
    }
    job["outputItems"] = std::move(list);
    json_dir_.Write("job.json", job.dump());
    return {"import", "--dir", DirArg(), (json_dir_.path() / "job.json").string()};
  }
  void ImportSmallVersion() const {
    const ProcessResult r = RunCliWith(ImportArgs(2));
    ASSERT_TRUE(r.exited(0)) << r.err;
  }

  TempDir json_dir_;
};

enum class Op { kRun, kImport };

// The program is stopped while its temporary file is there and then sent
// the signal: however far it got, the signal ends it and takes the
// temporary file with it. Larger files are tried when a program finishes
// before the watch sees its file.
TEST_F(FaultTest, SignalWhileAFileIsReplacedLeavesTheOldFileAndNothingElse) {
  const struct {
    int sig;
    const char* name;
  } signals[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
  for (Op op : {Op::kRun, Op::kImport}) {
    for (const auto& s : signals) {
      SCOPED_TRACE(std::string(op == Op::kRun ? "run, " : "import, ") + s.name);
      bool caught = false;
      ProcessResult r;
      std::vector<std::pair<std::string, std::string>> before;
      for (int scale = 1; scale <= 64 && !caught; scale *= 4) {
        std::vector<std::string> args;
        if (op == Op::kRun) {
          WriteRunJob(100000 * scale, 60, 1);
          dir_.Write("out.csv", "old output\r\n");
          args = RunArgs();
        } else {
          ImportSmallVersion();
          args = ImportArgs(50000 * scale);
        }
        before = Snapshot();
        r = RunCliSignalledMidWrite(args, dir_.path(), s.sig, caught);
      }
      ASSERT_TRUE(caught) << "the program always finished before its file was seen";
      EXPECT_TRUE(r.killed_by(s.sig)) << "wait status " << r.wait_status << "\n" << r.err;
      EXPECT_EQ(Snapshot(), before);
      EXPECT_FALSE(HoldsTemporaryFile(dir_.path()));
    }
  }
}

// The temporary files of our naming in a folder.
std::set<std::string> TempFilesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string name = PathUtf8(e.path().filename());
    if (IsOurTempFileName(name)) names.insert(name);
  }
  return names;
}

void Age(const std::filesystem::path& p, std::chrono::hours age) {
  ASSERT_TRUE(MakeOld(p, static_cast<int>(age.count()))) << PathUtf8(p);
}

// kill -9 (a crash, a power cut) gives a writer no chance to remove its
// temporary file. The next run beside that output, or the next change of
// that job folder, removes it; a file another writer is still writing stays,
// however old it looks, and so does a leftover too young to be sure of.
TEST_F(FaultTest, WhatAWriterKilledOutrightLeftIsRemovedByTheNextWriterThere) {
  for (Op op : {Op::kRun, Op::kImport}) {
    SCOPED_TRACE(op == Op::kRun ? "run" : "import");
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
      std::filesystem::remove(e.path());
    }
    bool caught = false;
    std::vector<std::string> args;
    for (int scale = 1; scale <= 64 && !caught; scale *= 4) {
      if (op == Op::kRun) {
        WriteRunJob(100000 * scale, 60, 1);
        args = RunArgs();
      } else {
        WriteRunJob(10, 10, 1);
        args = ImportArgs(50000 * scale);
      }
      const ProcessResult r = RunCliSignalledMidWrite(args, dir_.path(), SIGKILL, caught);
      if (caught) {
        EXPECT_TRUE(r.killed_by(SIGKILL)) << r.wait_status;
      }
    }
    ASSERT_TRUE(caught) << "the program always finished before its file was seen";
    const std::set<std::string> left = TempFilesIn(dir_.path());
    ASSERT_FALSE(left.empty()) << "a killed writer leaves its file";
    for (const std::string& name : left) Age(dir_.path() / name, std::chrono::hours(2));

    // Another writer at work in the same folder.
    HolderProcess live([&] {
      // Open until the process is killed: never destroyed.
      auto* kept = new AtomicFileWriter;
      return kept->Open(SjisPath("live.csv")) == kFileNone && kept->Write("x") == kFileNone &&
             kept->Flush() == kFileNone;
    });
    ASSERT_TRUE(live.ok());
    std::set<std::string> live_files = TempFilesIn(dir_.path());
    for (const std::string& name : left) live_files.erase(name);
    ASSERT_EQ(live_files.size(), 1u);
    Age(dir_.path() / *live_files.begin(), std::chrono::hours(2));
    // A copy made just now: young, as a writer's file about to be held is.
    std::set<std::string> expected = live_files;
    if (op == Op::kRun) {
      std::filesystem::copy_file(dir_.path() / *left.begin(), dir_.path() / "colvane-y0ung0.tmp");
      expected.insert("colvane-y0ung0.tmp");
    }

    const ProcessResult r = RunCliWith(op == Op::kRun ? RunArgs() : ImportArgs(2));
    EXPECT_TRUE(r.exited(0)) << r.err;
    EXPECT_EQ(TempFilesIn(dir_.path()), expected);

    // Once that writer is gone too, its file goes with the next change.
    live.Kill();
    if (op == Op::kImport) {
      const ProcessResult again = RunCliWith(ImportArgs(3));
      EXPECT_TRUE(again.exited(0)) << again.err;
      EXPECT_TRUE(TempFilesIn(dir_.path()).empty());
    }
  }
}

// Started with SIGHUP ignored (nohup), the program goes on through a
// hang-up and finishes its file.
TEST_F(FaultTest, IgnoredHangUpStaysIgnored) {
  bool caught = false;
  ProcessResult r;
  for (int scale = 1; scale <= 64 && !caught; scale *= 4) {
    WriteRunJob(100000 * scale, 60, 1);
    ProcessSetup setup;
    setup.ignore_hangup = true;
    r = RunCliSignalledMidWrite(RunArgs(), dir_.path(), SIGHUP, caught, setup);
  }
  ASSERT_TRUE(caught);
  EXPECT_TRUE(r.exited(0)) << r.err;
  EXPECT_EQ(dir_.Read("out.csv"), dir_.Read("base.csv"));
  EXPECT_FALSE(HoldsTemporaryFile(dir_.path()));
}

// ulimit -f: the write fails as on a full disk, and the program says so.
TEST_F(FaultTest, FileSizeLimitIsAWriteErrorWithItsMessage) {
  ProcessSetup setup;
  setup.file_size_limit = 64 * 1024;
  const std::string out_path = (dir_.path() / "out.csv").string();
  const std::string job_file = (dir_.path() / "大量.dats").string();
  const struct {
    Op op;
    std::string message;  // a part of what stderr must say
  } cases[] = {
      {Op::kRun, "処理中断: ファイル書き込みエラー:" + out_path + "\n"},
      {Op::kImport, ":ディスク フル\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op == Op::kRun ? "run" : "import");
    std::vector<std::string> args;
    if (c.op == Op::kRun) {
      WriteRunJob(20000, 60, 1);
      dir_.Write("out.csv", "old output\r\n");
      args = RunArgs();
    } else {
      ImportSmallVersion();
      args = ImportArgs(20000);
    }
    const auto before = Snapshot();
    const ProcessResult r = RunCliWith(args, setup);
    EXPECT_TRUE(r.exited(1)) << "wait status " << r.wait_status;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    if (c.op == Op::kImport) {
      EXPECT_NE(r.err.find(job_file), std::string::npos) << r.err;
    }
    EXPECT_EQ(Snapshot(), before);
  }
}

// ulimit -f between the size of the output and the size of the run history:
// the output is written; the history, which would grow past the limit, is a
// warning, and its earlier rows stay as they were. The exit status is 0.
TEST_F(FaultTest, AFullDiskForTheHistoryIsAWarningAndTheRunStands) {
  WriteRunJob(10, 10, 1);
  // A long history: earlier runs' rows, past the limit already.
  std::string history = Sjis("日時,結果\r\n");
  while (history.size() < 80 * 1024) history += "2026/11/01 09:00:00,old row\r\n";
  dir_.Write("実行履歴.csv", history);
  ProcessSetup setup;
  setup.file_size_limit = 64 * 1024;
  const ProcessResult r = RunCliWith(RunArgs(), setup);
  EXPECT_TRUE(r.exited(0)) << "wait status " << r.wait_status << "\n" << r.err;
  EXPECT_NE(r.err.find("warning: the run history could not be written: 実行履歴に書き込めませんでした: "),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find(":ディスク フル"), std::string::npos) << r.err;
  EXPECT_EQ(dir_.Read("実行履歴.csv"), history);
  EXPECT_EQ(dir_.Read("out.csv").substr(0, 12), "0vvvvvvvvv\r\n");
  EXPECT_FALSE(HoldsTemporaryFile(dir_.path()));
}

// ulimit -f between the size of the job file and the size of the list: the
// job file could be written, the list cannot. Both are written whole beside
// their targets before either is replaced, so the folder stays as it was:
// the old job file (or none, for a new job) and the old list.
TEST_F(FaultTest, AListThatCannotBeWrittenLeavesTheJobFileAsItWas) {
  ProcessSetup setup;
  setup.file_size_limit = 64 * 1024;
  for (const bool replaced : {true, false}) {
    SCOPED_TRACE(replaced ? "a listed job replaced" : "a new job");
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
      std::filesystem::remove(e.path());
    }
    std::vector<std::pair<std::string, std::string>> list;
    if (replaced) {
      ImportSmallVersion();
      list.emplace_back("大量", "大量.dats");
    }
    // Enough jobs that the list passes the limit.
    for (int i = 0; i < 2000; ++i) {
      list.emplace_back("予備の業務" + std::to_string(i), "予備の業務" + std::to_string(i) + ".dats");
    }
    WriteList(list);
    dir_.Write("GyoumumeiList.dat.lock", "");  // left by an earlier change
    const auto before = Snapshot();
    const ProcessResult r = RunCliWith(ImportArgs(3), setup);
    EXPECT_TRUE(r.exited(1)) << "wait status " << r.wait_status << "\n" << r.err;
    EXPECT_EQ(r.err.rfind("Colvane: " + (dir_.path() / "GyoumumeiList.dat").string(), 0), 0u)
        << r.err;
    EXPECT_NE(r.err.find(":ディスク フル\n"), std::string::npos) << r.err;
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(HoldsTemporaryFile(dir_.path()));
  }
}

// ulimit -v with a base file of 2 GB without a line break: check reads its
// first line only up to a bound and says so; the other jobs are checked and
// the summary printed.
TEST_F(FaultTest, CheckReadsAFirstLineOnlyUpToItsBound) {
  ProcessSetup setup;
  setup.address_space_limit = rlim_t{1} << 30;
  const int fd = ::open((dir_.path() / "huge.csv").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, off_t{2} << 30), 0);
  ::close(fd);
  dir_.Write("base.csv", "k,v\r\n1,a\r\n");
  const auto job_over = [this](const char* base) {
    JobFileSpec job;
    job.input_file = SjisPath(base);
    job.output_file = SjisPath("out.csv");
    job.items = {{"N", "v", 2}};
    return JobFileBytes(job);
  };
  dir_.Write("huge.dats", job_over("huge.csv"));
  dir_.Write("small.dats", job_over("base.csv"));
  WriteList({{"huge", "huge.dats"}, {"small", "small.dats"}});
  const ProcessResult r = RunCliWith({"check", "--dir", DirArg()}, setup);
  EXPECT_TRUE(r.exited(0)) << "wait status " << r.wait_status << "\n" << r.err;
  EXPECT_NE(r.out.find("huge: warning: " + (dir_.path() / "huge.csv").string() +
                       ": no line break in its first 1 MiB"),
            std::string::npos)
      << r.out << r.err;
  EXPECT_NE(r.out.find("2 jobs checked: 0 errors, 1 warning\n"), std::string::npos) << r.out;
}

// ulimit -v with a stored file or a JSON file of 2 GB: the message names
// the file and what happened, in the tool's usual form.
TEST_F(FaultTest, AStoredFileTooLargeForTheMemoryIsNamed) {
  ProcessSetup setup;
  setup.address_space_limit = rlim_t{1} << 30;
  const auto sparse = [](const std::filesystem::path& p) {
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{2} << 30), 0);
    ::close(fd);
  };
  const std::string list = (dir_.path() / "GyoumumeiList.dat").string();
  const std::string job = (dir_.path() / "j.dats").string();
  const std::string json_file = (json_dir_.path() / "big.json").string();
  const struct {
    const char* what;
    std::function<void()> prepare;
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {"job list", [&] { sparse(list); }, {"list", "--dir", DirArg()},
       "ファイルが大きすぎるか、メモリが不足したため、読み込めません:" + list + "\n"},
      {"job file",
       [&] {
         WriteList({{"j", "j.dats"}});
         sparse(job);
       },
       {"show", "--dir", DirArg(), "j"},
       "ファイルが大きすぎるか、メモリが不足したため、読み込めません:" + job + "\n"},
      {"JSON file", [&] { sparse(json_file); }, {"import", "--dir", DirArg(), json_file},
       json_file + ": too large to be read, or memory ran out; nothing was changed\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
      std::filesystem::remove(e.path());
    }
    c.prepare();
    const ProcessResult r = RunCliWith(c.args, setup);
    EXPECT_TRUE(r.exited(1)) << "wait status " << r.wait_status << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("bad_alloc"), std::string::npos) << r.err;
  }
}

// ulimit -v: memory runs out while an input is read whole. The program
// names the file and writes nothing.
TEST_F(FaultTest, OutOfMemoryNamesWhatWasBeingReadAndWritesNothing) {
  ProcessSetup setup;
  setup.address_space_limit = rlim_t{1} << 30;
  // 2 GiB of holes, one line without an end: more than the limit allows.
  const auto sparse = [this](const char* name) {
    const int fd = ::open((dir_.path() / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{2} << 30), 0);
    ::close(fd);
  };
  const auto job_with = [this](bool sorted, bool huka) {
    JobFileSpec job;
    job.input_file = SjisPath("base.csv");
    job.output_file = SjisPath("out.csv");
    job.items = {{"N", "v", 1}};
    if (sorted) {
      job.sort = 1;
      job.sort_names[0] = "v";
      job.sort_pos[0] = 0;
    }
    if (huka) {
      job.add_huka_items = 1;
      job.huka_files.push_back({SjisPath("huka.csv")});
      job.items.push_back({"H1", "w", 2});
    }
    dir_.Write("job.dats", JobFileBytes(job));
  };
  const std::string base = (dir_.path() / "base.csv").string();
  const std::string huka = (dir_.path() / "huka.csv").string();
  const struct {
    const char* name;
    std::function<void()> prepare;
    std::string file;  // named by the message; empty: the run fits the limit
  } cases[] = {
      {"a small job fits", [this] { WriteRunJob(100, 20, 3); }, ""},
      // (A run that keeps its order streams the base file and holds no
      // line longer than it takes to write it: it needs no more memory.)
      {"base file larger than the memory, held whole to be sorted",
       [&] {
         job_with(true, false);
         sparse("base.csv");
       },
       base},
      {"additional file larger than the memory",
       [&] {
         dir_.Write("base.csv", "k\r\n1\r\n");
         job_with(false, true);
         sparse("huka.csv");
       },
       huka},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
      std::filesystem::remove(e.path());
    }
    c.prepare();
    const ProcessResult r = RunCliWith(RunArgs(), setup);
    if (c.file.empty()) {
      EXPECT_TRUE(r.exited(0)) << r.err;
      EXPECT_TRUE(dir_.Exists("out.csv"));
      continue;
    }
    EXPECT_TRUE(r.exited(1)) << "wait status " << r.wait_status << "\n" << r.err;
    EXPECT_EQ(r.err, "処理中断: メモリが不足したため、処理を中断しました:" + c.file + "\n");
    EXPECT_FALSE(dir_.Exists("out.csv"));
    EXPECT_FALSE(HoldsTemporaryFile(dir_.path()));
  }
}

// Standard output closed by the shell (>&-): the program's own closing of it
// fails after the change is made. The change stands, so it is a warning and
// exit status 0 (1 would send a script to do it again).
TEST_F(FaultTest, StandardOutputThatCannotBeClosedAfterTheChangeIsAWarning) {
  WriteRunJob(3, 8, 1);
  ProcessSetup closed;
  closed.stdout_closed = true;
  for (Op op : {Op::kRun, Op::kImport}) {
    SCOPED_TRACE(op == Op::kRun ? "run" : "import");
    const ProcessResult r = RunCliWith(op == Op::kRun ? RunArgs() : ImportArgs(2), closed);
    EXPECT_TRUE(r.exited(0)) << r.err;
    EXPECT_NE(r.err.find("warning: cannot write standard output"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the change was made all the same"), std::string::npos) << r.err;
  }
  EXPECT_EQ(dir_.Read("out.csv"), "0vvvvvvv\r\n1vvvvvvv\r\n2vvvvvvv\r\n");
  EXPECT_NE(RunCliWith({"list", "--dir", DirArg()}).out.find("大量"), std::string::npos);
}

// Standard output closed by the shell (>&-) is no number for a file: the
// output's temporary file would take it, and the report meant for standard
// output (and whatever else is printed there) would end up in the output.
TEST_F(FaultTest, AClosedStandardOutputLendsItsNumberToNoFile) {
  WriteRunJob(3, 8, 1);
  const std::string want = "0vvvvvvv\r\n1vvvvvvv\r\n2vvvvvvv\r\n";
  ProcessSetup closed;
  closed.stdout_closed = true;
  const struct {
    const char* what;
    std::vector<std::string> options;
  } cases[] = {
      {"the JSON report to standard output", {"--report-json", "-"}},
      {"the text report", {"--report"}},
      {"both", {"--report", "--report-json", "-"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir_.path() / "out.csv");
    std::vector<std::string> args = RunArgs();
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProcessResult r = RunCliWith(args, closed);
    EXPECT_TRUE(r.exited(0)) << r.err;
    EXPECT_EQ(dir_.Read("out.csv"), want);
    EXPECT_FALSE(HoldsTemporaryFile(dir_.path()));
  }
}

}  // namespace
}  // namespace colvane::test
