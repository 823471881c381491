// The output file of a run. Every byte of the output passes through
// Write(), in order and in whole lines (each with its CR LF), so that
// whatever the output must go through on its way to the file is done in
// one place. The file is written through a temporary file that replaces
// the target only on Commit(), when every byte is written: a run that
// stops leaves an existing output as it was.
#pragma once

#include <string_view>

#include "platform/file.h"

namespace colvane {

enum class WriteOutcome { kWritten, kOpenFailed, kWriteFailed };

class OutputWriter {
 public:
  // False when the output cannot be opened (kOpenFailed).
  bool Open(std::string_view cp932_path);
  // False once a write has failed; later writes do nothing.
  bool Write(std::string_view lines);
  // kWritten, or kWriteFailed when a write or the replacement failed.
  WriteOutcome Commit();

 private:
  AtomicFileWriter file_;
  bool failed_ = false;
};

}  // namespace colvane
