/*
 * ICU-backed CP932 codec. Each thread lazily opens its own windows-31j converter and aborts the
 * process if it is unavailable. Every conversion resets the converter first, so state from an
 * earlier call cannot carry over. The lenient decoders keep ICU's substituting behaviour, while
 * the exact conversions switch the callback to STOP for a single call and then set it back to
 * SUBSTITUTE, leaving the shared converter lenient for the next caller. FromUtf8 goes through
 * UTF-16 and FromUtf16.
 */
#include "platform/text/cp932.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace colvane::cp932 {
namespace {

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// Converters are not thread-safe; one per thread keeps the codec usable from
// any thread without locks.
UConverter* Converter() {
  // The lambda runs once per thread; ConverterCloser closes that thread's converter when the
  // thread ends.
  thread_local ConverterPtr conv = [] {
    UErrorCode status = U_ZERO_ERROR;
    ConverterPtr c(ucnv_open("windows-31j", &status));
    if (U_FAILURE(status) || !c) {
      std::fprintf(stderr, "colvane: the CP932 converter is not available (%s)\n",
                   u_errorName(status));
      std::abort();
    }
    return c;
  }();
  return conv.get();
}

}  // namespace

std::u16string ToUtf16(std::string_view cp932) {
  if (cp932.empty()) return {};
  UConverter* conv = Converter();
  ucnv_reset(conv);
  // The buffer holds one UTF-16 unit per input byte plus one slot, leaving room for the
  // terminating zero that ucnv_toUChars writes.
  std::u16string out(cp932.size() + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()),
                                  static_cast<int32_t>(out.size()), cp932.data(),
                                  static_cast<int32_t>(cp932.size()), &status);
  // Any failure, an overflow for instance, gives an empty result rather than a partial one.
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::string ToUtf8(std::string_view cp932) {
  const std::u16string u = ToUtf16(cp932);
  std::string out;
  icu::UnicodeString(false, reinterpret_cast<const UChar*>(u.data()),
                     static_cast<int32_t>(u.size()))
      .toUTF8String(out);
  return out;
}

std::optional<std::string> ToUtf8Exact(std::string_view cp932) {
  if (cp932.empty()) return std::string();
  UConverter* conv = Converter();
  ucnv_reset(conv);
  UErrorCode status = U_ZERO_ERROR;
  // Stop at the first sequence without a mapping instead of substituting.
  ucnv_setToUCallBack(conv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) return std::nullopt;
  std::u16string u(cp932.size() + 1, u'\0');
  const int32_t n = ucnv_toUChars(conv, reinterpret_cast<UChar*>(u.data()),
                                  static_cast<int32_t>(u.size()), cp932.data(),
                                  static_cast<int32_t>(cp932.size()), &status);
  UErrorCode reset = U_ZERO_ERROR;
  // The callback is restored before status is checked, so a refused input still leaves the
  // converter substituting for later ToUtf16 calls on this thread.
  ucnv_setToUCallBack(conv, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &reset);
  if (U_FAILURE(status)) return std::nullopt;
  std::string out;
  // n is the number of units written; the unused slots at the end of u are left out.
  icu::UnicodeString(false, reinterpret_cast<const UChar*>(u.data()), n).toUTF8String(out);
  return out;
}

std::optional<std::string> FromUtf16(std::u16string_view utf16) {
  if (utf16.empty()) return std::string();
  UConverter* conv = Converter();
  ucnv_reset(conv);
  UErrorCode status = U_ZERO_ERROR;
  // Stop at the first character without a CP932 form instead of substituting.
  ucnv_setFromUCallBack(conv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) return std::nullopt;
  // The buffer allows two bytes per UTF-16 unit, the most a CP932 character takes, plus one slot
  // for the terminator.
  std::string out(utf16.size() * 2 + 1, '\0');
  const int32_t n = ucnv_fromUChars(conv, out.data(), static_cast<int32_t>(out.size()),
                                    reinterpret_cast<const UChar*>(utf16.data()),
                                    static_cast<int32_t>(utf16.size()), &status);
  UErrorCode reset = U_ZERO_ERROR;
  // As above, the callback is restored on both success and refusal, before the result is judged.
  ucnv_setFromUCallBack(conv, UCNV_FROM_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &reset);
  if (U_FAILURE(status)) return std::nullopt;
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::optional<std::string> FromUtf8(std::string_view utf8) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  // fromUTF8 replaces ill-formed sequences with U+FFFD; such input is refused.
  if (u.indexOf(static_cast<UChar>(0xFFFD)) >= 0) return std::nullopt;
  (void)status;
  // The UnicodeString owns the converted buffer and lives until FromUtf16 returns, so the view
  // stays valid for the whole call.
  return FromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(u.getBuffer()),
                                       static_cast<std::size_t>(u.length())));
}

}  // namespace colvane::cp932
