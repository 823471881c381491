// colvane-cli import: creates the job a JSON file describes, or replaces the
// first job of that name, writing the job list and the job file as the
// desktop application's New and Change commands do.
#include <CLI/CLI.hpp>
#include <new>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "cli/job_folder.h"
#include "cli/job_json.h"
#include "cli/job_json_file.h"
#include "cli/terminal_text.h"
#include "cli/terminal_ui.h"
#include "job/job_list_update.h"
#include "job/job_name_rules.h"
#include "job/storage_format.h"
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
        CMyTool::CheckFileException(cause, path + std::string(storage::kLabelOpen), 1, ui);
        throw CommandError(kExitFailed, "");
      }
      job = JobFromJsonFile(bytes);
    } catch (const JobJsonError& e) {
      // The message may quote the file (a key, a text, the parser's "last
      // read"): its control characters are shown, never sent to the terminal.
      throw CommandError(kExitFailed, file_ + ": " + Utf8ForTerminal(e.what()));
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
    if (update.SaveJobAndList(job.entry, job.entry.m_szJobName.view()) == 1) {
      ui.ChangeMade();
      return kExitOk;
    }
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
