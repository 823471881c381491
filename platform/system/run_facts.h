// What a record of a run says of when and by whom it ran, as this machine
// tells it: the local date and time, and the user and the machine.
#pragma once

#include <cstdint>
#include <string>

namespace colvane {

// Seconds since 1970-01-01 UTC, now.
std::int64_t UnixNow();

// `unix_seconds` in the machine's local time, as a spreadsheet reads a date
// and time: "2026/12/15 15:31:35".
std::string LocalTimeText(std::int64_t unix_seconds);

// "user@machine" in CP932; a name that has no CP932 form, or that the
// system does not tell, is "?".
std::string UserAtMachine();

}  // namespace colvane
