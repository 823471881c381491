#include <string>

#include "platform/files/native_path.h"
#include "platform/text/cp932.h"
#include "platform/text/cp932_win.h"

namespace colvane {

std::string NativePath(std::string_view cp932_path) {
  // The wide name spelled in UTF-8; "" for bytes that are not CP932, which
  // name no file: nothing is guessed at.
  if (!cp932::ToWideExact(cp932_path)) return std::string();
  return cp932::ToUtf8(cp932_path);
}

std::optional<std::size_t> NativeNameLength(std::string_view cp932_name) {
  const std::optional<std::wstring> wide = cp932::ToWideExact(cp932_name);
  if (!wide) return std::nullopt;
  return wide->size();
}

std::string_view NativeNameUnitUtf8() { return "文字 (UTF-16)"; }

}  // namespace colvane
