#include "run/output_sink.h"

#include <algorithm>
#include <cstring>

#include "run/line_cursor.h"

namespace colvane {

PreviewSink::PreviewSink(std::size_t max_lines, std::function<void()> on_full)
    : max_lines_(max_lines), on_full_(std::move(on_full)) {}

void PreviewSink::Take(std::string_view lines) {
  total_lines_ += CountLineFeeds(lines);
  if (kept_lines_ == max_lines_) return;
  // A line ends at its LF: a lone CR inside an item is part of the line,
  // as it is in the file.
  std::size_t at = 0;
  while (kept_lines_ < max_lines_ && at < lines.size()) {
    const void* lf = std::memchr(lines.data() + at, '\n', lines.size() - at);
    const std::size_t end =
        lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - lines.data()) + 1
           : lines.size();
    bytes_.append(lines.substr(at, end - at));
    at = end;
    ++kept_lines_;
  }
  if (kept_lines_ == max_lines_ && on_full_) on_full_();
}

}  // namespace colvane
