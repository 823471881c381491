// What the benchmark programs share: a screen that shows nothing (its
// messages go to stderr, its progress calls are counted) and the processor
// time the process has used so far.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

#include "util/ui_port.h"

namespace colvane::bench {

class QuietUi : public UiPort {
 public:
  MsgResult ShowMessage(std::string_view text, std::string_view, MsgButtons, MsgIcon) override;
  // A run sets a range as each phase starts: when each did is kept.
  void SetProgressRange(std::int64_t, std::int64_t) override {
    ++progress_calls;
    phase_starts.push_back(std::chrono::steady_clock::now());
  }
  void SetProgressPos(std::int64_t) override { ++progress_calls; }
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  long progress_calls = 0;
  std::vector<std::chrono::steady_clock::time_point> phase_starts;
};

// User and system time of every thread of the process, in seconds: next to
// the wall-clock time, it leaves out the waits that other work on a shared
// machine causes.
double CpuSeconds();

}  // namespace colvane::bench
