#include "run/line_cursor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "util/byte_scan.h"
#include "util/csv_text.h"

namespace colvane {

bool LineCursor::Next(std::string_view& content, std::string_view& raw) {
  if (rest_.empty()) return false;
  const char* p = rest_.data();
  const std::size_t size = rest_.size();
  if (p[0] == '"') {  // enclosing quotes may go: the content rule in full
    const void* lf = std::memchr(p, '\n', size);
    const std::size_t len =
        lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - p) + 1 : size;
    raw = rest_.substr(0, len);
    content = csv::LineContent(raw);
  } else {
    // The content of a line that does not start with a quote ends at its
    // first CR (csv::LineContent); one scan finds that CR or the LF.
    std::size_t end = scan::FindEither(p, size, '\r', '\n');
    std::size_t len = end;
    if (end == size) {
      len = size;
    } else if (p[end] == '\n') {
      len = end + 1;
      end = len;  // without a CR, the LF is part of the content
    } else if (end + 1 < size && p[end + 1] == '\n') {
      len = end + 2;
    } else {
      const void* lf = std::memchr(p + end, '\n', size - end);
      len = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - p) + 1 : size;
    }
    raw = rest_.substr(0, len);
    content = rest_.substr(0, end);
  }
  rest_.remove_prefix(raw.size());
  return true;
}

std::string_view LineContentAt(std::string_view bytes, std::size_t start) {
  LineCursor cursor(bytes.substr(start));
  std::string_view content;
  cursor.Next(content);
  return content;
}

std::size_t CountLineFeeds(std::string_view bytes) {
  return scan::Count(bytes.data(), bytes.size(), '\n');
}

std::size_t CountLines(std::string_view bytes) {
  LineCounter counter;
  counter.Add(bytes);
  return counter.lines();
}

}  // namespace colvane
