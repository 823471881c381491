// What the core needs of a screen: a modal message, a progress range and
// position, and a busy indicator. The desktop window and the command-line
// tool implement it; the core never knows which one it talks to.
#pragma once

#include <cstdint>
#include <string_view>

namespace colvane {

// The caption of the system's own messages.
inline constexpr std::string_view kAppName = "Colvane";

enum class MsgButtons { kOk, kYesNo };
enum class MsgIcon { kNone, kError, kWarning, kQuestion, kInformation };
enum class MsgResult { kOk, kYes, kNo, kCancel };

class UiPort {
 public:
  virtual ~UiPort() = default;

  // `text` and `caption` are CP932 bytes. Returns when the user has answered.
  virtual MsgResult ShowMessage(std::string_view text, std::string_view caption,
                                MsgButtons buttons, MsgIcon icon) = 0;

  // The range is not limited to 16 bits: a run over millions of rows keeps
  // its true scale.
  virtual void SetProgressRange(std::int64_t lower, std::int64_t upper) = 0;
  virtual void SetProgressPos(std::int64_t pos) = 0;

  virtual void BeginWaitCursor() = 0;
  virtual void EndWaitCursor() = 0;
};

// Ends the wait cursor on every way out of a scope.
class WaitCursorScope {
 public:
  explicit WaitCursorScope(UiPort& ui) : ui_(ui) { ui_.BeginWaitCursor(); }
  ~WaitCursorScope() { ui_.EndWaitCursor(); }
  WaitCursorScope(const WaitCursorScope&) = delete;
  WaitCursorScope& operator=(const WaitCursorScope&) = delete;

 private:
  UiPort& ui_;
};

}  // namespace colvane
