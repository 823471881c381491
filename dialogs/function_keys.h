// The function keys a window may take for a command (DialogHost's
// AddFunctionKey): F1 to F12, the ones every keyboard has. Each front end
// maps the offset to its own key code (F1 plus the offset).
#pragma once

#include <optional>

namespace colvane {

inline constexpr int kFirstFunctionKey = 1;
inline constexpr int kLastFunctionKey = 12;

// How far F`number` is from F1; nothing for a number outside F1 to F12,
// which a front end then leaves without a command.
constexpr std::optional<int> FunctionKeyOffset(int number) {
  if (number < kFirstFunctionKey || number > kLastFunctionKey) return std::nullopt;
  return number - kFirstFunctionKey;
}

}  // namespace colvane
