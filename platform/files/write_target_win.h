// Where a write to a path lands. Part of the Windows file layer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace colvane {

// The path a link leads to, without the \\?\ prefix, as CP932 text; the
// path itself when it is no link (or its target cannot be asked for).
// `name` is the path's UTF-16 form. Nothing when the final path has no
// CP932 form.
std::optional<std::string> FinalPath(std::string_view cp932_path, const std::wstring& name);

}  // namespace colvane
