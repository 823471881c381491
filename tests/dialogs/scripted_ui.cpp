/*
 * Each file request is recorded and answered from the front of the script. Progress range and
 * positions are recorded, then passed on to the base class, so the attached bar still moves.
 */
#include "scripted_ui.h"

#include "dialogs/qt/qt_dialog_host.h"

namespace colvane::test {

std::string ScriptedUi::ChooseCsvFile(std::string_view initial_dir, std::string_view initial_name) {
  file_requests.push_back({std::string(initial_dir), std::string(initial_name)});
  // An exhausted script answers as a cancelled chooser does, with an empty path.
  if (chosen_files.empty()) return {};
  std::string path = std::move(chosen_files.front());
  chosen_files.pop_front();
  return path;
}

DialogFrontEnd& ScriptedUi::FrontEnd() { return QtFrontEnd(); }

void ScriptedUi::SetProgressRange(std::int64_t lower, std::int64_t upper) {
  range_lower = lower;
  range_upper = upper;
  UiServices::SetProgressRange(lower, upper);
}

void ScriptedUi::SetProgressPos(std::int64_t pos) {
  positions.push_back(pos);
  UiServices::SetProgressPos(pos);
}

}  // namespace colvane::test
