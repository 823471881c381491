// The last phase of a run: the output lines go to the output file, each
// with its CR LF, through a temporary file that replaces the target only
// when every byte is written.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace colvane {

class OutputLines;
class UiPort;

enum class WriteOutcome { kWritten, kOpenFailed, kWriteFailed };

// Writes lines order[0], order[1], ... (all lines in their order when
// `order` is empty) and shows the write phase's progress: range 0 .. count
// - 1, then the line being written. Shows no message.
WriteOutcome WriteOutputFile(std::string_view cp932_path, const OutputLines& lines,
                             const std::vector<std::uint32_t>& order, UiPort& ui);

}  // namespace colvane
