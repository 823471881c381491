// The handles of the Win32 front end: each wraps one child window of a
// dialog made from a template row (dialogs/dialog_host.h says what each
// kind answers). Texts cross as CP932 through the platform codec into the
// wide API.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_host.h"

namespace colvane::win32 {

// Counts the program's own changes of a list's selection, during which the
// list's change notifications are not the user's and are not reported.
class ProgramChange {
 public:
  explicit ProgramChange(int& depth) : depth_(depth) { ++depth_; }
  ~ProgramChange() { --depth_; }
  ProgramChange(const ProgramChange&) = delete;
  ProgramChange& operator=(const ProgramChange&) = delete;

 private:
  int& depth_;
};

// Makes the handle of the control `hwnd` made from `spec`. `program_change`
// is the dialog's counter of program-made changes (see ProgramChange).
std::unique_ptr<ControlHandle> MakeHandle(const ControlSpec& spec, HWND hwnd, int& program_change);

// CP932 as UTF-16 for the wide API, and back for what the user typed.
std::wstring WideOfCp932(std::string_view cp932);
std::u16string TextOf(HWND hwnd);

}  // namespace colvane::win32
