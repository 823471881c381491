// Properties every JSON job file must keep in import's reader, whatever its
// bytes: shared by the fuzz target and by the test that replays the kept
// fuzz corpus.
#pragma once

#include <string>
#include <string_view>

namespace colvane::test {

// Reads `bytes` as import does (cli::JobFromJsonFile) and checks: it either
// gives a job or refuses with a JobJsonError (no other exception); a
// refusal printed as import prints it holds no control character and is
// well-formed UTF-8; a job it gives is written by show --json's writer
// without a refusal and reads back, from UTF-8 and from UTF-16LE and BE
// with their marks, as the same job. Returns "" when all hold, else what
// did not.
std::string CheckJsonJobInput(std::string_view bytes);

}  // namespace colvane::test
