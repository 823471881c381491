// Unicode text to CP932 on Windows: UTF-8 and UTF-16 are decoded here,
// strictly, and each line is encoded through code page 932 with no best fit
// and no default character, so that a fault names its line and its bytes or
// character exactly as on POSIX.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <optional>

#include "platform/text/cp932.h"
#include "platform/text/cp932_win.h"
#include "platform/text/unicode_text.h"

namespace colvane::cp932 {
namespace {

ConversionFault Fault(ConversionFault::Kind kind, std::size_t line) {
  ConversionFault fault;
  fault.kind = kind;
  fault.line = line;
  return fault;
}

void AppendUtf16(char32_t c, std::u16string& out) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

// Decodes as much of `in` as forms whole characters. Returns the bytes
// used; `bad` is set to the bytes of an ill-formed sequence. A character cut
// short at the end is left for the next piece unless `last`.
std::size_t DecodeUtf8(std::string_view in, bool last, std::u16string& out, std::string& bad) {
  std::size_t i = 0;
  while (i < in.size()) {
    const auto b0 = static_cast<unsigned char>(in[i]);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    std::size_t n = 0;
    char32_t c = 0, min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) { n = 2; c = b0 & 0x1F; min = 0x80; }
    else if (b0 >= 0xE0 && b0 <= 0xEF) { n = 3; c = b0 & 0x0F; min = 0x800; }
    else if (b0 >= 0xF0 && b0 <= 0xF4) { n = 4; c = b0 & 0x07; min = 0x10000; }
    else { bad = std::string(in.substr(i, 1)); return i; }
    std::size_t k = 1;
    for (; k < n && i + k < in.size(); ++k) {
      const auto b = static_cast<unsigned char>(in[i + k]);
      if ((b & 0xC0) != 0x80) break;
      c = (c << 6) | (b & 0x3F);
    }
    if (k < n) {
      if (i + k == in.size() && !last) return i;  // cut by the piece
      bad = std::string(in.substr(i, k));
      return i;
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      bad = std::string(in.substr(i, n));
      return i;
    }
    AppendUtf16(c, out);
    i += n;
  }
  return i;
}

std::size_t DecodeUtf16(std::string_view in, bool big_endian, bool last, std::u16string& out,
                        std::string& bad) {
  auto unit = [&](std::size_t at) {
    const auto a = static_cast<unsigned char>(in[at]), b = static_cast<unsigned char>(in[at + 1]);
    return static_cast<char16_t>(big_endian ? (a << 8) | b : (b << 8) | a);
  };
  std::size_t i = 0;
  while (i + 1 < in.size()) {
    const char16_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 3 >= in.size()) {
        if (!last) return i;
        bad = std::string(in.substr(i));
        return i;
      }
      const char16_t v = unit(i + 2);
      if (v < 0xDC00 || v > 0xDFFF) {
        bad = std::string(in.substr(i, 2));
        return i;
      }
      out.push_back(u);
      out.push_back(v);
      i += 4;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      bad = std::string(in.substr(i, 2));
      return i;
    } else {
      out.push_back(u);
      i += 2;
    }
  }
  if (i < in.size() && last) bad = std::string(in.substr(i));
  return i;
}

std::size_t CountLf(std::u16string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\n'));
}

// Encodes `text` through code page 932; on a character without a form,
// appends what came before it and returns its position.
std::size_t EncodeCp932(std::u16string_view text, std::string& out) {
  if (text.empty()) return std::u16string_view::npos;
  const auto* w = reinterpret_cast<const wchar_t*>(text.data());
  BOOL used_default = FALSE;
  const int n = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, w, static_cast<int>(text.size()),
                                    nullptr, 0, nullptr, &used_default);
  if (n > 0 && !used_default) {
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(n));
    WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, w, static_cast<int>(text.size()),
                        out.data() + at, n, nullptr, nullptr);
    return std::u16string_view::npos;
  }
  // Character by character, to find the one without a form.
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t len =
        (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size()) ? 2 : 1;
    char bytes[8];
    used_default = FALSE;
    const int m = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, w + i, static_cast<int>(len),
                                      bytes, sizeof bytes, nullptr, &used_default);
    if (m <= 0 || used_default) return i;
    out.append(bytes, static_cast<std::size_t>(m));
    i += len;
  }
  return std::u16string_view::npos;
}

