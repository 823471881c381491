// Whether this process may use a path, asked of the operating system
// without opening anything. (What a path names: GetFileKind, platform/file.h.)
#pragma once

#include <string_view>

namespace colvane {

// This process may read the file.
bool MayRead(std::string_view cp932_path);

// This process may create and replace files in the folder.
bool MayWriteIn(std::string_view cp932_folder);

}  // namespace colvane
