/*
 * Converts between stored CP932 bytes and what a terminal shows. ForTerminal walks CP932
 * characters, keeps as UTF-8 each one whose UTF-8 form converts back to the same bytes, and
 * escapes every other byte as \xHH. JobNameFromArgument undoes the job-name form of that escaping.
 * Utf8ForTerminal applies the same escaping to UTF-8 from outside, using Utf8CharLength to find
 * the well-formed characters.
 */
#include "cli/terminal_text.h"

#include <cstdio>

#include "platform/text/cp932.h"
#include "platform/text/sjis.h"

namespace colvane::cli {

namespace {

// Tests the UTF-8 form. One byte below 0x20, or DEL, is a C0 control; the pair C2 80..C2 9F is a
// C1 control.
bool IsControl(std::string_view utf8) {
  if (utf8.size() == 1) {
    const auto c = static_cast<unsigned char>(utf8[0]);
    return c < 0x20 || c == 0x7F;
  }
  // C1 controls U+0080..U+009F.
  return utf8.size() == 2 && static_cast<unsigned char>(utf8[0]) == 0xC2 &&
         static_cast<unsigned char>(utf8[1]) < 0xA0;
}

void AppendEscaped(std::string& out, std::string_view bytes) {
  for (const char b : bytes) {
    char buf[5];
    // Five bytes hold "\xHH" and its terminator. Hex digits are uppercase, so byte 0x0A prints as
    // "\x0A".
    std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(b));
    out.append(buf);
  }
}

std::string ForTerminal(std::string_view cp932, bool escape_backslash) {
  std::string out;
  out.reserve(cp932.size() * 3 / 2);
  for (std::size_t i = 0; i < cp932.size();) {
    // Steps over whole double-byte characters, so a second byte equal to the backslash byte is
    // never read as a backslash on its own.
    const std::size_t n = sjis::IsDoubleByteAt(cp932, i) ? 2 : 1;
    const std::string_view ch = cp932.substr(i, n);
    i += n;
    // Handled before conversion. Job names double it, so JobNameFromArgument can tell a real
    // backslash from the start of \xHH.
    if (ch == "\\") {
      out.append(escape_backslash ? "\\\\" : "\\");
      continue;
    }
    const std::string utf8 = cp932::ToUtf8(ch);
    const std::optional<std::string> back = cp932::FromUtf8(utf8);
    // A code that shares its Unicode character with another code converts back to different bytes,
    // and so it is escaped here.
    if (IsControl(utf8) || !back || *back != ch) {
      AppendEscaped(out, ch);
    } else {
      out.append(utf8);
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string JobNameForTerminal(std::string_view cp932) { return ForTerminal(cp932, true); }

std::string TextForTerminal(std::string_view cp932) { return ForTerminal(cp932, false); }

std::size_t Utf8CharLength(std::string_view text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  std::size_t n = 0;
  // Narrowing the second byte after E0, ED, F0 and F4 rejects overlong forms, surrogates and
  // values above U+10FFFF. For example, in ED A0 80 the A0 is above 9F, so the result is 0.
  unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    // Continuation bytes, C0, C1 and F5..FF never start a character.
    return 0;
  }
  // A sequence cut off at the end of the text counts as malformed.
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return 0;
  }
  return n;
}

std::string Utf8ForTerminal(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t n = Utf8CharLength(utf8, i);
    // On 0, one byte is taken, so the loop still advances and each bad byte is escaped separately.
    const std::string_view ch = utf8.substr(i, n == 0 ? 1 : n);
    i += ch.size();
    if (n == 0 || IsControl(ch)) {
      AppendEscaped(out, ch);
    } else {
      out.append(ch);
    }
  }
  return out;
}

std::optional<std::string> JobNameFromArgument(std::string_view utf8) {
  std::string out;
  std::string plain;  // UTF-8 not yet converted
  // plain gathers the UTF-8 found between escapes and converts it in one piece, keeping its place
  // in the output.
  const auto flush = [&]() -> bool {
    if (plain.empty()) return true;
    // Typed in a terminal: a job named with ～ is found when typed with
    // the 〜 of an input method (cp932::FromTypedUtf8).
    std::optional<std::string> text = cp932::FromTypedUtf8(plain).cp932;
    if (!text) return false;
    out.append(*text);
    plain.clear();
    return true;
  };
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // Checked before \x, so "\\x41" gives one backslash followed by the plain text "x41".
    if (utf8[i] == '\\' && i + 1 < utf8.size() && utf8[i + 1] == '\\') {
      if (!flush()) return std::nullopt;
      out.push_back('\\');
      ++i;
      continue;
    }
    // Both characters after \x must be hex digits. "\xZ1", or a backslash near the end, stays in
    // plain and converts as typed text.
    if (utf8[i] == '\\' && i + 3 < utf8.size() && utf8[i + 1] == 'x') {
      const int hi = HexDigit(utf8[i + 2]);
      const int lo = HexDigit(utf8[i + 3]);
      if (hi >= 0 && lo >= 0) {
        if (!flush()) return std::nullopt;
        // Two hex digits form one raw byte, so "\x81" gives 0x81.
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 3;
        continue;
      }
    }
    plain.push_back(utf8[i]);
  }
  // Converts the last run of plain text. If any run has no CP932 form, the whole name is nullopt.
  if (!flush()) return std::nullopt;
  return out;
}

}  // namespace colvane::cli
