#include "platform/files/write_target_win.h"

#include <windows.h>

#include "platform/files/win_handle.h"
#include "platform/text/cp932_win.h"

namespace colvane {

std::optional<std::string> FinalPath(std::string_view cp932_path, const std::wstring& name) {
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return std::string(cp932_path);
  }
  Handle h(OpenForLooking(name));
  if (!h.ok()) return std::string(cp932_path);
  std::wstring final(32768, L'\0');
  const DWORD n = GetFinalPathNameByHandleW(h.get(), final.data(),
                                            static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
  if (n == 0 || n >= final.size()) return std::string(cp932_path);
  final.resize(n);
  // For example, "\\?\UNC\srv\share\f" becomes "\\srv\share\f" and "\\?\C:\x" becomes "C:\x", the
  // forms a user would type.
  if (final.rfind(L"\\\\?\\UNC\\", 0) == 0) {
    final = L"\\\\" + final.substr(8);
  } else if (final.rfind(L"\\\\?\\", 0) == 0) {
    final = final.substr(4);
  }
  return cp932::FromWideExact(final);
}

}  // namespace colvane
