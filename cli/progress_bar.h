// The text of the progress line colvane-cli draws on a terminal.
#pragma once

#include <cstdint>
#include <string>

namespace colvane::cli {

// One line without its line end, for example
//   [##########··········]  50%  2/4 rows  0:07
// `done` of `total` rows (clamped to 0..total); `elapsed_seconds` since the
// run began.
std::string FormatProgressLine(std::int64_t done, std::int64_t total, std::int64_t elapsed_seconds);

}  // namespace colvane::cli
