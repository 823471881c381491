// The job list's lock file is no file a run may write: written over as a
// report or an output, it would be a new file that nobody holds, and the
// next change of the list would go ahead while another program is still in
// the middle of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "cli_fixture.h"
#include "cli_process.h"
#include "platform/files/file.h"
#include "platform/system/file_lock.h"

namespace colvane::test {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

class LockFileTest : public CliTest {
 protected:
  void SetUp() override {
    std::filesystem::copy(std::filesystem::path(COLVANE_SOURCE_DIR) / "examples",
                          dir_.path() / "examples");
    std::filesystem::remove(dir_.path() / "examples" / "売上レポート.csv");
  }
  std::string Lock() const { return (dir_.path() / "examples" / "GyoumumeiList.dat.lock").string(); }
  // Every file of the example folder with its bytes, but the run history
  // and its lock, where every run, stopped or not, leaves its row on purpose.
  std::vector<std::pair<std::string, std::string>> Files() const {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path() / "examples")) {
      const std::string name = PathUtf8(e.path().filename());
      if (name == "実行履歴.csv" || name == "実行履歴.csv.lock") continue;
      files.emplace_back(name, e.is_regular_file() ? dir_.Read("examples/" + name) : "<other>");
    }
    std::sort(files.begin(), files.end());
    return files;
  }
  ino_t LockInode() const {
    struct stat st {};
    return ::stat(Lock().c_str(), &st) == 0 ? st.st_ino : 0;
  }
  CliResult Import(const json& job) const {
    json_dir_.Write("job.json", job.dump());
    return RunCli({"import", "--dir", "examples", json_dir_.Utf8("job.json")}, dir_.path());
  }

  TempDir json_dir_;
};

TEST_F(LockFileTest, NeitherReportNorOutputWritesOverTheListsLockWhileItIsHeld) {
  // The example job, once more, with the lock file for its output.
  const CliResult shown = RunCli({"show", "--dir", "examples", "--json", "月次売上"}, dir_.path());
  ASSERT_EQ(shown.status, 0) << shown.err;
  json job = json::parse(shown.raw_out);
  job["name"] = "ロックへ出力";
  job["outputFile"] = "GyoumumeiList.dat.lock";
  ASSERT_EQ(Import(job).status, 0);  // the lock file is made by this change

  HolderProcess other([&] {
    // Open until the process is killed: never destroyed.
    auto* lock = new FileLock;
    return lock->Lock(SjisPath("examples/GyoumumeiList.dat.lock"), 0ms) == kFileNone;
  });
  ASSERT_TRUE(other.ok());
  const ino_t held_inode = LockInode();
  ASSERT_NE(held_inode, 0u);
  const auto before = Files();

  const struct {
    const char* what;
    std::vector<std::string> args;
  } cases[] = {
      {"the report",
       {"run", "--dir", "examples", "月次売上", "--report-json", "examples/GyoumumeiList.dat.lock"}},
      {"the report, named from another folder",
       {"run", "--dir", "examples", "月次売上", "--report-json",
        "examples/../examples/GyoumumeiList.dat.lock"}},
      {"the output", {"run", "--dir", "examples", "ロックへ出力"}},
      {"the output, with a report", {"run", "--dir", "examples", "ロックへ出力", "--report-json", "-"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CliResult r = RunCli(c.args, dir_.path());
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("業務名リストのロックファイルと同じファイルのため"), std::string::npos)
        << r.err;
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(LockInode(), held_inode);
  }

  // The lock is still the one the other program holds: a change waits for
  // it and, held the whole wait, writes nothing.
  job["name"] = "待つ業務";
  job["outputFile"] = "待つ.csv";
  const CliResult waited = Import(job);
  EXPECT_EQ(waited.status, 1) << waited.err;
  EXPECT_NE(waited.err.find("ロック済み領域のロック要求"), std::string::npos) << waited.err;
  EXPECT_EQ(Files(), before);

  other.Kill();
  EXPECT_EQ(Import(job).status, 0);
}

}  // namespace
}  // namespace colvane::test
