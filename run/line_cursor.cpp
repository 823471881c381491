#include "run/line_cursor.h"

#include <algorithm>
#include <cstring>

#include "run/csv_text.h"

namespace colvane {

bool LineCursor::Next(std::string_view& content, std::string_view& raw) {
  if (rest_.empty()) return false;
  const void* lf = std::memchr(rest_.data(), '\n', rest_.size());
  const std::size_t len =
      lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - rest_.data()) + 1 : rest_.size();
  raw = rest_.substr(0, len);
  content = csv::LineContent(raw);
  rest_.remove_prefix(len);
  return true;
}

std::size_t CountLines(std::string_view bytes) {
  if (bytes.empty()) return 0;
  const auto lfs = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  return lfs + (bytes.back() == '\n' ? 0 : 1);
}

}  // namespace colvane
