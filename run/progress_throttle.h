// One phase of a run's progress bar. The phase sets its range and position
// as the runner's steps do, but passes a position on only when it has moved
// by a visible step, so the screen is told a hundred times or so per phase,
// never once per row.
#pragma once

#include <cstdint>

#include "util/ui_port.h"

namespace colvane {

class ProgressThrottle {
 public:
  static constexpr std::int64_t kSteps = 100;

  // Sets the range and the position 0.
  ProgressThrottle(UiPort& ui, std::int64_t lower, std::int64_t upper) : ui_(ui) {
    ShowPhase(ui_, lower, upper);
    shown_ = 0;
    const std::int64_t span = upper - lower;
    stride_ = span > kSteps ? span / kSteps : 1;
    next_ = lower;
  }

  // Shows a phase at its start: its range and the position 0. A phase with
  // nothing to report is shown so, as the screen expects every phase.
  static void ShowPhase(UiPort& ui, std::int64_t lower, std::int64_t upper) {
    ui.SetProgressRange(lower, upper);
    ui.SetProgressPos(0);
  }

  void Report(std::int64_t pos) {
    if (pos < next_) return;
    ui_.SetProgressPos(pos);
    shown_ = pos;
    next_ = pos + stride_;
  }

  // Shows the last position the phase reached, if it is not shown already.
  void Finish(std::int64_t pos) {
    if (pos != shown_) {
      ui_.SetProgressPos(pos);
      shown_ = pos;
    }
  }

 private:
  UiPort& ui_;
  std::int64_t stride_ = 1;
  std::int64_t next_ = 0;
  std::int64_t shown_ = 0;
};

}  // namespace colvane
