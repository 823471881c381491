// What the benchmark programs share: a screen that shows nothing (its
// messages go to stderr, its progress calls are counted) and the processor
// time the process has used so far.
#pragma once

#include <cstdint>
#include <string_view>

#include "util/ui_port.h"

namespace colvane::bench {

class QuietUi : public UiPort {
 public:
  MsgResult ShowMessage(std::string_view text, std::string_view, MsgButtons, MsgIcon) override;
  void SetProgressRange(std::int64_t, std::int64_t) override { ++progress_calls; }
  void SetProgressPos(std::int64_t) override { ++progress_calls; }
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  long progress_calls = 0;
};

// User and system time of every thread of the process, in seconds: next to
// the wall-clock time, it leaves out the waits that other work on a shared
// machine causes.
double CpuSeconds();

}  // namespace colvane::bench
