// Typed text to CP932: the look-alikes of other input methods, and the first
// character that has no CP932 form. Built on FromUtf16, so that any codec
// behind cp932.h serves it.
#include <cstddef>
#include <cstdio>
#include <vector>

#include "platform/text/cp932.h"

namespace colvane::cp932 {
namespace {

// The character a look-alike stands for, as the CP932 mapping reads its one
// code back (0x8160 is U+FF5E): the one table of ReplaceLookAlikes.
char32_t Intended(char32_t c) {
  if (c > 0xFFFF) return c;
  char16_t unit = static_cast<char16_t>(c);
  ReplaceLookAlikes(&unit, 1);
  return unit;
}

struct Char {
  char32_t c;
  std::size_t offset;  // in the input's units
};

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
  }
}

// U+FFFD marks a broken sequence of the input: it is refused, as it stands
// for something the user never typed.
TypedText Convert(const std::vector<Char>& chars) {
  std::u16string intended;
  intended.reserve(chars.size());
  bool broken = false;
  for (const Char& ch : chars) {
    broken = broken || ch.c == 0xFFFD;
    AppendUtf16(intended, Intended(ch.c));
  }
  TypedText result;
  if (!broken) {
    result.cp932 = FromUtf16(intended);
    if (result.cp932) return result;
  }
  // Refused: find the first character that is, one at a time.
  for (std::size_t i = 0; i < chars.size(); ++i) {
    std::u16string one;
    AppendUtf16(one, Intended(chars[i].c));
    if (chars[i].c != 0xFFFD && FromUtf16(one)) continue;
    result.refused = chars[i].c;
    result.refused_offset = chars[i].offset;
    result.refused_number = i + 1;
    break;
  }
  return result;
}

}  // namespace

TypedText FromTypedUtf16(std::u16string_view typed) {
  std::vector<Char> chars;
  chars.reserve(typed.size());
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char32_t u = typed[i];
    const bool high = u >= 0xD800 && u <= 0xDBFF;
    const bool low_next = i + 1 < typed.size() && typed[i + 1] >= 0xDC00 && typed[i + 1] <= 0xDFFF;
    if (high && low_next) {
      chars.push_back({0x10000 + ((u - 0xD800) << 10) + (typed[i + 1] - 0xDC00), i});
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      chars.push_back({0xFFFD, i});  // a lone surrogate
    } else {
      chars.push_back({u, i});
    }
  }
  return Convert(chars);
}

TypedText FromTypedUtf8(std::string_view typed) {
  std::vector<Char> chars;
  chars.reserve(typed.size());
  std::size_t i = 0;
  while (i < typed.size()) {
    const std::size_t start = i;
    const auto b = static_cast<unsigned char>(typed[i++]);
    int extra = 0;
    char32_t c = 0;
    char32_t min = 0;
    if (b < 0x80) {
      c = b;
    } else if (b >= 0xC2 && b <= 0xDF) {
      extra = 1, c = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2, c = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3, c = b & 0x07, min = 0x10000;
    } else {
      chars.push_back({0xFFFD, start});
      continue;
    }
    bool ok = true;
    for (int k = 0; k < extra; ++k) {
      if (i >= typed.size() || (static_cast<unsigned char>(typed[i]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (static_cast<unsigned char>(typed[i++]) & 0x3F);
    }
    if (!ok || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    chars.push_back({c, start});
  }
  return Convert(chars);
}

std::string CodePointName(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

}  // namespace colvane::cp932
