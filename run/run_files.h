// The files of a run, looked at before they are used. The output must not
// be a file the run reads or a file that holds the job (the run would
// destroy it), nor a FIFO or a device; an input must be a regular file and
// must fit in the memory left.
#pragma once

#include <string>
#include <string_view>

namespace colvane {

class CGyoumuStore;
class UiPort;

// Before anything is read or written: the output against the base file,
// every additional file, the job file the job was loaded from and the job
// list. Shows the reason as a stopped run's message and returns false.
bool CheckRunFiles(const CGyoumuStore& store, UiPort& ui);

// Reads one input of the run whole into `bytes`. A file that is not regular
// is not opened, a file that cannot be opened or read is named, and so is
// one that does not fit in memory: the message is shown and false returned.
bool ReadRunInput(std::string_view cp932_path, std::string& bytes, UiPort& ui);

}  // namespace colvane
