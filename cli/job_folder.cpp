#include "cli/job_folder.h"

#include <CLI/CLI.hpp>
#include <optional>

#include "cli/command.h"
#include "cli/terminal_text.h"
#include "job/job_list_update.h"
#include "job/storage_format.h"
#include "job/store.h"
#include "platform/files/file.h"
#include "platform/system/folders.h"
#include "platform/text/cp932.h"
#include "platform/text/sjis.h"
#include "util/job_folder.h"
#include "util/my_tool.h"

namespace colvane::cli {

namespace {

// Windows reads \" as a quote character, so --dir "C:\業務\" ends DIR
// with a quote and takes the arguments after it into DIR as well. No
// folder is named so; say how to write it.
std::string QuoteTakenIn(const std::string& dir_utf8, std::size_t quote) {
  std::string folder = dir_utf8.substr(0, quote);
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  const std::string doubled = "--dir \"" + folder + "\\\\\"";
  std::string text = "DIR " + dir_utf8 +
                     " holds a quote: a backslash just before the closing quote (\\\") is read "
                     "as a quote that belongs to DIR, and the arguments after it were taken into "
                     "DIR. Write the folder ";
  // "C:" alone would be the current folder of drive C:, not its root.
  if (folder.size() == 2 && folder[1] == ':') return text + "with its backslash doubled (" + doubled + ").";
  return text + "without its last backslash (--dir \"" + folder + "\") or with it doubled (" +
         doubled + ").";
}

// The bytes of a text whose characters are each one byte widened
// (U+0001..U+00FF), when it holds a double-byte CP932 character; a name
// typed by a person never looks so, since CP932 has none of U+0080..U+00FF
// but a few signs.
std::optional<std::string> WidenedBytes(std::string_view utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      bytes.push_back(static_cast<char>(b));
      continue;
    }
    // Only the two-byte forms of U+0080..U+00FF.
    if ((b != 0xC2 && b != 0xC3) || i + 1 == utf8.size()) return std::nullopt;
    const auto c = static_cast<unsigned char>(utf8[++i]);
    if (c < 0x80 || c > 0xBF) return std::nullopt;
    bytes.push_back(static_cast<char>(((b & 0x1F) << 6) | (c & 0x3F)));
  }
  bool double_byte = false;
  for (std::size_t i = 0; i < bytes.size() && !double_byte; ++i) {
    double_byte = sjis::IsDoubleByteAt(bytes, i);
  }
  if (!double_byte) return std::nullopt;
  return bytes;
}

// DIR must name a folder. Checked through the platform layer rather than
// on the UTF-8 text: on Windows a narrow name is not read as UTF-8.
std::string CheckFolder(const std::string& dir_utf8) {
  const std::optional<std::string> dir = cp932::FromUtf8(dir_utf8);
  if (!dir) return "";  // refused with its own message once the command runs
  const PathStatus status = StatPath(*dir);
  if (status.cause != kFileNone) {
    if (const std::size_t quote = dir_utf8.find('"'); quote != std::string::npos) {
      return QuoteTakenIn(dir_utf8, quote);
    }
    return "Directory does not exist: " + dir_utf8;
  }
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
    throw CommandError(kExitFailed, "no job folder: " + std::string(folders::UserDataHomeMissing()) +
                                        "; name one with --dir DIR");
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
    // The name as list printed it to a pipe, its bytes each widened to a
    // character on the way (Wine's cmd.exe reads for /f output so).
    if (const std::optional<std::string> bytes = WidenedBytes(job_utf8)) {
      const std::string printed = cp932::ToUtf8(*bytes);
      if (cp932::FromUtf8(printed) == *bytes) {
        const std::optional<std::string> widened = JobNameFromArgument(printed);
        if (widened) index = store.FindJob(*widened);
      }
    }
  }
  if (index < 0) {
    throw CommandError(kExitUsage, "no job named \"" + std::string(job_utf8) + "\" in " +
                                       TextForTerminal(store.JobListPath()));
  }
  return store.m_arrJobList[static_cast<std::size_t>(index)];
}

void ChosenJob::Define(CLI::App& sub, const std::string& file_help) {
  job_option_ = sub.add_option("JOB", job_utf8_, "Job name (the first job of that name in the list)")
                    ->type_name("");
  file_option_ = sub.add_option("--job-file", job_file_utf8_, file_help)->type_name("PATH");
  job_option_->excludes(file_option_);
}

void ChosenJob::RequireOne() const {
  if (job_option_->count() == 0 && file_option_->count() == 0) {
    throw CLI::RequiredError("JOB or --job-file PATH");
  }
}

void ChosenJob::Load(CGyoumuStore& store) const {
  std::string path;
  if (file_option_->count() > 0) {
    path = ArgumentToCp932("--job-file", job_file_utf8_);
  } else {
    ReadJobList(store);
    path = store.JobFileOf(FindJob(store, job_utf8_));
  }
  LoadJob(store, path);
}

void LoadJob(CGyoumuStore& store, std::string_view job_file_path) {
  if (job_file_path.empty()) throw CommandError(kExitFailed, "the job has no job file path");
  if (StatPath(job_file_path).cause == kFileNotFound) {
    std::string text(job_file_path);
    text.append(storage::kLabelOpen);
    CMyTool::CheckFileException(kFileNotFound, std::move(text), 1, store.Ui());
    throw CommandError(kExitFailed, "");
  }
  if (store.LoadJob(job_file_path) != 1) throw CommandError(kExitFailed, "");
}

}  // namespace colvane::cli
