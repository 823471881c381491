// UI services for the Win32 dialog tests: the real Win32 front end (the
// windows are the system's own), messages and file choices recorded and
// answered from a script, so no flow waits for a person.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "dialogs/ui_services.h"
#include "dialogs/win32/win32_front_end.h"
#include "dialogs/win32/win32_ui_services.h"

namespace colvane::win32 {

class ScriptedWin32Ui final : public UiServices {
 public:
  struct Message {
    std::string text;     // CP932
    std::string caption;  // CP932
    MsgButtons buttons;
    MsgIcon icon;
  };

  MsgResult ShowMessage(std::string_view text, std::string_view caption, MsgButtons buttons,
                        MsgIcon icon) override {
    messages.push_back({std::string(text), std::string(caption), buttons, icon});
    if (buttons == MsgButtons::kOk) return MsgResult::kOk;
    if (answers.empty()) return MsgResult::kNo;
    const MsgResult answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void BeginWaitCursor() override { ++wait_depth; }
  void EndWaitCursor() override { --wait_depth; }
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

  std::deque<MsgResult> answers;
  std::deque<std::string> chosen_files;  // CP932
  // The system's own file-open dialog instead of chosen_files: the test
  // then answers it as a user does.
  bool system_chooser = false;
  int file_requests = 0;
  std::vector<Message> messages;
  int wait_depth = 0;

 private:
  Win32FrontEnd front_end_;
};

}  // namespace colvane::win32
