// The output file of a run. Every byte of the output passes through
// Write(), in order and in whole lines (each with its CR LF), so that
// whatever the output must go through on its way to the file is done in
// one place. The file is written through a temporary file that replaces
// the target only on Commit(), when every byte is written: a run that
// stops leaves an existing output as it was. With a sink (RunOptions::sink)
// the same bytes go to the sink and no file is opened at all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/file.h"
#include "platform/text/encoding.h"

namespace colvane {

class OutputSink;
struct RunOptions;

enum class WriteOutcome { kWritten, kOpenFailed, kWriteFailed };

class OutputWriter {
 public:
  OutputWriter() = default;
  // The output in the encoding `options` asks for: the CP932 bytes as they
  // are built, or converted by the encoding's row (with its mark when asked).
  explicit OutputWriter(const RunOptions& options);

  // False when the output cannot be opened (kOpenFailed).
  bool Open(std::string_view cp932_path);
  // False once a write has failed; later writes do nothing.
  bool Write(std::string_view lines);
  // kWritten, or kWriteFailed when a write or the replacement failed.
  WriteOutcome Commit();
  // The text of the run's message once a Write() or the Commit() failed:
  // the write error, or the output line that has no UTF-8 form.
  std::string FailureText(std::string_view cp932_path) const;

 private:
  // Writes to the sink or the file.
  bool Put(std::string_view bytes);

  AtomicFileWriter file_;
  OutputSink* sink_ = nullptr;
  bool failed_ = false;
  const EncodingInfo* encoding_ = nullptr;  // null: CP932 as built
  std::string_view mark_;
  std::uint64_t lines_written_ = 0;  // when converting, to name a line
  std::uint64_t bad_line_ = 0;       // from 1; 0: none
  std::string encoded_;
};

}  // namespace colvane
