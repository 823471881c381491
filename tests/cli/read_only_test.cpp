// Files the user marked read-only (attrib +r on Windows, no write permission
// for the owner on POSIX) are not replaced by run, import or relocate, and
// keep their mark, even where the folder would let a new file be renamed
// over them and the account (root, an administrator) could write anyway.
#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace colvane::test {
namespace {

namespace fs = std::filesystem;

constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write |
                             fs::perms::others_write;

class ReadOnlyTest : public CliTest {
 protected:
  void SetUp() override {
    fs::create_directory(dir_.Path("データ"));
    WriteSjis("データ/売上.csv", "伝票,数量\r\n1,5\r\n");
    WriteSjis("出力.csv", "前の出力\r\n");
    JobFileSpec job;
    job.input_file = SjisPath("データ/売上.csv");
    job.output_file = Sjis("出力.csv");
    job.items = {{"N", Sjis("伝票"), 1, 0}};
    dir_.Write("月次.dats", JobFileBytes(job));
    WriteList({{"月次", "月次.dats"}});
    dir_.Write("job.json", R"({"name": "月次", "inputFile": "C:\\in.csv", "outputFile": "C:\\out.csv"})");
  }
  void MarkReadOnly(std::string_view name) const {
    fs::permissions(dir_.Path(name), kWrite, fs::perm_options::remove);
  }
  bool MarkedReadOnly(std::string_view name) const {
    return (fs::status(dir_.Path(name)).permissions() & kWrite) == fs::perms::none;
  }
};

TEST_F(ReadOnlyTest, MarkedFileIsRefusedAsAccessDeniedAndKeepsItsBytesAndMark) {
  struct Case {
    const char* marked;
    std::vector<std::string> args;
    std::string told;  // UTF-8, in stderr
  };
  const std::string dir = DirArg();
  const Case cases[] = {
      {"出力.csv", {"run", "--dir", dir, "月次"}, "ファイルオープンエラー:"},
      // Before the imports: the one that fails on the list has rewritten the job.
      {"月次.dats", {"relocate", "--dir", dir, dir_.Utf8("データ"), dir_.Utf8("新データ")},
       ":ファイル アクセス禁止"},
      {"月次.dats", {"import", "--dir", dir, dir_.Utf8("job.json")}, ":ファイル アクセス禁止"},
      {"GyoumumeiList.dat", {"import", "--dir", dir, dir_.Utf8("job.json")},
       ":ファイル アクセス禁止"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.marked) + " " + c.args.front());
    const std::string before = dir_.Read(c.marked);
    MarkReadOnly(c.marked);
    const CliResult r = RunCli(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.marked), std::string::npos) << r.err;
    EXPECT_EQ(dir_.Read(c.marked), before);
    EXPECT_TRUE(MarkedReadOnly(c.marked));
    fs::permissions(dir_.Path(c.marked), fs::perms::owner_write, fs::perm_options::add);
  }
}

TEST_F(ReadOnlyTest, WritableAgainOnceTheMarkIsTaken) {
  MarkReadOnly("出力.csv");
  ASSERT_EQ(RunCli({"run", "--dir", DirArg(), "月次"}).status, 1);
  fs::permissions(dir_.Path("出力.csv"), fs::perms::owner_write, fs::perm_options::add);
  const CliResult r = RunCli({"run", "--dir", DirArg(), "月次"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir_.Read("出力.csv"), Sjis("伝票\r\n1\r\n"));
}

}  // namespace
}  // namespace colvane::test
