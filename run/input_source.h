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
#include "run/input_bytes.h"
#include "run/input_decoding.h"
#include "util/status.h"

namespace colvane {

class InputSource {
 public:
  // A stop, with the text of the run's message, when the file cannot be
  // opened.
  Status Open(std::string_view cp932_path);
  // Why the last Open() failed: a FileCause (a FIFO or a device is
  // kFileAccessDenied); kFileNone after an Open() that succeeded.
  FileCause open_cause() const { return open_cause_; }
  // Appends up to `max` further bytes of the file to `out`, in their CP932
  // form (run/input_decoding.h: a file marked as UTF-8 or UTF-16 is
  // converted, so the bytes appended may be fewer or more); `end` tells
  // that the file has no more. A stop, with the message text, when a read
  // or the conversion fails.
  Status Append(InputBytes& out, std::size_t max, bool& end);
  // The same, for a caller that keeps a few blocks' worth as a string (the
  // checks' samples): the piece is read apart and then appended.
  Status Append(std::string& out, std::size_t max, bool& end);
  // Appends the rest of the file to `out`, whole. A stop, with the message
  // text, when it cannot be read or held; `out` is then empty.
  Status ReadAll(InputBytes& out);
  // Back to the first byte, for a second pass.
  Status Rewind();
  // The size in bytes when it was opened, 0 when not known: a hint.
  std::uint64_t SizeHint() const { return file_.SizeHint(); }

 private:
  // Turns the bytes appended to `out` after `before` into their CP932 form.
  Status DecodeAppended(InputBytes& out, std::size_t before, bool end);

  FileReader file_;
  std::string path_;
  FileCause open_cause_ = kFileNone;
  std::unique_ptr<InputDecoder> decoder_;
};

// Reads an input file whole into `out`. A stop, with the message text, when
// it cannot be opened or read; `out` is then empty.
Status ReadInputFile(std::string_view cp932_path, InputBytes& out);

}  // namespace colvane
