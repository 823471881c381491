#include "platform/cp932.h"

#include <gtest/gtest.h>

namespace colvane {
namespace {

struct Mapping {
  std::string cp932;
  char16_t unicode;
};

// Microsoft's mapping, not JIS: the bytes where the two disagree are the
// ones users notice (backslash, wave dash, parallel, minus).
TEST(Cp932Codec, MapsTheMicrosoftTable) {
  const Mapping cases[] = {
      {"\x5C", u'\u005C'},          // backslash, not yen
      {"\x7E", u'\u007E'},          // tilde, not overline
      {"\x81\x5F", u'\uFF3C'},      // full-width reverse solidus
      {"\x81\x60", u'\uFF5E'},      // full-width tilde, not wave dash
      {"\x81\x61", u'\u2225'},      // parallel to
      {"\x81\x7C", u'\uFF0D'},      // full-width hyphen-minus
      {"\xB1", u'\uFF71'},          // half-width katakana a
      {"\x87\x90", u'\u2252'},      // NEC row 13 duplicate of 0x81E0
      {"\xED\x40", u'\u7E8A'},      // NEC-selected IBM extension
      {"\xFA\x5C", u'\u7E8A'},      // IBM extension: same character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(static_cast<unsigned char>(c.cp932[0])));
    const std::u16string u = cp932::ToUtf16(c.cp932);
    ASSERT_EQ(u.size(), 1u);
    EXPECT_EQ(u[0], c.unicode);
  }
}

TEST(Cp932Codec, DuplicatesEncodeToOneCanonicalForm) {
  // U+2252 is both 0x81E0 and 0x8790; U+7E8A both 0xED40 and 0xFA5C.
  EXPECT_EQ(cp932::FromUtf16(u"\u2252"), std::string("\x81\xE0"));
  EXPECT_EQ(cp932::FromUtf16(u"\u7E8A"), std::string("\xFA\x5C"));
}

TEST(Cp932Codec, RoundTripsJapaneseText) {
  const std::string utf8 = "月次集計・ｶﾅ・表示";
  const auto sjis = cp932::FromUtf8(utf8);
  ASSERT_TRUE(sjis.has_value());
  EXPECT_EQ(*sjis, std::string("\x8C\x8E\x8E\x9F\x8F\x57\x8C\x76\x81\x45\xB6\xC5\x81\x45\x95\x5C\x8E\xA6"));
  EXPECT_EQ(cp932::ToUtf8(*sjis), utf8);
}

TEST(Cp932Codec, RefusesTextWithoutACp932Form) {
  EXPECT_FALSE(cp932::FromUtf8("emoji \xF0\x9F\x98\x80").has_value());
  EXPECT_FALSE(cp932::FromUtf8("\xED\x95\x9C").has_value());   // Hangul
  EXPECT_FALSE(cp932::FromUtf8("bad \xFF utf8").has_value());  // not UTF-8
  EXPECT_EQ(cp932::FromUtf8(""), std::string());
}

}  // namespace
}  // namespace colvane
