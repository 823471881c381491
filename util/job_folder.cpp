#include "util/job_folder.h"

#include "platform/files/file.h"
#include "platform/system/folders.h"

namespace colvane {
namespace {

constexpr std::string_view kJobListName = "GyoumumeiList.dat";
constexpr std::string_view kUserFolderName = "colvane";

// `dir` is UTF-8, where a backslash byte is always a backslash.
std::string WithSeparator(std::string_view dir) {
  std::string path(dir);
  if (path.empty() || (path.back() != '/' && path.back() != folders::Separator())) {
    path.push_back(folders::Separator());
  }
  return path;
}

}  // namespace

std::string JobFolderRule() {
  return "Job folder: --dir DIR when given; else the folder of this program when it is\n"
         "writable or holds a GyoumumeiList.dat (a portable copy; never the folder it was\n"
         "installed into); else the per-user folder, created on first use: " +
         folders::UserDataHomeHelp(kUserFolderName) + ".";
}

JobFolderPlaces SystemJobFolderPlaces() {
  return {folders::ProgramFolder(), folders::InstalledProgramFolder(), folders::UserDataHome()};
}

JobFolderChoice ChooseJobFolder(std::string_view given, const JobFolderPlaces& places) {
  if (!given.empty()) return {WithSeparator(given), JobFolderSource::kGiven, kFileNone};

  if (!places.program.empty()) {
    const std::string program = WithSeparator(places.program);
    // An installed copy never keeps jobs beside itself, not even a list
    // somebody put there: an upgrade or an uninstall would take the folder
    // with it, and the user's jobs are where the installer said they are.
    const bool installed = !places.installed.empty() && folders::SameFolder(places.program, places.installed);
    if (!installed && (folders::IsRegularFile(program + std::string(kJobListName)) ||
                       folders::TakesNewFiles(places.program))) {
      return {program, JobFolderSource::kProgramFolder, kFileNone};
    }
  }

  if (places.user_data.empty()) return {std::string(), JobFolderSource::kUserFolder, kFileBadPath};
  const std::string user =
      WithSeparator(places.user_data) + std::string(kUserFolderName) + folders::Separator();
  return {user, JobFolderSource::kUserFolder, folders::CreateFolders(user)};
}

JobFolderChoice ChooseJobFolder(std::string_view given) {
  return ChooseJobFolder(given, given.empty() ? SystemJobFolderPlaces() : JobFolderPlaces{});
}

}  // namespace colvane
