/*
 * Works out where the CSV chooser opens for the path now in a box, and turns the chooser's UTF-16
 * result into CP932. SelectCsvFile chains CsvChooserStartIn, which resolves the path against the
 * job folder and splits it, with ShowCsvOpenDialog, which calls UiServices. ChosenCsvPath converts
 * a chooser's result on its own.
 */
#include "dialogs/csv_file_choice.h"

#include "dialogs/messages.h"
#include "dialogs/ui_services.h"
#include "job/stored_paths.h"
#include "platform/text/cp932.h"
#include "util/my_tool.h"

namespace colvane {

CsvChooserStart CsvChooserStartFor(std::string_view current) {
  // Both separators are counted, so "C:data.csv" has none: the whole text becomes the name and the
  // folder stays "".
  const int separators = CMyTool::CountOf(current, "\\") + CMyTool::CountOf(current, "/");
  if (separators < 1) return {"", std::string(current)};
  return {CMyTool::GetDirPart(current), CMyTool::GetFileNamePart(current)};
}

std::string ShowCsvOpenDialog(UiServices& ui, std::string_view initial_name,
                              std::string_view initial_dir) {
  // UiServices takes the folder first, the reverse of this function's parameter order.
  return ui.ChooseCsvFile(initial_dir, initial_name);
}

std::string ChosenCsvPath(UiServices& ui, std::u16string_view utf16) {
  const std::optional<std::string> path = cp932::FromUtf16(utf16);
  if (!path) {
    ui.ShowMessage(cp932::Text(kMsgUnencodablePath), cp932::Text(kCaptionWarning), MsgButtons::kOk, MsgIcon::kWarning);
    return {};
  }
  return *path;
}

CsvChooserStart CsvChooserStartIn(std::string_view current, std::string_view job_dir) {
  CsvChooserStart start = CsvChooserStartFor(ResolveDataPath("", job_dir, current));
  // A resolved path with no separator falls back to the job folder as the start.
  if (start.initial_dir.empty()) start.initial_dir = std::string(job_dir);
  return start;
}

std::string SelectCsvFile(UiServices& ui, std::string_view current, std::string_view job_dir) {
  const CsvChooserStart start = CsvChooserStartIn(current, job_dir);
  return ShowCsvOpenDialog(ui, start.initial_name, start.initial_dir);
}

}  // namespace colvane
