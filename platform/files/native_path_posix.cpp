/*
 * On POSIX the native name is the exact UTF-8 form of the CP932 text, so a name's length is
 * counted in its UTF-8 bytes.
 */
#include <optional>
#include <string>

#include "platform/files/native_path.h"
#include "platform/text/cp932.h"

namespace colvane {

std::string NativePath(std::string_view cp932_path) {
  std::optional<std::string> native = cp932::ToUtf8Exact(cp932_path);
  return native ? *std::move(native) : std::string();
}

std::optional<std::size_t> NativeNameLength(std::string_view cp932_name) {
  const std::optional<std::string> native = cp932::ToUtf8Exact(cp932_name);
  if (!native) return std::nullopt;
  return native->size();
}

std::string_view NativeNameUnitUtf8() { return "バイト (UTF-8)"; }

}  // namespace colvane
