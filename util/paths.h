// The system's rules for path text: where a stored path's folder part ends
// and its file name begins, and the running program's folder. Paths are
// CP932 byte text; both Windows and POSIX folder separators are honoured.
#pragma once

#include <string>
#include <string_view>

namespace colvane::paths {

// Folder of the running executable, with a trailing separator; "" when
// its name has no CP932 form (the caller says so and uses no job folder).
std::string AppDir();
// The folder part of `path`, through its last separator ("" when it has
// none); the rest is the file name.
std::string DirPart(std::string_view path);
std::string FileNamePart(std::string_view path);

}  // namespace colvane::paths
