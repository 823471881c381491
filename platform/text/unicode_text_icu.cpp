/*
 * Converts between Unicode encodings and CP932 through ICU converters that stop at the first
 * fault. UnicodeToCp932Stream decodes its source into UTF-16 blocks, replaces look-alikes, and
 * encodes each block as windows-31j. A character cut between pieces stays inside ICU's converter
 * state, and the stream keeps the line feeds already passed. Cp932ToUtf8 runs the other way
 * through one ucnv_convertEx loop with a pivot buffer.
 */
#include "platform/text/unicode_text.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "platform/text/cp932.h"

namespace colvane::cp932 {
namespace {

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// A converter that stops at the first fault in either direction instead of
// substituting. Every name used here is built into ICU; failing to open
// one is a broken installation, reported as a fault of the whole text.
ConverterPtr StrictConverter(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  ConverterPtr c(ucnv_open(name, &status));
  if (U_FAILURE(status)) return nullptr;
  // If the first call fails, status stays failed and the second does nothing, so one check below
  // covers both.
  ucnv_setToUCallBack(c.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) return nullptr;
  return c;
}

template <typename Char>
std::size_t CountLf(const Char* begin, const Char* end) {
  return static_cast<std::size_t>(std::count(begin, end, static_cast<Char>('\n')));
}

std::string InvalidBytes(UConverter* conv) {
  char bytes[32];
  // Length goes in as the room given and comes back as the bytes ICU reports; a failing call
  // yields the empty string.
  int8_t length = sizeof bytes;
  UErrorCode status = U_ZERO_ERROR;
  ucnv_getInvalidChars(conv, bytes, &length, &status);
  return U_SUCCESS(status) ? std::string(bytes, static_cast<std::size_t>(length)) : std::string();
}

ConversionFault Fault(ConversionFault::Kind kind, std::size_t line) {
  ConversionFault fault;
  fault.kind = kind;
  fault.line = line;
  return fault;
}

}  // namespace

// Either pointer is null when its converter failed to open; Convert checks this before using them.
struct UnicodeToCp932Stream::Converters {
  ConverterPtr from_form;
  ConverterPtr to_cp932;
};

UnicodeToCp932Stream::UnicodeToCp932Stream(Encoding encoding)
    : converters_(std::make_unique<Converters>(
          Converters{StrictConverter(std::string(InfoOf(encoding).name).c_str()),
                     StrictConverter("windows-31j")})) {}

UnicodeToCp932Stream::~UnicodeToCp932Stream() = default;

void UnicodeToCp932Stream::Reset() {
  if (converters_->from_form) ucnv_reset(converters_->from_form.get());
  if (converters_->to_cp932) ucnv_reset(converters_->to_cp932.get());
  lines_before_ = 0;
}

ConversionFault UnicodeToCp932Stream::Convert(std::string_view piece, bool last, std::string& out) {
  UConverter* const from_form = converters_->from_form.get();
  UConverter* const to_cp932 = converters_->to_cp932.get();
  if (!from_form || !to_cp932) return Fault(ConversionFault::Kind::kIllFormed, 1);

  // CP932 text is never longer in bytes than its UTF-8 or UTF-16 source
  // (apart from a few look-alikes of two UTF-8 bytes), so one reservation
  // usually holds it all.
  out.reserve(out.size() + piece.size() + 16);
  // A piece longer than 32768 UTF-16 units takes several rounds of the loop.
  std::array<UChar, 1 << 15> block;
  const char* source = piece.data();
  const char* const source_end = piece.data() + piece.size();
  for (;;) {
    UChar* target = block.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(from_form, &target, block.data() + block.size(), &source, source_end, nullptr,
                   last, &status);
    // Overflow only means the block is full: its units are encoded and the loop returns for the
    // rest of the piece.
    const bool more = status == U_BUFFER_OVERFLOW_ERROR;
    if (U_FAILURE(status) && !more) {
      ConversionFault fault = Fault(ConversionFault::Kind::kIllFormed,
                                    lines_before_ + CountLf(block.data(), target) + 1);
      fault.bytes = InvalidBytes(from_form);
      return fault;
    }
    ReplaceLookAlikes(reinterpret_cast<char16_t*>(block.data()),
                      static_cast<std::size_t>(target - block.data()));

    // The encoder is flushed only on the final round of the last piece; otherwise a high surrogate
    // ending the block waits in the converter for the next block.
    const bool flush = last && !more;
    const UChar* unit = block.data();
    while (unit < target || flush) {
      const std::size_t used = out.size();
      // Room of two bytes per unit plus 16 (100 units give 216); the resize after the call trims
      // it to what was written.
      out.resize(used + static_cast<std::size_t>(target - unit) * 2 + 16);
      char* bytes = out.data() + used;
      status = U_ZERO_ERROR;
      ucnv_fromUnicode(to_cp932, &bytes, out.data() + out.size(), &unit, target, nullptr, flush,
                       &status);
      out.resize(static_cast<std::size_t>(bytes - out.data()));
      if (status == U_BUFFER_OVERFLOW_ERROR) continue;
      if (U_FAILURE(status)) {
        UChar invalid[4];
        int8_t length = 4;
        UErrorCode ignored = U_ZERO_ERROR;
        ucnv_getInvalidUChars(to_cp932, invalid, &length, &ignored);
        // A character begun in the previous block counts from this one.
        const UChar* at = std::max<const UChar*>(block.data(), unit - length);
        ConversionFault fault =
            Fault(ConversionFault::Kind::kNoForm, lines_before_ + CountLf(block.data(), at) + 1);
        UChar32 c = 0;
        int32_t i = 0;
        // U16_NEXT joins a surrogate pair into one code point.
        if (length > 0) U16_NEXT(invalid, i, length, c);
        fault.character = static_cast<char32_t>(c);
        return fault;
      }
      break;
    }
    // Counted only after the whole block is encoded, so a fault in it still counts from the
    // block's start.
    lines_before_ += CountLf(block.data(), target);
    if (!more) return {};
  }
}

ConversionFault UnicodeToCp932(std::string_view text, Encoding encoding, std::string& out) {
  UnicodeToCp932Stream stream(encoding);
  // A fresh stream with last set, so a character cut short at the end is a fault.
  return stream.Convert(text, true, out);
}

ConversionFault Cp932ToUtf8(std::string_view cp932, std::string& out) {
  ConverterPtr from_cp932 = StrictConverter("windows-31j");
  ConverterPtr to_utf8 = StrictConverter("UTF-8");
  if (!from_cp932 || !to_utf8) return Fault(ConversionFault::Kind::kNoForm, 1);

  const char* source = cp932.data();
  const char* const source_end = cp932.data() + cp932.size();
  std::array<UChar, 1 << 12> pivot;
  UChar* pivot_source = pivot.data();
  UChar* pivot_target = pivot.data();
  // Only the first call resets both converters and the pivot; after an overflow, units left in the
  // pivot carry over.
  bool reset = true;
  for (;;) {
    const std::size_t used = out.size();
    // A CP932 character of one byte becomes at most 3 UTF-8 bytes, of two bytes at most 3.
    out.resize(used + static_cast<std::size_t>(source_end - source) * 3 / 2 + 16);
    char* target = out.data() + used;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_convertEx(to_utf8.get(), from_cp932.get(), &target, out.data() + out.size(), &source,
                   source_end, pivot.data(), &pivot_source, &pivot_target,
                   pivot.data() + pivot.size(), reset, true, &status);
    reset = false;
    out.resize(static_cast<std::size_t>(target - out.data()));
    if (status == U_BUFFER_OVERFLOW_ERROR) continue;
    if (U_FAILURE(status)) {
      std::string bytes = InvalidBytes(from_cp932.get());
      // The faulty bytes were already consumed, so stepping back by their length finds where they
      // began.
      const char* at = source - bytes.size();
      ConversionFault fault =
          Fault(ConversionFault::Kind::kNoForm, CountLf(cp932.data(), at) + 1);
      fault.bytes = std::move(bytes);
      return fault;
    }
    return {};
  }
}

}  // namespace colvane::cp932
