/*
 * Holds the encoding table as one constant array and answers lookups over it: by enum value, and
 * by the byte-order mark a text starts with.
 */
#include "platform/text/encoding.h"

#include <algorithm>

#include "platform/text/unicode_text.h"

namespace colvane {
namespace {

// Shift_JIS and sjis are the names most programs give CP932.
constexpr std::string_view kCp932OtherNames[] = {"shift_jis", "sjis"};

// CP932 must stay first: InfoOf falls back to it, and EncodingOfMark starts from it with its empty
// mark.
constexpr EncodingInfo kEncodings[] = {
    {Encoding::kCp932, "CP932", "cp932", kCp932OtherNames, "", 1, false, nullptr},
    {Encoding::kUtf8, "UTF-8", "utf-8", {}, "\xEF\xBB\xBF", 1, false, &cp932::Cp932ToUtf8},
    {Encoding::kUtf16Le, "UTF-16LE", "", {}, "\xFF\xFE", 2, false, nullptr},
    {Encoding::kUtf16Be, "UTF-16BE", "", {}, "\xFE\xFF", 2, true, nullptr},
};

}  // namespace

std::span<const EncodingInfo> Encodings() { return kEncodings; }

const EncodingInfo& InfoOf(Encoding encoding) {
  for (const EncodingInfo& info : kEncodings) {
    if (info.encoding == encoding) return info;
  }
  return kEncodings[0];
}

Encoding EncodingOfMark(std::string_view bytes, std::size_t& mark_length) {
  const EncodingInfo* found = &kEncodings[0];
  for (const EncodingInfo& info : kEncodings) {
    // Only a strictly longer matching mark replaces the choice, so a text without a mark keeps
    // CP932 and length 0.
    if (info.mark.size() > found->mark.size() && bytes.starts_with(info.mark)) found = &info;
  }
  mark_length = found->mark.size();
  return found->encoding;
}

std::size_t LongestMark() {
  std::size_t longest = 0;
  for (const EncodingInfo& info : kEncodings) longest = std::max(longest, info.mark.size());
  return longest;
}

}  // namespace colvane
