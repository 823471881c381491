// The files of a run, looked at before they are used. The output must not
// be a file the run reads or a file that holds the job (the run would
// destroy it), nor a FIFO or a device. (How an input is looked at before it
// is read: run/input_source.h.)
#pragma once

#include <string_view>

namespace colvane {

class CGyoumuStore;
class UiPort;

// Before anything is read or written: the output against the base file,
// every additional file, the job file the job was loaded from and the job
// list. Shows the reason as a stopped run's message and returns false.
bool CheckRunFiles(const CGyoumuStore& store, UiPort& ui);

// The file a caller writes after the run (colvane-cli's report) must not
// be any of those files, nor the output: checked as the output is, before
// anything is read or written. Shows the reason and returns false.
bool CheckReportFile(const CGyoumuStore& store, std::string_view cp932_report, UiPort& ui);

}  // namespace colvane
