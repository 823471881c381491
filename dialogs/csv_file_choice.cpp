#include "dialogs/csv_file_choice.h"

#include "dialogs/ui_services.h"
#include "util/my_tool.h"

namespace colvane {

CsvChooserStart CsvChooserStartFor(std::string_view current) {
  const int separators = CMyTool::CountOf(current, "\\") + CMyTool::CountOf(current, "/");
  if (separators < 1) return {"", std::string(current)};
  return {CMyTool::GetDirPart(current), CMyTool::GetFileNamePart(current)};
}

std::string ShowCsvOpenDialog(UiServices& ui, std::string_view initial_name,
                              std::string_view initial_dir) {
  return ui.ChooseCsvFile(initial_dir, initial_name);
}

std::string SelectCsvFile(UiServices& ui, std::string_view current) {
  const CsvChooserStart start = CsvChooserStartFor(current);
  return ShowCsvOpenDialog(ui, start.initial_name, start.initial_dir);
}

}  // namespace colvane
