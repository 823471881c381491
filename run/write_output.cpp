#include "run/write_output.h"

#include <algorithm>
#include <chrono>

#include "platform/files/stale_temp_files.h"
#include "platform/text/unicode_text.h"
#include "run/output_sink.h"
#include "run/run_messages.h"
#include "run/run_options.h"
#include "util/paths.h"

namespace colvane {

// A writer killed mid-run (a power cut, kill -9) leaves its temporary file
// beside the output; the next run there removes it. Only files untouched
// this long: the output's folder may be a share where another machine's
// live writer holds its file by a lock this machine does not see.
constexpr std::chrono::seconds kStaleOutputTempAge{60 * 60};

OutputWriter::OutputWriter(const RunOptions& options) : sink_(options.sink) {
  const EncodingInfo& info = InfoOf(options.output_encoding);
  if (info.from_cp932) encoding_ = &info;
  if (options.output_bom) mark_ = info.mark;
}

bool OutputWriter::Open(std::string_view cp932_path) {
  failed_ = false;
  lines_written_ = 0;
  bad_line_ = 0;
  if (!sink_) {
    (void)SweepStaleTempFiles(paths::DirPart(cp932_path), kStaleOutputTempAge);
    if (file_.Open(cp932_path) != kFileNone) return false;
  }
  if (!mark_.empty() && !Put(mark_)) failed_ = true;
  return true;
}

bool OutputWriter::Write(std::string_view lines) {
  if (failed_) return false;
  if (encoding_) {
    // Whole lines come in, so no character is cut between two writes.
    encoded_.clear();
    if (const cp932::ConversionFault fault = encoding_->from_cp932(lines, encoded_)) {
      bad_line_ = lines_written_ + fault.line;
      failed_ = true;
      return false;
    }
    lines_written_ += static_cast<std::uint64_t>(std::count(lines.begin(), lines.end(), '\n'));
    lines = encoded_;
  }
  if (!Put(lines)) failed_ = true;
  return !failed_;
}

bool OutputWriter::Put(std::string_view bytes) {
  if (sink_) {
    sink_->Take(bytes);
    return true;
  }
  return file_.Write(bytes) == kFileNone;
}

WriteOutcome OutputWriter::Commit() {
  if (sink_) return failed_ ? WriteOutcome::kWriteFailed : WriteOutcome::kWritten;
  if (failed_) {
    file_.Abandon();
    return WriteOutcome::kWriteFailed;
  }
  return file_.Commit() == kFileNone ? WriteOutcome::kWritten : WriteOutcome::kWriteFailed;
}

std::string OutputWriter::FailureText(std::string_view cp932_path) const {
  return bad_line_ > 0 ? NoOutputFormText(cp932_path, bad_line_, encoding_->name)
                        : WriteErrorText(cp932_path);
}

}  // namespace colvane
