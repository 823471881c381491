// The part every test double of a screen shares: what it showed (messages,
// the busy cursor) is recorded, and questions are answered from a script,
// so no flow waits for a person. `Port` is the interface the double stands
// in for: the core's UiPort, or a front end's UiServices.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "util/ui_port.h"

namespace colvane::test {

template <class Port>
class RecordingUiOf : public Port {
 public:
  struct Message {
    std::string text;     // CP932
    std::string caption;  // CP932
    MsgButtons buttons;
    MsgIcon icon;
  };

  // `unscripted`: the answer to a question the script has no answer left for.
  explicit RecordingUiOf(MsgResult unscripted) : unscripted_(unscripted) {}

  MsgResult ShowMessage(std::string_view text, std::string_view caption, MsgButtons buttons,
                        MsgIcon icon) override {
    messages.push_back({std::string(text), std::string(caption), buttons, icon});
    if (on_message) on_message(messages.back());
    if (buttons != MsgButtons::kYesNo) return MsgResult::kOk;
    if (answers.empty()) {
      ++unscripted_questions;
      return unscripted_;
    }
    const MsgResult answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void BeginWaitCursor() override {
    ++wait_depth;
    ++wait_begins;
  }
  void EndWaitCursor() override { --wait_depth; }

  // Answers to Yes/No questions, in order.
  std::deque<MsgResult> answers;
  // Called with each message as it is shown, before it is answered.
  std::function<void(const Message&)> on_message;

  std::vector<Message> messages;
  int wait_depth = 0;
  int wait_begins = 0;
  int unscripted_questions = 0;

 private:
  MsgResult unscripted_;
};

}  // namespace colvane::test
