#include "cli/job_folder.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <optional>

#include "cli/command.h"
#include "cli/terminal_text.h"
#include "job/job_list_update.h"
#include "job/store.h"
#include "platform/cp932.h"
#include "platform/file.h"
#include "util/job_folder.h"
#include "util/my_tool.h"

namespace colvane::cli {

namespace {

inline constexpr std::string_view kOpenLabel = "Open";

// stat() of a CP932 path under its native name; returns errno or 0.
int StatPath(std::string_view cp932_path, struct stat& st) {
  const std::string native = NativePath(cp932_path);
  return ::stat(native.c_str(), &st) == 0 ? 0 : errno;
}

}  // namespace

void AddDirOption(CLI::App& sub, std::string& dir_utf8) {
  sub.add_option("--dir", dir_utf8,
                 "Job folder holding GyoumumeiList.dat and the job files "
                 "(default: see Job folder below)")
      ->type_name("DIR")
      ->check(CLI::ExistingDirectory.description(""));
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
    const std::optional<std::string> literal = cp932::FromUtf8(job_utf8);
    if (literal) index = store.FindJob(*literal);
  }
  if (index < 0) {
    throw CommandError(kExitUsage, "no job named \"" + std::string(job_utf8) + "\" in " +
                                       TextForTerminal(store.JobListPath()));
  }
  return store.m_arrJobList[static_cast<std::size_t>(index)];
}

void LoadJob(CGyoumuStore& store, std::string_view job_file_path) {
  if (job_file_path.empty()) throw CommandError(kExitFailed, "the job has no job file path");
  struct stat st {};
  const int err = StatPath(job_file_path, st);
  if (err != 0 && FileCauseFromErrno(err, false) == kFileNotFound) {
    std::string text(job_file_path);
    text.append(kOpenLabel);
    CMyTool::CheckFileException(kFileNotFound, std::move(text), 1, store.Ui());
    throw CommandError(kExitFailed, "");
  }
  if (store.LoadJob(job_file_path) != 1) throw CommandError(kExitFailed, "");
}

}  // namespace colvane::cli
