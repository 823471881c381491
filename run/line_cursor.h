// Input CSV files as the runner reads them: the whole file in one buffer,
// cut into lines through their LF, each line reduced to its content. A line
// of any length stays one line and a NUL byte is data.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace colvane {

// Walks the lines of a buffer: each line runs through its LF (the last one
// may have none) and is given as its line content.
class LineCursor {
 public:
  explicit LineCursor(std::string_view bytes) : rest_(bytes) {}
  bool Next(std::string_view& content);

 private:
  std::string_view rest_;
};

// The number of lines LineCursor gives for `bytes`.
std::size_t CountLines(std::string_view bytes);

// A file read whole, with views of its line contents. The views point into
// `bytes`, so the object neither copies nor moves.
struct InputLines {
  InputLines() = default;
  InputLines(const InputLines&) = delete;
  InputLines& operator=(const InputLines&) = delete;

  std::string bytes;
  std::vector<std::string_view> lines;

  // Frees both the buffer and the views.
  void Release();
};

// Reads the file and indexes its lines. Returns a FileCause.
int ReadInputLines(std::string_view cp932_path, InputLines& out);

}  // namespace colvane
