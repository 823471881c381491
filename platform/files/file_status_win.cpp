#include <io.h>
#include <windows.h>

#include <optional>
#include <string>

#include "platform/text/cp932_win.h"
#include "platform/files/file_status.h"

namespace colvane {
namespace {

// The UTF-16 name of a CP932 path; empty when the bytes are not CP932.
std::wstring Wide(std::string_view cp932_path) {
  std::optional<std::wstring> wide = cp932::ToWideExact(cp932_path);
  return wide ? *std::move(wide) : std::wstring();
}

}  // namespace

bool MayRead(std::string_view cp932_path) {
  const std::wstring wide = Wide(cp932_path);
  return !wide.empty() && ::_waccess(wide.c_str(), 4) == 0;
}

bool MayWriteIn(std::string_view cp932_folder) {
  const std::wstring wide = Wide(cp932_folder);
  return !wide.empty() && ::_waccess(wide.c_str(), 2) == 0;
}

}  // namespace colvane
