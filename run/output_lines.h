// The output lines of a run, held in one arena: every line is followed by
// its CR LF, so lines that keep their order go to the file in one write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace colvane {

class OutputLines {
 public:
  OutputLines() : starts_{0} {}

  // The line being built is appended to arena() and closed by EndLine().
  std::string& arena() { return arena_; }
  void EndLine() {
    arena_.append("\r\n", 2);
    starts_.push_back(arena_.size());
  }

  void Reserve(std::size_t lines, std::size_t bytes) {
    starts_.reserve(lines + 1);
    arena_.reserve(bytes);
  }

  std::size_t size() const { return starts_.size() - 1; }
  std::size_t bytes() const { return arena_.size(); }
  // Line i without its CR LF.
  std::string_view Line(std::size_t i) const {
    return std::string_view(arena_).substr(starts_[i], starts_[i + 1] - starts_[i] - 2);
  }
  // Line i with its CR LF, as it is written.
  std::string_view LineWithEnd(std::size_t i) const {
    return std::string_view(arena_).substr(starts_[i], starts_[i + 1] - starts_[i]);
  }
  const char* data() const { return arena_.data(); }
  std::uint64_t Start(std::size_t i) const { return starts_[i]; }

 private:
  std::string arena_;
  std::vector<std::uint64_t> starts_;
};

}  // namespace colvane
