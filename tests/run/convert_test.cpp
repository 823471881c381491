/*
 * Tests ConvertField and ToFullWidth on CP932 field values. Code 0 passes a value through, code 1
 * turns it into a quoted full-width form that keeps only positions GetCharKind classes as 1, and
 * the other codes shown give empty output. A reference function applies that rule byte by byte,
 * and a seeded pseudo-random sweep compares it with ToFullWidth.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/text/cp932.h"
#include "run/convert.h"
#include "support/test_support.h"
#include "util/my_tool.h"

namespace colvane {
namespace {

using test::Sjis;

// The value in double quotes, built by appending (gcc 12 warns falsely on
// `"\"" + std::string` at -O3).
std::string Quoted(std::string_view inner) {
  std::string out(1, '"');
  out.append(inner);
  out.push_back('"');
  return out;
}

// Code 1 drops kanji, tabs and stray high bytes, keeps half-width katakana, and copies an inner
// double quote as it is, closing the first quoted part early.
TEST(ConvertFieldTest, CodesAndTheirResults) {
  const struct {
    std::string value;
    int code;
    std::string want;
  } cases[] = {
      {"12a", 0, "12a"},
      {"", 0, ""},
      {"123", 1, Quoted(Sjis("１２３"))},
      {"abc-XYZ", 1, Quoted(Sjis("ａｂｃ-ＸＹＺ"))},
      {"", 1, "\"\""},
      {Sjis("東京1丁目"), 1, Quoted(Sjis("１"))},
      {Sjis("東京"), 1, "\"\""},
      {"1\t2", 1, Quoted(Sjis("１２"))},
      {Sjis("ｱ1"), 1, Quoted(Sjis("ｱ１"))},
      {"a\"b", 1, Quoted(Sjis("ａ")) + Sjis("ｂ") + "\""},
      {" !~", 1, "\" !~\""},
      {std::string("\x80\xA0\xFD\xFF", 4), 1, "\"\""},
      {"\x81", 1, "\"\""},  // a lead byte without its trail is a control byte here
      {"12a", 2, ""},
      {"", 2, ""},
      {"x", -1, ""},
      {"x", 7, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value + " code " + std::to_string(c.code));
    EXPECT_EQ(ConvertField(c.value, c.code), c.want);
  }
}

TEST(ConvertFieldTest, SixtyTwoCharactersBecomeTheirFullWidthForms) {
  std::set<std::string> seen;
  for (char c = '0'; c <= 'z'; ++c) {
    if (!std::isalnum(static_cast<unsigned char>(c))) continue;
    const std::string got = ToFullWidth(std::string(1, c));
    // One quote, a two-byte CP932 code and a closing quote make four bytes.
    ASSERT_EQ(got.size(), 4u) << c;
    const std::string form = got.substr(1, 2);
    seen.insert(form);
    // Unicode places the full-width forms at U+FF10.. in ASCII order.
    const std::u16string u = cp932::ToUtf16(form);
    ASSERT_EQ(u.size(), 1u);
    // '0' (0x30) gives 0xFEE0 + 0x30 = 0xFF10, and 'A' (0x41) gives 0xFF21.
    EXPECT_EQ(static_cast<int>(u[0]), 0xFEE0 + c) << c;
  }
  // 10 digits, 26 capitals and 26 small letters must give 62 distinct codes.
  EXPECT_EQ(seen.size(), 62u);
}

// The per-byte rule, walking every position with GetCharKind.
std::string FullWidthByDefinition(const std::string& value) {
  std::string out = "\"";
  for (int i = 0; i < static_cast<int>(value.size()); ++i) {
    // Only positions of kind 1 are kept; every other byte, kanji bytes included, is dropped.
    if (CMyTool::GetCharKind(value, i) != 1) continue;
    const char c = value[static_cast<std::size_t>(i)];
    if (c >= '0' && c <= '9') {
      out += "\x82";
      // Digits map to 82 4F..82 58, so '5' gives 82 54.
      out.push_back(static_cast<char>(0x4F + c - '0'));
    } else if (c >= 'A' && c <= 'Z') {
      out += "\x82";
      // 'A' gives 82 60 and 'Z' 82 79.
      out.push_back(static_cast<char>(0x60 + c - 'A'));
    } else if (c >= 'a' && c <= 'z') {
      out += "\x82";
      // 'a' gives 82 81 and 'z' 82 9A.
      out.push_back(static_cast<char>(0x81 + c - 'a'));
    } else {
      out.push_back(c);
    }
  }
  return out + "\"";
}

TEST(ConvertFieldTest, AgreesWithThePerByteRuleOnEveryByteMix) {
  std::uint32_t seed = 99;
  // A linear congruential generator with a fixed seed makes failures repeatable. Only the high 24
  // bits are returned, because the low bits of such a generator cycle quickly.
  auto next = [&] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
  for (int round = 0; round < 5000; ++round) {
    std::string value;
    const int len = static_cast<int>(next() % 10);
    // Values of 0 to 9 random bytes often end in a lead byte without its trail.
    for (int i = 0; i < len; ++i) value.push_back(static_cast<char>(next() & 0xFF));
    ASSERT_EQ(ToFullWidth(value), FullWidthByDefinition(value)) << "round " << round;
  }
}

}  // namespace
}  // namespace colvane
