// The CP932 codec served by Windows itself: code page 932 is Microsoft's
// mapping, the one the stored files were written with. Conversions to CP932
// are strict (no best fit, no default character): text without a CP932
// form is refused, never replaced.
#include <windows.h>

#include <climits>

#include "platform/text/cp932.h"
#include "platform/text/cp932_win.h"
#include "platform/text/sjis.h"

namespace colvane::cp932 {
namespace {

constexpr UINT kCodePage = 932;

// Decodes `in` whole or not at all.
bool Decode(UINT code_page, std::string_view in, std::wstring& out) {
  out.clear();
  if (in.empty()) return true;
  if (in.size() > INT_MAX) return false;
  const int n = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, in.data(),
                                    static_cast<int>(in.size()), nullptr, 0);
  if (n <= 0) return false;
  out.resize(static_cast<std::size_t>(n));
  return MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, in.data(),
                             static_cast<int>(in.size()), out.data(), n) == n;
}

// Encodes `in` as CP932 whole or not at all. The default character Windows
// would put in place of a missing one, and the "best fit" look-alikes it
// would choose (¥ for \, for example), both count as missing.
std::optional<std::string> EncodeCp932(std::wstring_view in) {
  if (in.empty()) return std::string();
  if (in.size() > INT_MAX / 2) return std::nullopt;
  BOOL used_default = FALSE;
  const int n = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, in.data(),
                                    static_cast<int>(in.size()), nullptr, 0, nullptr,
                                    &used_default);
  if (n <= 0 || used_default) return std::nullopt;
  std::string out(static_cast<std::size_t>(n), '\0');
  if (WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, in.data(),
                          static_cast<int>(in.size()), out.data(), n, nullptr,
                          &used_default) != n ||
      used_default) {
    return std::nullopt;
  }
  return out;
}

std::string EncodeUtf8(std::wstring_view in) {
  if (in.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, in.data(), static_cast<int>(in.size()), nullptr,
                                    0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, in.data(), static_cast<int>(in.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

std::wstring Lenient(std::string_view cp932) {
  std::wstring out;
  if (Decode(kCodePage, cp932, out)) return out;
  // Character by character: each sequence without a mapping becomes one
  // U+FFFD (Windows alone would give its default character, ・).
  std::wstring piece;
  for (std::size_t i = 0; i < cp932.size();) {
    const std::size_t len = sjis::IsDoubleByteAt(cp932, i) ? 2 : 1;
    if (Decode(kCodePage, cp932.substr(i, len), piece)) {
      out += piece;
    } else {
      out.push_back(L'\uFFFD');
    }
    i += len;
  }
  return out;
}

}  // namespace

std::optional<std::wstring> ToWideExact(std::string_view cp932) {
  std::wstring out;
  if (!Decode(kCodePage, cp932, out)) return std::nullopt;
  return out;
}

std::optional<std::string> FromWideExact(std::wstring_view wide) { return EncodeCp932(wide); }

std::u16string ToUtf16(std::string_view cp932) {
  const std::wstring w = Lenient(cp932);
  return std::u16string(w.begin(), w.end());
}

std::string ToUtf8(std::string_view cp932) { return EncodeUtf8(Lenient(cp932)); }

std::optional<std::string> FromUtf16(std::u16string_view utf16) {
  return EncodeCp932(std::wstring(utf16.begin(), utf16.end()));
}

std::optional<std::string> FromUtf8(std::string_view utf8) {
  std::wstring wide;
  if (!Decode(CP_UTF8, utf8, wide)) return std::nullopt;
  return EncodeCp932(wide);
}

}  // namespace colvane::cp932
