/*
 * Converts native paths to the program's CP932 text; a folder is first made absolute, normalized
 * and given a final separator.
 */
#include "platform/files/native_path.h"

#include <filesystem>
#include <system_error>

#include "platform/system/folders.h"
#include "platform/text/cp932.h"

namespace colvane {

std::optional<std::string> Cp932PathOf(std::string_view native_path) {
  return cp932::FromUtf8(native_path);
}

std::optional<std::string> Cp932FolderOf(std::string_view native_folder) {
  std::error_code ec;
  std::filesystem::path folder(native_folder);
  std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
  // If the absolute form cannot be found, the folder is kept as given, relative or not.
  if (ec) absolute = folder;
  std::string text = absolute.lexically_normal().string();
  if (text.empty() || text.back() != folders::Separator()) text.push_back(folders::Separator());
  return Cp932PathOf(text);
}

}  // namespace colvane
