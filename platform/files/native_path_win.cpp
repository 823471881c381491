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

}  // namespace colvane
