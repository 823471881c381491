// Byte classes of Shift-JIS (code page 932) text. Every rule in the system
// that looks at single bytes of CP932 text goes through these.
#pragma once

#include <cstddef>
#include <string_view>

namespace colvane::sjis {

constexpr bool IsLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

constexpr bool IsTrailByte(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// Printable single byte: ASCII 0x20..0x7E and half-width katakana 0xA1..0xDF.
constexpr bool IsPrintableSingle(unsigned char b) {
  return (b >= 0x20 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF);
}

// True when the bytes at i and i + 1 form one double-byte character.
constexpr bool IsDoubleByteAt(std::string_view text, std::size_t i) {
  return i + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[i])) &&
         IsTrailByte(static_cast<unsigned char>(text[i + 1]));
}

// The longest prefix of `text` of at most `max_bytes` bytes that does not end
// inside a double-byte character.
constexpr std::size_t CharBoundaryAtOrBefore(std::string_view text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text.size();
  std::size_t i = 0;
  while (i < max_bytes) {
    const std::size_t step = IsDoubleByteAt(text, i) ? 2 : 1;
    if (i + step > max_bytes) break;
    i += step;
  }
  return i;
}

}  // namespace colvane::sjis
