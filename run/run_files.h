// The files of a run, looked at before they are used. The output must not
// be a file the run reads or a file that holds the job (the run would
// destroy it), nor a FIFO or a device. (The run's other steps before it
// writes: run/run_preparation.h. How an input is looked at before it is
// read: run/input_source.h.)
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace colvane {

class CGyoumuStore;
class UiPort;

// A file that a run must leave as it is, named as its message names it.
struct KeptFile {
  std::string role_utf8;  // "ベースファイル", "付加ファイル 1", ...
  std::string path;       // CP932, as the run resolves it
};

// Every file the run's output (and any file written beside the run, such as
// its report) must not be: the base file, every additional file, the job
// file the job was loaded from, the job list and the list's lock file
// (written over, it would let a second program change the list while
// another still holds the lock), and the job folder's run history and its
// lock file.
std::vector<KeptFile> FilesToKeep(const CGyoumuStore& store);

// The file a caller writes after the run (colvane-cli's report) must not
// be any of those files, nor the output: checked as the output is, before
// anything is read or written. Shows the reason and returns false.
bool CheckReportFile(const CGyoumuStore& store, std::string_view cp932_report, UiPort& ui);

}  // namespace colvane
