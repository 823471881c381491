// What the CP932 codec does the same on every system.
#include <cstdio>
#include <cstdlib>

#include "platform/text/cp932.h"

namespace colvane::cp932 {

void ReplaceLookAlikes(char16_t* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    char16_t& c = text[i];
    if (c < 0x00A2) continue;  // most text: nothing to look at
    switch (c) {
      case u'\u301C': c = u'\uFF5E'; break;  // wave dash
      case u'\u2016': c = u'\u2225'; break;  // double vertical line
      case u'\u2212': c = u'\uFF0D'; break;  // minus sign
      case u'\u00A2': c = u'\uFFE0'; break;  // cent sign
      case u'\u00A3': c = u'\uFFE1'; break;  // pound sign
      case u'\u00AC': c = u'\uFFE2'; break;  // not sign
      case u'\u2014': c = u'\u2015'; break;  // em dash
      default: break;
    }
  }
}

std::string Text(std::string_view utf8_literal) {
  std::optional<std::string> s = FromUtf8(utf8_literal);
  if (!s) {
    std::fprintf(stderr, "colvane: literal text without a CP932 form\n");
    std::abort();
  }
  return *std::move(s);
}

}  // namespace colvane::cp932
