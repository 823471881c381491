// Where a run's output goes when it is not to be written: a dry run counts
// it, a preview keeps its first lines. The runner hands a sink exactly the
// bytes it would write to the output file, in order, whole lines with their
// CR LF, in the output's encoding; nothing else of the run changes, so what
// a sink sees is what the file would hold.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace colvane {

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  // Called from the thread that called RunJob, never from two at once.
  virtual void Take(std::string_view lines) = 0;
};

// Keeps the first `max_lines` lines of the output, byte for byte, and counts
// them all.
class PreviewSink final : public OutputSink {
 public:
  // `on_full` (may be empty) is called once, from the run's thread, when the
  // first `max_lines` lines are in: what the preview shows is known then,
  // whatever the rest of the run still does.
  explicit PreviewSink(std::size_t max_lines, std::function<void()> on_full = {});

  void Take(std::string_view lines) override;

  // The kept lines as the output file would start: each with its line end.
  const std::string& bytes() const { return bytes_; }
  std::size_t kept_lines() const { return kept_lines_; }
  bool full() const { return kept_lines_ == max_lines_; }
  std::uint64_t total_lines() const { return total_lines_; }

 private:
  std::size_t max_lines_;
  std::function<void()> on_full_;
  std::string bytes_;
  std::size_t kept_lines_ = 0;
  std::uint64_t total_lines_ = 0;
};

}  // namespace colvane
