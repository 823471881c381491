/*
 * Carries the UiServices parts that need no front end: opening the guide and feeding an attached
 * progress bar. SetProgressRange records the range and whether it has to be scaled. SetProgressPos
 * then maps each position through BarValue onto the bar's own range.
 */
#include "dialogs/ui_services.h"

#include <algorithm>
#include <limits>

#include "dialogs/dialog_host.h"
#include "dialogs/messages.h"
#include "platform/system/folders.h"
#include "platform/text/cp932.h"
#include "util/guide_file.h"

namespace colvane {
namespace {

// A range wider than the bar's int can hold is shown on this scale.
constexpr int kScaledMax = 1 << 20;

bool FitsInt(std::int64_t v) {
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

}  // namespace

void UiServices::OpenGuide(std::string_view chapter_utf8) {
  const std::string folder = program_folder_.empty() ? folders::ProgramFolder() : program_folder_;
  const std::string file = GuideFile(folder);
  if (file.empty()) {
    ShowMessage(cp932::Text("利用ガイド (guide.ja.html) が見つかりません。プログラムと一緒に入れたファイルを確かめてください。"),
                cp932::Text(kCaptionWarning), MsgButtons::kOk, MsgIcon::kWarning);
    return;
  }
  OpenUrl(GuideUrl(file, chapter_utf8));
}

void UiServices::SetProgressRange(std::int64_t lower, std::int64_t upper) {
  lower_ = lower;
  // An inverted range collapses to `lower` alone.
  upper_ = std::max(lower, upper);
  // Scaling applies when either end or the span falls outside int: 0 to 3,000,000,000 is shown on
  // 0..kScaledMax.
  scaled_ = !FitsInt(lower_) || !FitsInt(upper_) ||
            static_cast<long double>(upper_) - static_cast<long double>(lower_) > std::numeric_limits<int>::max();
  if (bar_ == nullptr) return;
  if (scaled_) {
    bar_->SetRange(0, kScaledMax);
  } else {
    bar_->SetRange(static_cast<int>(lower_), static_cast<int>(upper_));
  }
  Show(BarValue(lower_));
}

void UiServices::SetProgressPos(std::int64_t pos) {
  if (bar_ == nullptr) return;
  Show(BarValue(pos));
}

int UiServices::BarValue(std::int64_t pos) const {
  // Positions outside the range are clamped first, so the value never leaves the bar's range.
  pos = std::clamp(pos, lower_, upper_);
  if (!scaled_) return static_cast<int>(pos);
  const long double span = static_cast<long double>(upper_) - static_cast<long double>(lower_);
  const long double share = (static_cast<long double>(pos) - static_cast<long double>(lower_)) / span;
  // Halfway through a scaled range, a share of 0.5 gives 524288.
  return static_cast<int>(share * kScaledMax);
}

void UiServices::Show(int value) {
  // Both callers check bar_ before calling this, so it is not null here.
  if (bar_->Pos() == value) return;
  bar_->SetPos(value);
}

}  // namespace colvane
