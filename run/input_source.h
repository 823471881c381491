// The one place where the runner obtains the bytes of an input file, whole
// or a piece at a time. Whatever an input file must go through before its
// lines are cut (its encoding, say) belongs here, so that every way of
// reading it agrees.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/file.h"
#include "run/input_decoding.h"

namespace colvane {

class InputSource {
 public:
  // False, with the text of the run's message, when the file cannot be opened.
  bool Open(std::string_view cp932_path, std::string& stop_text);
  // Why the last Open() failed: a FileCause (a FIFO or a device is
  // kFileAccessDenied); kFileNone after an Open() that succeeded.
  int open_cause() const { return open_cause_; }
  // Appends up to `max` further bytes of the file to `out`, in their CP932
  // form (run/input_decoding.h: a file marked as UTF-8 or UTF-16 is
  // converted, so the bytes appended may be fewer or more); `end` tells
  // that the file has no more. False, with the message text, when a read
  // or the conversion fails.
  bool Append(std::string& out, std::size_t max, bool& end, std::string& stop_text);
  // Appends the rest of the file to `out`, whole. False, with the message
  // text, when it cannot be read or held; `out` is then empty.
  bool ReadAll(std::string& out, std::string& stop_text);
  // Back to the first byte, for a second pass.
  bool Rewind(std::string& stop_text);
  // The size in bytes when it was opened, 0 when not known: a hint.
  std::uint64_t SizeHint() const { return file_.SizeHint(); }

 private:
  FileReader file_;
  std::string path_;
  int open_cause_ = kFileNone;
  std::unique_ptr<InputDecoder> decoder_;
};

// Reads an input file whole into `out`. False, with the message text, when
// it cannot be opened or read; `out` is then empty.
bool ReadInputFile(std::string_view cp932_path, std::string& out, std::string& stop_text);

}  // namespace colvane
