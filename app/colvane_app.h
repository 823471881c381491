// CColvaneApp: the application object. Its start-up runs the whole life of
// the application: the main window is shown as a modal dialog, and when it
// ends the process ends.
#pragma once

#include <QStringList>
#include <optional>
#include <string>

namespace colvane {

class UiServices;

class CColvaneApp {
 public:
  // Runs the application with the UI services given (the real ones in the
  // program, scripted ones in tests). Always returns false: there is no
  // message loop of the application's own after the window has closed.
  bool InitInstance(const QStringList& arguments, UiServices& ui);
};

// The job folder the command line asks for: the value of "--dir DIR" or
// "--dir=DIR" as CP932 with a trailing separator; nullopt when there is no
// such option. An empty string when the folder's name has no CP932 form.
std::optional<std::string> JobDirFromArguments(const QStringList& arguments);

}  // namespace colvane
