/*
 * Copies the text byte by byte, writing each control byte as a backslash, x and two upper-case hex
 * digits; a line feed becomes \x0A.
 */
#include "util/shown_text.h"

namespace colvane {

std::string ShownText(std::string_view cp932) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(cp932.size());
  for (const char c : cp932) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b != 0x7F) {
      out.push_back(c);
      continue;
    }
    out.append("\\x");
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0xF]);
  }
  return out;
}

}  // namespace colvane
