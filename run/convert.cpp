#include "run/convert.h"

#include <array>
#include <cstring>

#include "job/records.h"
#include "platform/text/sjis.h"

namespace colvane {

namespace {

// What one single byte becomes under code 1: up to two bytes.
struct FullWidthForm {
  unsigned char size = 0;
  char bytes[2] = {};
  bool lead = false;  // a lead byte: with a trail byte after it, both are dropped
};

constexpr std::array<FullWidthForm, 256> MakeFullWidthTable() {
  std::array<FullWidthForm, 256> table{};
  for (int b = 0; b < 256; ++b) {
    FullWidthForm& f = table[static_cast<std::size_t>(b)];
    const auto byte = static_cast<unsigned char>(b);
    if (b >= '0' && b <= '9') {
      f = {2, {'\x82', static_cast<char>(0x4F + (b - '0'))}, false};
    } else if (b >= 'A' && b <= 'Z') {
      f = {2, {'\x82', static_cast<char>(0x60 + (b - 'A'))}, false};
    } else if (b >= 'a' && b <= 'z') {
      f = {2, {'\x82', static_cast<char>(0x81 + (b - 'a'))}, false};
    } else if (sjis::IsPrintableSingle(byte)) {
      f = {1, {static_cast<char>(b), 0}, false};
    }  // anything else is dropped
    f.lead = sjis::IsLeadByte(byte);
  }
  return table;
}

constexpr std::array<FullWidthForm, 256> kFullWidth = MakeFullWidthTable();

// Writes code 1's form of `value` at `at` (at most 2 * size + 2 bytes, the
// two output bytes of every input byte stored whether they count or not);
// returns the bytes it counts.
std::size_t WriteFullWidth(char* at, std::string_view value) {
  char* o = at;
  *o++ = '"';
  const std::size_t n = value.size();
  std::size_t i = 0;
  while (i < n) {
    const FullWidthForm& f = kFullWidth[static_cast<unsigned char>(value[i])];
    if (f.lead && i + 1 < n && sjis::IsTrailByte(static_cast<unsigned char>(value[i + 1]))) {
      i += 2;  // both bytes of a double-byte character are dropped
      continue;
    }
    o[0] = f.bytes[0];
    o[1] = f.bytes[1];
    o += f.size;
    ++i;
  }
  *o++ = '"';
  return static_cast<std::size_t>(o - at);
}

void AppendFullWidth(std::string& out, std::string_view value) {
  const std::size_t before = out.size();
  out.resize(before + ConvertedBound(value.size()));
  out.resize(before + WriteFullWidth(out.data() + before, value));
}

}  // namespace

std::size_t WriteConverted(char* at, std::string_view value, int code) {
  if (code == kConvertNone) {
    if (!value.empty()) std::memcpy(at, value.data(), value.size());
    return value.size();
  }
  return code == kConvertFullWidth ? WriteFullWidth(at, value) : 0;
}

void AppendConverted(std::string& out, std::string_view value, int code) {
  if (code == kConvertNone) {
    out.append(value);
  } else if (code == kConvertFullWidth) {
    AppendFullWidth(out, value);
  }
}

std::string ConvertField(std::string_view value, int code) {
  std::string out;
  AppendConverted(out, value, code);
  return out;
}

std::string ToFullWidth(std::string_view value) {
  std::string out;
  out.reserve(value.size() * 2 + 2);
  AppendFullWidth(out, value);
  return out;
}

}  // namespace colvane
