// What the commands share about a job folder: the --dir option, arguments
// turned into CP932 text, reading the job list, finding a job by name and
// loading a job file. Failures end the command through CommandError.
#pragma once

#include <string>
#include <string_view>

namespace CLI {
class App;
class Option;
}

namespace colvane {
class CGyoumuStore;
class UiPort;
struct CGyoumumeiListData;
}  // namespace colvane

namespace colvane::cli {

// Adds --dir DIR to a command; DIR must be an existing folder.
void AddDirOption(CLI::App& sub, std::string& dir_utf8);

// A UTF-8 argument as CP932 text. An argument without a CP932 form can name
// no job and no file the core can hold: wrong usage.
std::string ArgumentToCp932(std::string_view what, std::string_view utf8);

// The job folder as CP932 text ending with a separator, chosen by the rule
// of util/job_folder.h from DIR (empty when --dir is not given). A folder
// that cannot be named, has no CP932 form or cannot be created ends the
// command; the cause of a failed creation is shown through `ui`.
std::string JobFolder(std::string_view dir_utf8, UiPort& ui);

// Reads the job list of the store's folder. A folder without a list (or with
// the empty file a first start of the desktop application leaves) has no
// jobs yet: that is not a failure, and nothing is created.
void ReadJobList(CGyoumuStore& store);

// The first list entry named `job_utf8`, as the main window finds it.
const CGyoumumeiListData& FindJob(const CGyoumuStore& store, std::string_view job_utf8);

// The job a command works on, named by JOB (the first list entry of that
// name) or by --job-file PATH: run and preview take it the same way.
class ChosenJob {
 public:
  // Adds JOB and --job-file; `file_help` says what the command does with
  // the file.
  void Define(CLI::App& sub, const std::string& file_help);
  // For the command's callback: neither JOB nor --job-file is wrong usage.
  void RequireOne() const;
  // Loads the chosen job into the store as LoadJob does.
  void Load(CGyoumuStore& store) const;

 private:
  std::string job_utf8_;
  std::string job_file_utf8_;
  CLI::Option* job_option_ = nullptr;
  CLI::Option* file_option_ = nullptr;
};

// Loads a job file into the store. A missing file is reported as such and
// is not created (the loader would leave an empty file behind).
void LoadJob(CGyoumuStore& store, std::string_view job_file_path);

}  // namespace colvane::cli
