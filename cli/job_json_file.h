// The bytes of a JSON job file as import takes them: UTF-8 (with or without
// its mark), or UTF-16 marked as such, which is what Windows PowerShell 5.1
// writes for "show --json > job.json". Everything else is refused with a
// reason a person can act on.
#pragma once

#include <string>
#include <string_view>

#include "cli/job_json.h"

namespace colvane::cli {

// The UTF-8 text of a JSON job file's bytes. A UTF-16 mark (LE or BE)
// makes the rest UTF-16; a UTF-32 mark is refused by name (its first two
// bytes are the UTF-16LE mark, so it is looked for first); anything else
// must be UTF-8. Throws JobJsonError, whose message says which line is not
// well-formed and how to save the file so that it is.
std::string JsonTextOfFile(std::string_view bytes);

// The job a JSON job file's bytes describe: JsonTextOfFile, then the parser,
// then JobFromJson. Throws JobJsonError (not valid JSON included) and
// std::bad_alloc. Its messages may quote the file's text: print them
// through Utf8ForTerminal.
JobDocument JobFromJsonFile(std::string_view bytes);

}  // namespace colvane::cli
