// Runs the built colvane-cli as a user would and collects what it printed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace colvane::test {

struct CliResult {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out;  // stdout
  std::string err;  // stderr
};

// Runs colvane-cli with `args` (UTF-8) in the working folder `cwd` (the
// test's own when empty), standard input the null device. Standard output and
// standard error are files: not terminals. `program` is the built
// colvane-cli unless a copy of it is named.
CliResult RunCli(const std::vector<std::string>& args, const std::filesystem::path& cwd = {},
                 const std::filesystem::path& program = {});

// As RunCli, with standard output opened on `stdout_path` (a file or a
// device such as /dev/full); `out` stays empty.
CliResult RunCliWithStdout(const std::vector<std::string>& args, const std::string& stdout_path,
                           const std::filesystem::path& cwd = {},
                           const std::filesystem::path& program = {});

// A device on which every write fails with "no space left", or empty where
// the system has none (Windows).
std::string FullDevice();

// The built colvane-cli.
std::filesystem::path CliProgram();

// Whether RunCliOnTerminal can work here (Windows has no pseudo-terminal a
// test could read a console through).
bool CanRunOnTerminal();

// As RunCli, but standard error is a pseudo-terminal; `err` is what reached it.
CliResult RunCliOnTerminal(const std::vector<std::string>& args,
                           const std::filesystem::path& cwd = {});

}  // namespace colvane::test
