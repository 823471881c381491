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

// The content of the line of `bytes` that starts at `start`, as LineCursor
// gives it: for the lines found again by where they start.
std::string_view LineContentAt(std::string_view bytes, std::size_t start);

// The number of LF bytes in `bytes`.
std::size_t CountLineFeeds(std::string_view bytes);

// The one rule of how many lines LineCursor gives: one per LF, and one
// more for bytes after the last LF. Counts a file given in consecutive
// pieces (blocks as they are read, or stretches of a file held whole).
class LineCounter {
 public:
  void Add(std::string_view piece) {
    if (piece.empty()) return;
    line_feeds_ += CountLineFeeds(piece);
    last_ = piece.back();
  }
  std::size_t lines() const { return line_feeds_ + (last_ != '\n' ? 1 : 0); }

 private:
  std::size_t line_feeds_ = 0;
  char last_ = '\n';  // an empty file has no line
};

// The number of lines LineCursor gives for `bytes`: for a piece of a file
// that ends after an LF (or at the file's end), the piece's own lines.
std::size_t CountLines(std::string_view bytes);

}  // namespace colvane
