#include "run/input_lines.h"

#include <algorithm>
#include <cstring>

#include "platform/file.h"
#include "run/csv_text.h"

namespace colvane {

bool LineCursor::Next(std::string_view& content) {
  if (rest_.empty()) return false;
  const void* lf = std::memchr(rest_.data(), '\n', rest_.size());
  const std::size_t len =
      lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - rest_.data()) + 1 : rest_.size();
  content = csv::LineContent(rest_.substr(0, len));
  rest_.remove_prefix(len);
  return true;
}

std::size_t CountLines(std::string_view bytes) {
  if (bytes.empty()) return 0;
  const auto lfs = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  return lfs + (bytes.back() == '\n' ? 0 : 1);
}

void InputLines::Release() {
  std::string().swap(bytes);
  std::vector<std::string_view>().swap(lines);
}

int ReadInputLines(std::string_view cp932_path, InputLines& out) {
  out.lines.clear();
  const int cause = ReadWholeFile(cp932_path, out.bytes);
  if (cause != kFileNone) return cause;
  out.lines.reserve(CountLines(out.bytes));
  LineCursor cursor(out.bytes);
  std::string_view content;
  while (cursor.Next(content)) out.lines.push_back(content);
  return kFileNone;
}

}  // namespace colvane
