// A user's steps for the Win32 dialog tests, taken while the code under
// test runs its own message loops.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "tests/win32/win32_test_util.h"

namespace colvane::win32 {

// What a user does, step by step, each step once its window is up. A
// thread timer takes the steps, so whichever message loop is running (the
// main window's, a dialog's inside it, the system file dialog's) takes
// them as it takes a user's input; a step only posts input, and the next
// waits until that input has been handled (a timer fires when the queue is
// empty). When a window does not come, everything open is closed, so that
// the test fails instead of hanging.
class UserScript {
 public:
  using Find = std::function<HWND()>;
  using Act = std::function<void(HWND)>;

  UserScript() {
    current_ = this;
    timer_ = ::SetTimer(nullptr, 0, 20, &UserScript::Tick);
  }
  ~UserScript() {
    ::KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  UserScript(const UserScript&) = delete;
  UserScript& operator=(const UserScript&) = delete;

  void Then(std::string what, Find find, Act act) {
    steps_.push_back({std::move(what), std::move(find), std::move(act)});
  }
  // In the window whose title is `title` once it is the active one.
  void In(const std::wstring& title, std::string what, Act act) {
    Then(std::move(what), [title] {
      const HWND active = ::GetActiveWindow();
      return active != nullptr && WindowText(active) == title ? active : nullptr;
    }, std::move(act));
  }

  // The step that did not come, or empty when every step was taken.
  std::string Missed() const { return missed_.empty() && !steps_.empty() ? steps_.front().what : missed_; }

 private:
  struct Step {
    std::string what;
    Find find;
    Act act;
  };
  static constexpr int kPatience = 1500;  // ticks (about 30 s) for one window to come

  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    UserScript* self = current_;
    if (self == nullptr) return;
    if (!self->missed_.empty()) {
      // Given up: close whatever is open, innermost first.
      if (const HWND active = ::GetActiveWindow(); active != nullptr) ::PostMessageW(active, WM_CLOSE, 0, 0);
      return;
    }
    if (self->steps_.empty()) return;
    const HWND window = self->steps_.front().find();
    if (window == nullptr) {
      if (++self->waited_ > kPatience) self->missed_ = self->steps_.front().what;
      return;
    }
    self->waited_ = 0;
    Step step = std::move(self->steps_.front());
    self->steps_.pop_front();
    step.act(window);
  }

  static inline UserScript* current_ = nullptr;  // the one running
  UINT_PTR timer_ = 0;
  std::deque<Step> steps_;
  int waited_ = 0;
  std::string missed_;
};

}  // namespace colvane::win32
