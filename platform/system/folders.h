// The folders the system looks at to decide where jobs live: the running
// program's folder, the per-user data folder, whether a folder takes new
// files. Paths here are the operating system's own names spelled in UTF-8
// (CP932 path text is turned into them by NativePath, platform/files/file.h).
#pragma once

#include <string>
#include <string_view>

#include "platform/files/file_cause.h"

namespace colvane::folders {

// The separator this system writes between folders when it joins a path
// ("/" on POSIX, "\" on Windows); both are read everywhere.
char Separator();

// The folder of the running program, without a trailing separator; empty
// when the system cannot tell.
std::string ProgramFolder();

// The folder the system's way of installing put the programs in: on POSIX
// the install folder fixed by the build (the package's /usr/bin); on
// Windows the folder that Colvane's installer recorded for this user (the
// InstallLocation of its uninstall entry). Empty when there is none.
std::string InstalledProgramFolder();

// Whether this process may create files in `dir` (an existing folder).
bool TakesNewFiles(std::string_view dir);

// Whether `path` names a regular file (a symbolic link to one counts).
bool IsRegularFile(std::string_view path);

// Whether `a` and `b` name the same existing folder, under whatever names.
bool SameFolder(std::string_view a, std::string_view b);

// Where this user's application data lives, without a trailing separator:
// on POSIX $XDG_DATA_HOME when it is an absolute path, else
// $HOME/.local/share (the home folder from the user database when HOME is
// unset). Empty when there is no such folder to name.
std::string UserDataHome();

// Where UserDataHome looks, as a user reads it in a help text, with `sub`
// (a folder inside it) appended: "$XDG_DATA_HOME/sub (by default
// ~/.local/share/sub)" on POSIX, "%APPDATA%\sub" on Windows.
std::string UserDataHomeHelp(std::string_view sub);

// Why UserDataHome is empty, as a user reads it.
std::string_view UserDataHomeMissing();

// Creates `dir` and any missing parents (new folders private to the user,
// as the data of one user should be). An existing folder is success.
// Returns a FileCause (platform/files/file.h).
FileCause CreateFolders(std::string_view dir);

}  // namespace colvane::folders
