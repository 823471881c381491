#include "dialogs/csv_file_choice.h"

#include "util/my_tool.h"

namespace colvane {

CsvChooserStart CsvChooserStartFor(std::string_view current) {
  const int separators = CMyTool::CountOf(current, "\\") + CMyTool::CountOf(current, "/");
  if (separators < 1) return {"", std::string(current)};
  return {CMyTool::GetDirPart(current), CMyTool::GetFileNamePart(current)};
}

}  // namespace colvane
