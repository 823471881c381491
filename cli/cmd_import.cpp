// colvane-cli import: creates the job a JSON file describes, or replaces the
// first job of that name, writing the job list and the job file as the
// desktop application's New and Change commands do.
#include <CLI/CLI.hpp>
#include <new>
#include <optional>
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
#include "job/job_validation.h"
#include "job/storage_format.h"
#include "job/store.h"
#include "job/stored_paths.h"
#include "platform/files/file.h"
#include "platform/text/cp932.h"
#include "util/my_tool.h"

namespace colvane::cli {

namespace {

// The key of the JSON form that a refusal of the job's checks is about.
std::string KeyOf(const JobRefusal& refusal) {
  const std::string element = "hukaFiles[" + std::to_string(refusal.huka_file) + "].";
  switch (refusal.field) {
    case JobField::kJobName: return "name";
    case JobField::kInputFile: return "inputFile";
    case JobField::kOutputFile: return "outputFile";
    case JobField::kHukaFiles: return "hukaFiles";
    case JobField::kHukaFileName: return element + "fileName";
    case JobField::kBaseKeyPos: return element + "baseKeyPos";
    case JobField::kHukaKeyPos: return element + "hukaKeyPos";
  }
  return {};
}

// What the terminal is told beside the warning: the key and why.
std::string RefusalDetail(const JobRefusal& refusal, const JobDocument& job) {
  const std::string key = KeyOf(refusal);
  switch (refusal.rule) {
    case JobRule::kFieldsMissing:
      if (refusal.field == JobField::kHukaFiles) return key + ": addHukaItems is 1 but the list is empty";
      return key + ": must not be empty";
    case JobRule::kTooManyHukaFiles:
      return key + ": " + std::to_string(job.huka_files.size()) + " files";
    case JobRule::kHukaFileInvalid:
      return key + (refusal.field == JobField::kHukaFileName ? ": must not be empty" : ": must not be negative");
    case JobRule::kJobNameUnusable:
      return key + ": \"" + JobNameForTerminal(job.entry.m_szJobName.view()) + "\" is not a usable job name";
    case JobRule::kPathTooLong:
      break;
  }
  return key + ": too long";
}

// The checks a job meets in the job detail and additional-file dialogs
// (job/job_validation.h): their own message, then the key that fails them.
void CheckAsTheDialogsDo(const JobDocument& job, const std::string& job_dir,
                         const std::string& list_path, const std::string& file, TerminalUi& ui) {
  const auto refuse = [&](const std::string& cp932_text, const std::string& detail) {
    ui.ShowMessage(cp932_text, cp932::Text("警告"), MsgButtons::kOk, MsgIcon::kWarning);
    throw CommandError(kExitFailed, file + ": " + detail);
  };
  if (const std::optional<JobRefusal> refusal = CheckJob(job_dir, job.entry, job.data, job.huka_files)) {
    refuse(refusal->text, RefusalDetail(*refusal, job));
  }
  // The job is saved only where the detail dialog would save it: the same
  // checks, the same reasons. (Another job's file under another spelling
  // is found under the list's lock, by the save itself, with the text the
  // dialog shows.)
  const std::string_view name = job.entry.m_szJobName.view();
  if (const std::string problem = JobSaveProblem(job_dir, name, list_path, {}); !problem.empty()) {
    const bool the_name = !JobFileNameProblem(name).empty();
    refuse(problem, the_name ? "name: \"" + JobNameForTerminal(name) + "\" is not a usable job name"
                             : std::string("the job cannot be saved there; nothing was changed"));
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
    CheckAsTheDialogsDo(job, store.JobDir(), store.JobListPath(), file_, ui);

    // The naming rule, as the job detail dialog applies it on confirmation;
    // the list holds the path as it reads it back from any current folder.
    job.entry.m_szJobFileName =
        StoredJobFilePath(store.JobDir(), store.JobFilePathFor(job.entry.m_szJobName));

    store.m_data = job.data;
    store.m_arrHukaFiles = job.huka_files;
    JobListUpdate update(store);
    if (update.SaveJobAndList(job.entry, job.entry.m_szJobName.view())) {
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
