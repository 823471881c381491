// The name of a writer's temporary file, the same on every system:
// "colvane-", six letters or digits, ".tmp". It is short, so it fits in any
// folder that takes the target's name; it is plainly ours should one ever be
// left behind (a process killed outright cannot remove it); and one pattern
// lets whoever looks for a writer's leftovers (a test, a sweep of stale
// files under the folder's lock) find them the same way on each system.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace colvane {

inline constexpr std::string_view kTempFilePrefix = "colvane-";
inline constexpr std::string_view kTempFileSuffix = ".tmp";
inline constexpr std::size_t kTempFileRandomLength = 6;

// A temporary file's name whose six characters are taken from `random`:
// each system's writer supplies bits that differ between its processes and
// its calls.
inline std::string TempFileName(std::uint64_t random) {
  constexpr char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string name(kTempFilePrefix);
  for (std::size_t i = 0; i < kTempFileRandomLength; ++i, random /= 36) {
    name.push_back(kLetters[random % 36]);
  }
  name += kTempFileSuffix;
  return name;
}

}  // namespace colvane
