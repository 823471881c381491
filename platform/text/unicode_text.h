// Unicode text where it meets CP932 byte text: input files written by other
// systems in UTF-8 or UTF-16, and output wanted in UTF-8. The conversion is
// strict both ways: a character without a form on the other side, or bytes
// that are not well-formed, end it with where and what, never with '?' or
// U+FFFD in the data.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/text/encoding.h"

namespace colvane::cp932 {

struct ConversionFault {
  enum class Kind {
    kNone,
    kIllFormed,  // the bytes are not well-formed in the source encoding
    kNoForm,     // a well-formed character has no form in the target
  };
  Kind kind = Kind::kNone;
  std::size_t line = 0;    // 1-based line of the source where it happened
  char32_t character = 0;  // kNoForm from Unicode: the character
  std::string bytes;       // kIllFormed, and kNoForm from CP932: the bytes

  explicit operator bool() const { return kind != Kind::kNone; }
};

// Converts text in a Unicode `encoding` to CP932, replacing look-alikes as
// ReplaceLookAlikes does. The text may come in pieces cut anywhere, even
// inside a character; it is worked through a block at a time, so that a
// large file never exists whole as UTF-16. Lines are counted across pieces.
class UnicodeToCp932Stream {
 public:
  explicit UnicodeToCp932Stream(Encoding encoding);
  ~UnicodeToCp932Stream();
  UnicodeToCp932Stream(const UnicodeToCp932Stream&) = delete;
  UnicodeToCp932Stream& operator=(const UnicodeToCp932Stream&) = delete;

  // Appends the CP932 form of the next piece to `out`. `last`: no more
  // follows, so a character cut short at the end is a fault. On a fault,
  // `out` holds what came before it and the stream is done.
  ConversionFault Convert(std::string_view piece, bool last, std::string& out);
  // Back to the start of a text.
  void Reset();

 private:
  struct Converters;
  std::unique_ptr<Converters> converters_;
  std::size_t lines_before_ = 0;  // LFs converted before the current block
};

// The whole of `text` (without its byte-order mark) through a stream.
ConversionFault UnicodeToCp932(std::string_view text, Encoding encoding, std::string& out);

// Converts CP932 bytes to UTF-8 and appends them to `out`; bytes without a
// mapping are a fault (kNoForm with those bytes).
ConversionFault Cp932ToUtf8(std::string_view cp932, std::string& out);

}  // namespace colvane::cp932
