#include "run/convert.h"

#include <array>

#include "job/records.h"
#include "platform/text/sjis.h"

namespace colvane {

namespace {

// What one single byte becomes under code 1: up to two bytes.
struct FullWidthForm {
  unsigned char size = 0;
  char bytes[2] = {};
};

constexpr std::array<FullWidthForm, 256> MakeFullWidthTable() {
  std::array<FullWidthForm, 256> table{};
  for (int b = 0; b < 256; ++b) {
    FullWidthForm& f = table[static_cast<std::size_t>(b)];
    const auto byte = static_cast<unsigned char>(b);
    if (b >= '0' && b <= '9') {
      f = {2, {'\x82', static_cast<char>(0x4F + (b - '0'))}};
    } else if (b >= 'A' && b <= 'Z') {
      f = {2, {'\x82', static_cast<char>(0x60 + (b - 'A'))}};
    } else if (b >= 'a' && b <= 'z') {
      f = {2, {'\x82', static_cast<char>(0x81 + (b - 'a'))}};
    } else if (sjis::IsPrintableSingle(byte)) {
      f = {1, {static_cast<char>(b), 0}};
    }  // anything else is dropped
  }
  return table;
}

constexpr std::array<FullWidthForm, 256> kFullWidth = MakeFullWidthTable();

void AppendFullWidth(std::string& out, std::string_view value) {
  out.push_back('"');
  std::size_t i = 0;
  while (i < value.size()) {
    if (sjis::IsDoubleByteAt(value, i)) {
      i += 2;  // both bytes of a double-byte character are dropped
      continue;
    }
    const FullWidthForm& f = kFullWidth[static_cast<unsigned char>(value[i])];
    out.append(f.bytes, f.size);
    ++i;
  }
  out.push_back('"');
}

}  // namespace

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
