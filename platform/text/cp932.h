// The CP932 codec: Microsoft's mapping (ICU "windows-31j"), used only at the
// edges where byte text meets the screen, a terminal or the file system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace colvane::cp932 {

// CP932 bytes to UTF-16 / UTF-8. Bytes without a mapping become U+FFFD.
std::u16string ToUtf16(std::string_view cp932);
std::string ToUtf8(std::string_view cp932);

// CP932 bytes to UTF-8, or nullopt when a byte sequence has no mapping (a
// lone lead byte, an unassigned code). For names handed to the operating
// system, where a replacement character would name another file.
std::optional<std::string> ToUtf8Exact(std::string_view cp932);

// UTF-16 / UTF-8 to CP932. nullopt when a character has no CP932 form (or the
// input is not well-formed): such text is refused, never replaced by '?'.
std::optional<std::string> FromUtf16(std::u16string_view utf16);
std::optional<std::string> FromUtf8(std::string_view utf8);

// Replaces, in place, the look-alikes that other systems and input methods
// write for a character CP932 holds under exactly one code with the
// character the Microsoft mapping reads that code as, so that they encode:
// U+301C -> 0x8160, U+2016 -> 0x8161, U+2212 -> 0x817C, U+00A2 -> 0x8191,
// U+00A3 -> 0x8192, U+00AC -> 0x81CA, U+2014 -> 0x815C.
void ReplaceLookAlikes(char16_t* text, std::size_t length);

// Text a person typed: an edit box of a window, a job description handed to
// the command-line tool. The look-alikes above take their one CP932 code
// (ReplaceLookAlikes); everything else converts exactly as FromUtf16. A path
// picked in a file chooser names an existing file and never comes through
// here.
struct TypedText {
  std::optional<std::string> cp932;  // nullopt when refused
  // When refused: the first character without a CP932 form (U+FFFD for a
  // broken sequence), where it starts in the input's own units (UTF-16 code
  // units or UTF-8 bytes), and which character of the text it is, from 1.
  char32_t refused = 0;
  std::size_t refused_offset = 0;
  std::size_t refused_number = 0;
};
TypedText FromTypedUtf16(std::u16string_view typed);
TypedText FromTypedUtf8(std::string_view typed);

// "U+301C": how a message names a character that cannot be shown in CP932.
std::string CodePointName(char32_t c);

// A literal text of the system, written in UTF-8 in the source. Every literal
// has a CP932 form; a missing one is a programming error and aborts.
std::string Text(std::string_view utf8_literal);

}  // namespace colvane::cp932