char32_t CharacterAt(std::u16string_view text, std::size_t i) {
  const char16_t u = text[i];
  if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size()) {
    return 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
  }
  return u;
}

}  // namespace

struct UnicodeToCp932Stream::Converters {
  const EncodingInfo& encoding;
  std::string carry;  // bytes of a character cut by the end of a piece
};

UnicodeToCp932Stream::UnicodeToCp932Stream(Encoding encoding)
    : converters_(std::make_unique<Converters>(Converters{InfoOf(encoding), {}})) {}

UnicodeToCp932Stream::~UnicodeToCp932Stream() = default;

void UnicodeToCp932Stream::Reset() {
  converters_->carry.clear();
  lines_before_ = 0;
}

ConversionFault UnicodeToCp932Stream::Convert(std::string_view piece, bool last, std::string& out) {
  std::string bytes = std::move(converters_->carry);
  converters_->carry.clear();
  bytes.append(piece);
  std::u16string text;
  std::string bad;
  const std::size_t used =
      converters_->encoding.unit == 1
          ? DecodeUtf8(bytes, last, text, bad)
          : DecodeUtf16(bytes, converters_->encoding.big_endian, last, text, bad);
  ReplaceLookAlikes(text.data(), text.size());
  const std::size_t at = EncodeCp932(text, out);
  if (at != std::u16string_view::npos) {
    ConversionFault fault = Fault(ConversionFault::Kind::kNoForm,
                                  lines_before_ + CountLf(std::u16string_view(text).substr(0, at)) + 1);
    fault.character = CharacterAt(text, at);
    return fault;
  }
  if (!bad.empty()) {
    ConversionFault fault = Fault(ConversionFault::Kind::kIllFormed, lines_before_ + CountLf(text) + 1);
    fault.bytes = std::move(bad);
    return fault;
  }
  lines_before_ += CountLf(text);
  converters_->carry = bytes.substr(used);
  return {};
}

ConversionFault UnicodeToCp932(std::string_view text, Encoding encoding, std::string& out) {
  UnicodeToCp932Stream stream(encoding);
  return stream.Convert(text, true, out);
}

ConversionFault Cp932ToUtf8(std::string_view cp932, std::string& out) {
  if (const std::optional<std::wstring> wide = ToWideExact(cp932)) {
    out += ToUtf8(cp932);  // every byte maps: nothing is replaced
    return {};
  }
  // Character by character, to find the bytes without a mapping.
  std::size_t line = 1;
  for (std::size_t i = 0; i < cp932.size();) {
    const bool pair = i + 1 < cp932.size() &&
                      ((static_cast<unsigned char>(cp932[i]) >= 0x81 &&
                        static_cast<unsigned char>(cp932[i]) <= 0x9F) ||
                       (static_cast<unsigned char>(cp932[i]) >= 0xE0 &&
                        static_cast<unsigned char>(cp932[i]) <= 0xFC));
    const std::size_t len = pair ? 2 : 1;
    wchar_t w[2];
    const int n = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, cp932.data() + i,
                                      static_cast<int>(len), w, 2);
    if (n <= 0) {
      ConversionFault fault = Fault(ConversionFault::Kind::kNoForm, line);
      fault.bytes = std::string(cp932.substr(i, len));
      return fault;
    }
    char u8[8];
    const int m = WideCharToMultiByte(CP_UTF8, 0, w, n, u8, sizeof u8, nullptr, nullptr);
    out.append(u8, static_cast<std::size_t>(m > 0 ? m : 0));
    if (cp932[i] == '\n') ++line;
    i += len;
  }
  return {};
}

}  // namespace colvane::cp932
