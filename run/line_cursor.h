// Lines of an input CSV file as the runner reads them: the whole file is in
// one buffer, cut into lines through their LF, each line reduced to its
// content. A line of any length stays one line and a NUL byte is data.
#pragma once

#include <cstddef>
#include <string_view>

namespace colvane {

// Walks the lines of a buffer: each line runs through its LF (the last one
// may have none) and is given as its line content.
class LineCursor {
 public:
  explicit LineCursor(std::string_view bytes) : rest_(bytes) {}
  bool Next(std::string_view& content) {
    std::string_view raw;
    return Next(content, raw);
  }
  // `raw` is the whole line through its LF.
  bool Next(std::string_view& content, std::string_view& raw);

 private:
  std::string_view rest_;
};

// The number of LF bytes in `bytes`, eight bytes a step.
std::size_t CountLineFeeds(std::string_view bytes);

// The number of lines LineCursor gives for `bytes`.
std::size_t CountLines(std::string_view bytes);

}  // namespace colvane
