// The result of a step of our own layers that may stop a run or a check:
// either it went well, or it stopped with the message the user is shown
// (CP932). As LevelDB's Status, it says what it is, it is cheap when all
// is well (an empty string), and it must be looked at.
//
// The interfaces the stored behaviour names keep their own results
// (CMyTool::CheckFileException's TRUE/FALSE, the store's 1/0).
#pragma once

#include <string>
#include <utility>

namespace colvane {

class [[nodiscard]] Status {
 public:
  // A step that went well.
  Status() = default;
  static Status Ok() { return Status(); }
  // A step that stopped; `text` is the message to show, CP932.
  static Status Stop(std::string text) { return Status(std::move(text)); }

  bool ok() const { return !stopped_; }
  // The message of a stop ("" when ok).
  const std::string& text() const { return text_; }

 private:
  explicit Status(std::string text) : stopped_(true), text_(std::move(text)) {}

  bool stopped_ = false;
  std::string text_;
};

}  // namespace colvane
