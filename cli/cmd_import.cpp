// colvane-cli import: creates the job a JSON file describes, or replaces the
// first job of that name, writing the job list and the job file as the
// desktop application's New and Change commands do.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <new>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "cli/job_folder.h"
#include "cli/job_json.h"
#include "cli/terminal_text.h"
#include "cli/terminal_ui.h"
#include "job/job_list_update.h"
#include "job/job_name_rules.h"
#include "job/store.h"
#include "job/stored_paths.h"
#include "platform/files/file.h"
#include "platform/text/cp932.h"
#include "util/my_tool.h"

namespace colvane::cli {

namespace {

// The checks the job detail dialog makes before it confirms a job: its own
// message, then the key that fails them.
void CheckAsTheJobDialogDoes(const JobDocument& job, const std::string& job_dir,
                             const std::string& file, TerminalUi& ui) {
  const auto refuse = [&](const std::string& cp932_text, const std::string& detail) {
    ui.ShowMessage(cp932_text, cp932::Text("警告"), MsgButtons::kOk, MsgIcon::kWarning);
    throw CommandError(kExitFailed, file + ": " + detail);
  };
  const std::string bad_input = cp932::Text("入力データが正しくありません");
  if (job.entry.m_szJobName.empty()) refuse(bad_input, "name: must not be empty");
  if (job.data.m_szInputFile.empty()) refuse(bad_input, "inputFile: must not be empty");
  if (job.data.m_szOutputFile.empty()) refuse(bad_input, "outputFile: must not be empty");
  if (job.data.m_bAddHukaItems == 1 && job.huka_files.empty()) {
    refuse(bad_input, "hukaFiles: addHukaItems is 1 but the list is empty");
  }
  if (job.huka_files.size() > static_cast<std::size_t>(kMaxHukaFiles)) {
    refuse(cp932::Text("付加ファイルは５個を超えることができません"),
           "hukaFiles: " + std::to_string(job.huka_files.size()) + " files");
  }
  // The name becomes the job file's name inside the job folder.
  if (std::string problem = JobNameProblem(job_dir, job.entry.m_szJobName); !problem.empty()) {
    refuse(problem, "name: \"" + JobNameForTerminal(job.entry.m_szJobName.view()) +
                        "\" is not a usable job name");
  }
}

// The 1-based line of the first byte that is not part of well-formed
// UTF-8; 0 when the whole text is UTF-8.
std::size_t FirstLineNotUtf8(std::string_view bytes) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == '\n') ++line;
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range
    if (b < 0x80) {
      n = 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
      n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      n = 3;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      n = 4;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      return line;
    }
    if (i + n > bytes.size()) return line;
    for (std::size_t k = 1; k < n; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return line;
    }
    i += n;
  }
  return 0;
}

class ImportCommand final : public Command {
 public:
  void Define(CLI::App& sub) override {
    AddDirOption(sub, dir_);
    sub.add_option("FILE", file_, "JSON file of one job, as show --json prints it")
        ->type_name("FILE.json")
        ->required();
  }

  int Run(TerminalUi& ui) override {
    CGyoumuStore store(JobFolder(dir_, ui), ui);
    const std::string path = ArgumentToCp932("FILE", file_);
    JobDocument job;
    try {
      std::string bytes;
      // A pipe is welcome: show --json of one folder can feed import of another.
      if (const int cause = ReadWholeFile(path, bytes, ReadKinds::kAny); cause != kFileNone) {
        CMyTool::CheckFileException(cause, path + "Open", 1, ui);
        throw CommandError(kExitFailed, "");
      }
      if (const std::size_t line = FirstLineNotUtf8(bytes); line != 0) {
        // A job typed in a Windows editor is often saved as Shift-JIS: the
        // parser's own words ("ill-formed UTF-8 byte") would not tell why.
        throw CommandError(kExitFailed, file_ + ": line " + std::to_string(line) +
                                            " is not UTF-8 text. A JSON job file must be saved "
                                            "as UTF-8 (not Shift-JIS); save it again as UTF-8 "
                                            "and import it.");
      }
      job = JobFromJson(nlohmann::json::parse(bytes));
    } catch (const nlohmann::json::parse_error& e) {
      throw CommandError(kExitFailed, file_ + ": not valid JSON: " + e.what());
    } catch (const JobJsonError& e) {
      throw CommandError(kExitFailed, file_ + ": " + e.what());
    } catch (const std::bad_alloc&) {
      throw CommandError(kExitFailed, file_ + ": too large to be read, or memory ran out; "
                                              "nothing was changed");
    }
    CheckAsTheJobDialogDoes(job, store.JobDir(), file_, ui);

    // The naming rule, as the job detail dialog applies it on confirmation;
    // the list holds the path as it reads it back from any current folder.
    job.entry.m_szJobFileName =
        StoredJobFilePath(store.JobDir(), store.JobFilePathFor(job.entry.m_szJobName));

    store.m_data = job.data;
    store.m_arrHukaFiles = job.huka_files;
    JobListUpdate update(store);
    if (update.SaveJobAndList(job.entry, job.entry.m_szJobName.view()) == 1) return kExitOk;
    if (update.LockTimedOut()) {
      throw CommandError(kExitFailed, "another program kept changing the job list for " +
                                          std::to_string(kJobListLockWait.count() / 1000) +
                                          " s; nothing was changed, try again");
    }
    return kExitFailed;
  }

 private:
  std::string dir_;
  std::string file_;
};

}  // namespace

std::unique_ptr<Command> MakeImportCommand() { return std::make_unique<ImportCommand>(); }

}  // namespace colvane::cli
