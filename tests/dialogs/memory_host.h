// A front end without a toolkit: each window and control is a few fields in
// memory, and the test acts as the user through them. The dialogs' own
// behaviour (DialogBase and every dialog on it) runs unchanged, so the
// scenario tables the Qt and Win32 front ends run also run here, under the
// sanitizers and under Wine, where no Qt is. What only a toolkit shows
// (fonts, focus frames, the real dialog manager) stays with the Qt and
// Win32 tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_base.h"
#include "dialogs/dialog_host.h"
#include "dialogs/ui_services.h"
#include "support/recording_ui.h"

namespace colvane::test {

class MemoryFrontEnd final : public DialogFrontEnd {
 public:
  std::unique_ptr<DialogHost> MakeHost(DialogBase& dialog, DialogBase* owner) override;
  void CallSoon(std::function<void()> call) override { call(); }
};

// The UI services of the memory front end: messages recorded and questions
// answered from a script (a question without an answer is answered No);
// the guide's addresses recorded as a browser would get them.
class MemoryUi final : public RecordingUiOf<UiServices> {
 public:
  MemoryUi() : RecordingUiOf(MsgResult::kNo) {}
  std::string ChooseCsvFile(std::string_view, std::string_view) override { return {}; }
  DialogFrontEnd& FrontEnd() override { return front_end_; }
  void OpenUrl(std::string_view url) override { opened_urls.emplace_back(url); }

  std::vector<std::string> opened_urls;

 private:
  MemoryFrontEnd front_end_;
};

// What a user does to a window of the memory front end.
class MemoryUser {
 public:
  explicit MemoryUser(DialogBase& dialog) : dialog_(dialog) {}
  // A click of a button, check box or radio button (disabled: nothing).
  void Click(int id);
  // A click on a row of a list view: that row alone selected and current.
  void ClickRow(int list_id, int row);
  // A function key.
  void FunctionKey(int number);

 private:
  DialogBase& dialog_;
};

}  // namespace colvane::test
