// CColvaneApp: the application object. Its start-up runs the whole life of
// the application: the main window is shown as a modal dialog, and when it
// ends the process ends.
#pragma once

#include <QString>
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
// "--dir=DIR" as given; nullopt when there is no such option.
std::optional<QString> JobDirFromArguments(const QStringList& arguments);

// The job folder of this start (util/job_folder.h) as CP932 text with a
// trailing separator. A folder that cannot be named, has no CP932 form or
// cannot be created is reported through `ui`; nullopt then.
std::optional<std::string> ChooseJobDir(const QStringList& arguments, UiServices& ui);

}  // namespace colvane
