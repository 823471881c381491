#include "cli/job_folder.h"

#include <CLI/CLI.hpp>
#include <optional>

#include "cli/command.h"
#include "cli/terminal_text.h"
#include "job/job_list_update.h"
#include "job/store.h"
#include "platform/text/cp932.h"
#include "platform/files/file.h"
#include "util/job_folder.h"
#include "util/my_tool.h"

namespace colvane::cli {

namespace {

inline constexpr std::string_view kOpenLabel = "Open";

// DIR must name a folder. Checked through the platform layer rather than
// on the UTF-8 text: on Windows a narrow name is not read as UTF-8.
std::string CheckFolder(const std::string& dir_utf8) {
  const std::optional<std::string> dir = cp932::FromUtf8(dir_utf8);
  if (!dir) return "";  // refused with its own message once the command runs
  const PathStatus status = StatPath(*dir);
  if (status.cause != kFileNone) return "Directory does not exist: " + dir_utf8;
  if (!status.folder) return "Directory is actually a file: " + dir_utf8;
  return "";
}

}  // namespace

void AddDirOption(CLI::App& sub, std::string& dir_utf8) {
  sub.add_option("--dir", dir_utf8,
                 "Job folder holding GyoumumeiList.dat and the job files "
                 "(default: see Job folder below)")
      ->type_name("DIR")
      ->check(CLI::Validator(CheckFolder, ""));
}

std::string ArgumentToCp932(std::string_view what, std::string_view utf8) {
  std::optional<std::string> text = cp932::FromUtf8(utf8);
  if (!text) {
    throw CommandError(kExitUsage, std::string(what) + " \"" + std::string(utf8) +
                                       "\" has characters without a Shift-JIS (CP932) form");
  }
  return *std::move(text);
}

std::string JobFolder(std::string_view dir_utf8, UiPort& ui) {
  const JobFolderChoice choice = ChooseJobFolder(dir_utf8);
  if (choice.source == JobFolderSource::kGiven) return ArgumentToCp932("DIR", choice.path);
  if (choice.path.empty()) {
    throw CommandError(kExitFailed, "no job folder: neither XDG_DATA_HOME nor a home folder is known; "
                                    "name one with --dir DIR");
  }
  std::optional<std::string> dir = cp932::FromUtf8(choice.path);
  if (!dir) {
    throw CommandError(kExitFailed, "the job folder \"" + choice.path +
                                        "\" has characters without a Shift-JIS (CP932) form; "
                                        "name another with --dir DIR");
  }
  if (choice.cause != kFileNone) {
    CMyTool::CheckFileException(choice.cause, *dir, 1, ui);
    throw CommandError(kExitFailed, "the job folder could not be created; name another with --dir DIR");
  }
  return *std::move(dir);
}

void ReadJobList(CGyoumuStore& store) {
  if (ReadJobListIfAny(store) != 1) throw CommandError(kExitFailed, "");
}

const CGyoumumeiListData& FindJob(const CGyoumuStore& store, std::string_view job_utf8) {
  // The name as list prints it; failing that, the argument as it stands
  // (a name that itself holds "\x41" typed as it is).
  const std::optional<std::string> name = JobNameFromArgument(job_utf8);
  int index = name ? store.FindJob(*name) : -1;
  if (index < 0) {
    const std::optional<std::string> literal = cp932::FromTypedUtf8(job_utf8).cp932;
    if (literal) index = store.FindJob(*literal);
  }
  if (index < 0) {
    throw CommandError(kExitUsage, "no job named \"" + std::string(job_utf8) + "\" in " +
                                       TextForTerminal(store.JobListPath()));
  }
  return store.m_arrJobList[static_cast<std::size_t>(index)];
}

void LoadChosenJob(CGyoumuStore& store, std::string_view job_utf8, bool by_file,
                   std::string_view job_file_utf8) {
  std::string path;
  if (by_file) {
    path = ArgumentToCp932("--job-file", job_file_utf8);
  } else {
    ReadJobList(store);
    path = store.JobFileOf(FindJob(store, job_utf8));
  }
  LoadJob(store, path);
}

void LoadJob(CGyoumuStore& store, std::string_view job_file_path) {
  if (job_file_path.empty()) throw CommandError(kExitFailed, "the job has no job file path");
  if (StatPath(job_file_path).cause == kFileNotFound) {
    std::string text(job_file_path);
    text.append(kOpenLabel);
    CMyTool::CheckFileException(kFileNotFound, std::move(text), 1, store.Ui());
    throw CommandError(kExitFailed, "");
  }
  if (store.LoadJob(job_file_path) != 1) throw CommandError(kExitFailed, "");
}

}  // namespace colvane::cli
