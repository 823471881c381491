// Where a write to a path lands. Part of the POSIX file layer.
#pragma once

#include <string>

#include "platform/files/file_cause.h"

namespace colvane {

// A path with its symbolic links followed: the file a write would replace
// (which may not exist yet), as its folder and its name in that folder.
struct WriteTarget {
  std::string path;    // the link's target, or the path itself
  std::string folder;  // "." for a bare name
  std::string name;    // never empty
};

// Follows `native_path` through its symbolic links (a relative link from
// the link's own folder). Returns a FileCause: a loop of links or a path
// that ends in a separator is a bad path.
FileCause ResolveWriteTarget(const std::string& native_path, WriteTarget& target);

}  // namespace colvane
