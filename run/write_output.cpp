#include "run/write_output.h"

namespace colvane {

bool OutputWriter::Open(std::string_view cp932_path) {
  failed_ = false;
  return file_.Open(cp932_path) == kFileNone;
}

bool OutputWriter::Write(std::string_view lines) {
  if (!failed_ && file_.Write(lines) != kFileNone) failed_ = true;
  return !failed_;
}

WriteOutcome OutputWriter::Commit() {
  if (failed_) {
    file_.Abandon();
    return WriteOutcome::kWriteFailed;
  }
  return file_.Commit() == kFileNone ? WriteOutcome::kWritten : WriteOutcome::kWriteFailed;
}

}  // namespace colvane
