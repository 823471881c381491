// CColvaneApp: the application object. Its start-up runs the whole life of
// the application: the main window is shown as a modal dialog, and when it
// ends the process ends.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace colvane {

class UiServices;

class CColvaneApp {
 public:
  // Runs the application with the UI services given (the real ones of a
  // front end in the program, scripted ones in tests) and the command line
  // as UTF-8, the program's name first. Always returns false: there is no
  // message loop of the application's own after the window has closed.
  bool InitInstance(const std::vector<std::string>& arguments, UiServices& ui);
};

// The job folder the command line asks for: the value of "--dir DIR" or
// "--dir=DIR" as given; nullopt when there is no such option.
std::optional<std::string> JobDirFromArguments(const std::vector<std::string>& arguments);

// The job folder of this start (util/job_folder.h) as CP932 text with a
// trailing separator. A folder that cannot be named, has no CP932 form or
// cannot be created is reported through `ui`; nullopt then.
std::optional<std::string> ChooseJobDir(const std::vector<std::string>& arguments, UiServices& ui);

}  // namespace colvane
