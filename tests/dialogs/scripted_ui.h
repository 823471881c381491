// UI services for widget tests: every message, file choice and busy spell
// is recorded, and questions and file choices are answered from a script,
// so no flow waits for a person. Progress goes to the attached bar as in
// the application, and is recorded as well.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/ui_services.h"

namespace colvane::test {

class ScriptedUi final : public UiServices {
 public:
  struct Message {
    std::string text;     // CP932
    std::string caption;  // CP932
    MsgButtons buttons;
    MsgIcon icon;
  };
  struct FileRequest {
    std::string initial_dir;   // CP932
    std::string initial_name;  // CP932
  };

  MsgResult ShowMessage(std::string_view text, std::string_view caption, MsgButtons buttons,
                        MsgIcon icon) override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override { --wait_depth; }
  std::string ChooseCsvFile(std::string_view initial_dir, std::string_view initial_name) override;
  // The Qt front end: the tests drive real widgets.
  DialogFrontEnd& FrontEnd() override;
  void CopyText(std::string_view cp932) override { copied.emplace_back(cp932); }
  void SetProgressRange(std::int64_t lower, std::int64_t upper) override;
  void SetProgressPos(std::int64_t pos) override;

  // Script: answers to Yes/No questions in order (an unscripted question is
  // answered No, so a forgotten answer never deletes anything), and the
  // paths the file chooser returns ("" = cancelled; none left = cancelled).
  std::deque<MsgResult> answers;
  std::deque<std::string> chosen_files;
  // Called with each message as it is shown, before it is answered.
  std::function<void(const Message&)> on_message;

  std::vector<Message> messages;
  std::vector<FileRequest> file_requests;
  std::vector<std::string> copied;  // CP932, what was put on the clipboard
  std::vector<std::int64_t> positions;  // every position reported
  std::int64_t range_lower = 0, range_upper = 0;
  int wait_depth = 0;
  int wait_begins = 0;
  int unscripted_questions = 0;
};

}  // namespace colvane::test
