/*
 * Answers both questions with access() on the path NativePath gives; an empty result from
 * NativePath counts as not allowed.
 */
#include <unistd.h>

#include <string>

#include "platform/files/file_status.h"
#include "platform/files/native_path.h"

namespace colvane {

bool MayRead(std::string_view cp932_path) {
  const std::string native = NativePath(cp932_path);
  return !native.empty() && ::access(native.c_str(), R_OK) == 0;
}

bool MayWriteIn(std::string_view cp932_folder) {
  const std::string native = NativePath(cp932_folder);
  // Creating or renaming an entry needs write and search permission on the folder, so both bits
  // are asked together.
  return !native.empty() && ::access(native.c_str(), W_OK | X_OK) == 0;
}

}  // namespace colvane
