// Wrong usage, help and version: what a user gets before any job is touched.
#include <gtest/gtest.h>

#include "cli/cli_fixture.h"

namespace colvane::test {
namespace {

using UsageTest = CliTest;

TEST_F(UsageTest, HelpAndVersionSucceedOnStdout) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> shown;  // texts the output must hold
  };
  const Case cases[] = {
      {{"--help"}, {"list", "show", "import", "run", "Exit status", "Job folder", "$XDG_DATA_HOME/colvane"}},
      {{"list", "--help"}, {"Job folder", "GyoumumeiList.dat", "~/.local/share/colvane"}},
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

}  // namespace
}  // namespace colvane::test
