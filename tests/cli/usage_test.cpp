// Wrong usage, help and version: what a user gets before any job is touched.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "platform/system/folders.h"

namespace colvane::test {
namespace {

using UsageTest = CliTest;

TEST_F(UsageTest, HelpAndVersionSucceedOnStdout) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> shown;  // texts the output must hold
  };
  // Each system's own per-user folder, and nothing of the other's.
  const bool windows = folders::Separator() == '\\';
  const std::string user_folder =
      windows ? "%APPDATA%\\colvane" : "$XDG_DATA_HOME/colvane (by default ~/.local/share/colvane)";
  const Case cases[] = {
      {{"--help"}, {"list", "show", "import", "run", "Exit status", "Job folder", user_folder}},
      {{"list", "--help"}, {"Job folder", "GyoumumeiList.dat", user_folder}},
      {{"list", "--help"}, {"--dir", "DIR"}},
      {{"show", "--help"}, {"--dir", "--json", "JOB"}},
      {{"import", "--help"}, {"--dir", "FILE"}},
      {{"run", "--help"}, {"--dir", "--job-file", "JOB"}},
      {{"--version"}, {"colvane-cli " COLVANE_VERSION}},
  };
  for (const Case& c : cases) {
    const CliResult r = RunCli(c.args);
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    EXPECT_EQ(r.status, 0);
    for (const std::string& text : c.shown) EXPECT_NE(r.out.find(text), std::string::npos) << text;
    EXPECT_EQ(r.out.find(windows ? "XDG" : "APPDATA"), std::string::npos) << r.out;
  }
}

TEST_F(UsageTest, WrongUsageExitsWithTwoAndSaysWhy) {
  const std::string dir = DirArg();
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"list", "--frob"},
      {"show", "--dir", dir},                         // JOB missing
      {"import", "--dir", dir},                       // FILE missing
      {"run", "--dir", dir},                          // neither JOB nor --job-file
      {"run", "--dir", dir, "a", "--job-file", "b"},  // both
      {"list", "--dir", dir + "/no-such-folder"},
      {"show", "--dir", dir, "a", "b"},
  };
  for (const auto& args : cases) {
    const CliResult r = RunCli(args);
    SCOPED_TRACE(args.empty() ? "(no arguments)" : args.front() + " ... " + args.back());
    EXPECT_EQ(r.status, 2);
    EXPECT_FALSE(r.err.empty());
    EXPECT_TRUE(r.out.empty());
  }
  // Usage errors touch no job folder.
  EXPECT_TRUE(Snapshot().empty());
}

TEST_F(UsageTest, DirThatTookInAQuoteAndWhatFollowedSaysHowToWriteIt) {
  // What Windows hands over for --dir "<folder>\" ...: the backslash and
  // the quote became one quote, and the next argument joined DIR.
  const std::string dir = DirArg();
  const std::vector<std::vector<std::string>> cases = {
      {"list", "--dir", dir + "\""},
      {"run", "--dir", dir + "\" 月次売上"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.back());
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("holds a quote"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--dir \"" + dir + "\")"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--dir \"" + dir + "\\\\\")"), std::string::npos) << r.err;
  }
  EXPECT_TRUE(Snapshot().empty());
}

}  // namespace
}  // namespace colvane::test
