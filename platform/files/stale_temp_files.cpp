/*
 * Decides whether a folder entry's name is exactly a writer's temporary-file name, by its length,
 * prefix, suffix and the characters between them.
 */
#include "platform/files/stale_temp_files.h"

#include "platform/files/temp_name.h"

namespace colvane {

bool IsOurTempFileName(std::string_view name) {
  // Checked first so the substrings below stay in range; the only length accepted is 18, that is 8
  // + 6 + 4.
  if (name.size() != kTempFilePrefix.size() + kTempFileRandomLength + kTempFileSuffix.size()) {
    return false;
  }
  if (name.substr(0, kTempFilePrefix.size()) != kTempFilePrefix) return false;
  if (name.substr(name.size() - kTempFileSuffix.size()) != kTempFileSuffix) return false;
  for (const char c : name.substr(kTempFilePrefix.size(), kTempFileRandomLength)) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

}  // namespace colvane
