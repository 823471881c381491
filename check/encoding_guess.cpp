#include "check/encoding_guess.h"

#include <cstddef>

namespace colvane {

bool LooksLikeUnmarkedUtf8(std::string_view bytes) {
  bool wide = false;  // a character of three or more bytes seen
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  while (i < n) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t c = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
      c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      c = b & 0x07;
    } else {
      return false;  // a continuation byte or C0, C1, F5-FF: never a start
    }
    for (std::size_t k = 1; k < length; ++k) {
      if (i + k == n) return wide || length >= 3;  // cut by the sample's end
      const auto t = static_cast<unsigned char>(bytes[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      c = (c << 6) | (t & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF)) {
      return false;
    }
    if (length >= 3) wide = true;
    i += length;
  }
  return wide;
}

}  // namespace colvane
