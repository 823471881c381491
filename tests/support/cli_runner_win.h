// Windows only: a command line run exactly as written, for what Windows
// itself makes of it (cmd.exe and batch files, quotes and backslashes).
#pragma once

#include <filesystem>
#include <string>

#include "support/cli_runner.h"

namespace colvane::test {

// Runs `line` in `cwd` as CreateProcessW runs a command line without an
// application name (the program is found by the first word); standard
// input the null device, standard output and error files.
CliResult RunCommandLine(const std::wstring& line, const std::filesystem::path& cwd);

}  // namespace colvane::test
