// What a path names, looked up without opening it.
#pragma once

#include <cstdint>
#include <string_view>

namespace colvane {

struct PathStatus {
  // A FileCause: kFileNone when the path names something, kFileNotFound when
  // nothing is there, another cause when the look-up itself failed.
  int cause = 0;
  bool folder = false;
  bool regular_file = false;
  std::uint64_t size = 0;  // of a regular file
};

// Follows symbolic links. A CP932 path without a native form fails with
// kFileBadPath.
PathStatus StatPath(std::string_view cp932_path);

}  // namespace colvane
