// Runs the built colvane-cli as a user would and collects what it printed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace colvane::test {

struct CliResult {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  // stdout and stderr as text: UTF-8 with LF line ends. A Windows program
  // writes text to a file in the ANSI code page with CR LF; it is read back
  // into this form here.
  std::string out;
  std::string err;
  // The bytes as written: a UTF-8 document such as show --json prints is
  // read here, and so is the exact form of the text.
  std::string raw_out;
  std::string raw_err;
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

// Text as a program of this system writes it to a file, as UTF-8 with LF
// line ends (on Windows, from the ANSI code page with CR LF; elsewhere
// unchanged).
std::string FromSystemText(std::string_view text);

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
