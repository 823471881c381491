// Input files as the runner and the dialogs read them. A file that starts
// with a byte-order mark (UTF-8 EF BB BF, UTF-16 FF FE or FE FF: the marks
// of platform/text/encoding.h) cannot be Shift-JIS, since no CP932
// character starts with those bytes: it is read as what its mark says and converted to CP932 as it is read. Any other
// file is CP932 already and its bytes are used as they are.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/text/encoding.h"
#include "util/status.h"

namespace colvane {

namespace cp932 {
class UnicodeToCp932Stream;
}

// Turns the bytes of one input file, given in pieces from its first byte
// and cut anywhere, into CP932 bytes: a marked file is converted, any other
// is left as it is.
class InputDecoder {
 public:
  // `cp932_path` names the file in messages.
  explicit InputDecoder(std::string_view cp932_path);
  ~InputDecoder();
  InputDecoder(const InputDecoder&) = delete;
  InputDecoder& operator=(const InputDecoder&) = delete;

  // Turns `buf` from byte `from` on (the next bytes of the file) into
  // their CP932 form, in place; `end`: the file has no more. The bytes of
  // a file's start are held back until three are known (the longest mark).
  // A file without a mark is never copied. A stop, with the text of the
  // run's message, on a fault.
  Status Decode(std::string& buf, std::size_t from, bool end);
  // True once the file's start has shown no mark: every later piece is its
  // own CP932 form.
  bool Plain() const { return decided_ && encoding_ == Encoding::kCp932; }
  // True once the file's start is known, marked or not.
  bool Decided() const { return decided_; }
  // Back to the first byte of the file.
  void Restart();

 private:
  Status Convert(std::string_view text, bool end, std::string& out);

  std::string path_;
  std::string head_;  // the first bytes, while fewer than three are known
  bool decided_ = false;
  Encoding encoding_ = Encoding::kCp932;  // as the file's mark says
  std::unique_ptr<cp932::UnicodeToCp932Stream> stream_;
};

// The most of a file read for its first line: column names fit in it many
// times over, and a file without a line break (a 2 GB log, a binary file)
// is not read whole for them.
inline constexpr std::size_t kFirstLineLimit = std::size_t{1} << 20;

enum class FirstLine { kRead, kUnreadable, kTooLong };

// The first line of an input file as CP932 bytes, up to its first LF and
// without it (a CR before it stays): the column names the dialogs show.
// kUnreadable, with `line` empty, when the file cannot be opened or its
// first line cannot be converted; kTooLong, with `line` empty, when no line
// break comes within kFirstLineLimit bytes.
FirstLine ReadInputFirstLineOf(std::string_view cp932_path, std::string& line);

// As ReadInputFirstLineOf; true only when the line was read.
bool ReadInputFirstLine(std::string_view cp932_path, std::string& line);

}  // namespace colvane
