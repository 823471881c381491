// Where jobs live: the one rule by which the desktop application and
// colvane-cli choose the job folder (the folder of GyoumumeiList.dat and,
// by default, of the job files).
//
//   1. --dir DIR, when given;
//   2. else the program's own folder, when it takes new files or already
//      holds a GyoumumeiList.dat (a portable copy);
//   3. else the per-user data folder, created on first use:
//      $XDG_DATA_HOME/colvane (by default ~/.local/share/colvane) on POSIX,
//      %APPDATA%\colvane on Windows.
//
// The folder the programs were installed into is never taken for a portable
// copy merely because it takes new files: the administrator can write into
// /usr/bin, and job files do not belong there. A job list already put there
// on purpose still counts.
//
// Paths here are the operating system's names in UTF-8; the caller turns
// the chosen folder into CP932 path text (and refuses one without a form).
#pragma once

#include <string>
#include <string_view>

namespace colvane {

// The rule as a user of this system reads it (colvane-cli --help).
std::string JobFolderRule();

enum class JobFolderSource { kGiven, kProgramFolder, kUserFolder };

struct JobFolderChoice {
  std::string path;  // UTF-8, ends with '/'; empty when no folder can be named
  JobFolderSource source = JobFolderSource::kGiven;
  int cause = 0;     // FileCause of creating the per-user folder; 0 when it stands
};

// What the rule looks at besides --dir.
struct JobFolderPlaces {
  std::string program;    // the running program's folder
  std::string installed;  // the folder the programs were installed into (folders::InstalledProgramFolder)
  std::string user_data;  // the user's data folder (folders::UserDataHome)
};

// The places of this process: its program folder, the folder the system's
// way of installing put the programs in, the user's data folder.
JobFolderPlaces SystemJobFolderPlaces();

// The rule. `given` is DIR of --dir, empty when there is none; a relative
// DIR stays relative, like every path a job holds.
JobFolderChoice ChooseJobFolder(std::string_view given, const JobFolderPlaces& places);
JobFolderChoice ChooseJobFolder(std::string_view given);

}  // namespace colvane
