// UI services for widget tests: every message, file choice and busy spell
// is recorded, and questions and file choices are answered from a script,
// so no flow waits for a person. Progress goes to the attached bar as in
// the application, and is recorded as well.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "dialogs/ui_services.h"
#include "support/recording_ui.h"

namespace colvane::test {

// A question the script has no answer left for is answered No, so a
// forgotten answer never deletes anything.
class ScriptedUi final : public RecordingUiOf<UiServices> {
 public:
  struct FileRequest {
    std::string initial_dir;   // CP932
    std::string initial_name;  // CP932
  };

  ScriptedUi() : RecordingUiOf(MsgResult::kNo) {}

  std::string ChooseCsvFile(std::string_view initial_dir, std::string_view initial_name) override;
  // The Qt front end: the tests drive real widgets.
  DialogFrontEnd& FrontEnd() override;
  void CopyText(std::string_view cp932) override { copied.emplace_back(cp932); }
  // The browser stand-in: the addresses the guide was opened at.
  void OpenUrl(std::string_view url) override { opened_urls.emplace_back(url); }
  void SetProgressRange(std::int64_t lower, std::int64_t upper) override;
  void SetProgressPos(std::int64_t pos) override;

  // Script: the paths the file chooser returns ("" = cancelled; none left
  // = cancelled).
  std::deque<std::string> chosen_files;

  std::vector<FileRequest> file_requests;
  std::vector<std::string> copied;  // CP932, what was put on the clipboard
  std::vector<std::string> opened_urls;
  std::vector<std::int64_t> positions;  // every position reported
  std::int64_t range_lower = 0, range_upper = 0;
};

}  // namespace colvane::test
