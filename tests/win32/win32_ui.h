// UI services for the Win32 dialog tests: the real Win32 front end (the
// windows are the system's own), messages and file choices recorded and
// answered from a script, so no flow waits for a person.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "dialogs/ui_services.h"
#include "dialogs/win32/win32_front_end.h"
#include "dialogs/win32/win32_ui_services.h"
#include "support/recording_ui.h"

namespace colvane::win32 {

// A question the script has no answer left for is answered No.
class ScriptedWin32Ui final : public test::RecordingUiOf<UiServices> {
 public:
  ScriptedWin32Ui() : RecordingUiOf(MsgResult::kNo) {}

  std::string ChooseCsvFile(std::string_view initial_dir, std::string_view initial_name) override {
    ++file_requests;
    if (system_chooser) return ChooseCsvFileWithSystemDialog(*this, initial_dir, initial_name);
    if (chosen_files.empty()) return {};
    std::string path = chosen_files.front();
    chosen_files.pop_front();
    return path;
  }
  // The real clipboard: the tests read it back.
  void CopyText(std::string_view cp932) override { CopyTextToClipboard(cp932); }
  DialogFrontEnd& FrontEnd() override { return front_end_; }
  // The browser stand-in: the addresses the guide was opened at.
  void OpenUrl(std::string_view url) override { opened_urls.emplace_back(url); }
  std::vector<std::string> opened_urls;

  std::deque<std::string> chosen_files;  // CP932
  // The system's own file-open dialog instead of chosen_files: the test
  // then answers it as a user does.
  bool system_chooser = false;
  int file_requests = 0;

 private:
  Win32FrontEnd front_end_;
};

}  // namespace colvane::win32
