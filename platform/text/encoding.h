// The encodings text files are read and written in, as one table. The
// command line offers for output the rows that can be written; the output
// writer takes its mark and converter from the row asked for; an input's
// mark finds its row, which converts it to CP932 and names it in messages.
// A new encoding is a new row (and, to be written, its converter).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace colvane {

namespace cp932 {
struct ConversionFault;
}

enum class Encoding { kCp932, kUtf8, kUtf16Le, kUtf16Be };

struct EncodingInfo {
  Encoding encoding;
  // As users know it, in messages ("UTF-16LE"); also the converter's name.
  std::string_view name;
  // How the command line names it as the output's encoding; "" when the
  // encoding is only read.
  std::string_view output_name;
  // Other names the command line takes for it, as other programs call it.
  std::span<const std::string_view> other_output_names;
  // The byte-order mark a file in it may start with ("" for none). A
  // marked input is read as its mark says; an output starts with the mark
  // when asked.
  std::string_view mark;
  // Bytes of one code unit and their order, so that a line's end can be
  // found before the text is converted.
  std::size_t unit;
  bool big_endian;
  // Appends the CP932 text `cp932` in this encoding to `out`. Null for
  // CP932 itself, whose bytes are written as they are.
  cp932::ConversionFault (*from_cp932)(std::string_view cp932, std::string& out);
};

// Every row; CP932, the system's own, first.
std::span<const EncodingInfo> Encodings();

const EncodingInfo& InfoOf(Encoding encoding);

// The encoding whose mark `bytes` starts with (the longest mark that fits)
// and the mark's length; kCp932 and 0 when none fits.
Encoding EncodingOfMark(std::string_view bytes, std::size_t& mark_length);

// The bytes a reader must have seen to know which mark, if any, a file
// starts with.
std::size_t LongestMark();

}  // namespace colvane
