#include "platform/text/cp932.h"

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

// Input methods outside Windows type these; each has exactly one CP932 code.
TEST(Cp932Codec, TypedLookAlikesTakeTheirOneCp932Code) {
  struct Case {
    std::u16string typed;
    std::string cp932;
  } const cases[] = {
      {u"\u301C", "\x81\x60"}, {u"\u2016", "\x81\x61"}, {u"\u2212", "\x81\x7C"},
      {u"\u00A2", "\x81\x91"}, {u"\u00A3", "\x81\x92"}, {u"\u00AC", "\x81\xCA"},
      {u"\u2014", "\x81\x5C"},
      // The Windows forms of the same characters stay what they are.
      {u"\uFF5E\u2225\uFF0D\uFFE0\uFFE1\uFFE2\u2015", "\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92\x81\xCA\x81\x5C"},
      {u"\u6708\u6B21\u301C\u96C6\u8A08", "\x8C\x8E\x8E\x9F\x81\x60\x8F\x57\x8C\x76"},  // 月次〜集計
      {u"", ""},
  };
  for (const Case& c : cases) {
    const cp932::TypedText t = cp932::FromTypedUtf16(c.typed);
    ASSERT_TRUE(t.cp932.has_value()) << cp932::CodePointName(c.typed.empty() ? 0 : c.typed[0]);
    EXPECT_EQ(*t.cp932, c.cp932);
    EXPECT_EQ(t.refused, 0u);
  }
  // The same through UTF-8, as the command-line tool reads it.
  const cp932::TypedText utf8 = cp932::FromTypedUtf8("\xE6\x9C\x88\xE6\xAC\xA1\xE3\x80\x9C\xE2\x88\x92");  // 月次〜−
  ASSERT_TRUE(utf8.cp932.has_value());
  EXPECT_EQ(*utf8.cp932, "\x8C\x8E\x8E\x9F\x81\x60\x81\x7C");
  // Exact conversion is untouched: a path from the file system keeps its
  // wave dash and is refused there.
  EXPECT_FALSE(cp932::FromUtf16(u"\u301C").has_value());
}

TEST(Cp932Codec, TypedTextNamesTheFirstCharacterWithoutACp932Form) {
  struct Case {
    const char* what;
    std::u16string utf16;
    std::string utf8;
    char32_t refused;
    std::size_t offset16, offset8, number;
  } const cases[] = {
      {"emoji after a wave dash", u"\u301Ca\U0001F600b\uD55C", "\xE3\x80\x9C" "a\xF0\x9F\x98\x80" "b\xED\x95\x9C",
       0x1F600, 2, 4, 3},
      {"Hangul first", u"\uD55C\U0001F600", "\xED\x95\x9C\xF0\x9F\x98\x80", 0xD55C, 0, 0, 1},
      {"broken input", u"ab\xD800", "ab\xFF", 0xFFFD, 2, 2, 3},
  };
  for (const Case& c : cases) {
    const cp932::TypedText t16 = cp932::FromTypedUtf16(c.utf16);
    EXPECT_FALSE(t16.cp932.has_value()) << c.what;
    EXPECT_EQ(t16.refused, c.refused) << c.what;
    EXPECT_EQ(t16.refused_offset, c.offset16) << c.what;
    EXPECT_EQ(t16.refused_number, c.number) << c.what;
    const cp932::TypedText t8 = cp932::FromTypedUtf8(c.utf8);
    EXPECT_FALSE(t8.cp932.has_value()) << c.what;
    EXPECT_EQ(t8.refused, c.refused) << c.what;
    EXPECT_EQ(t8.refused_offset, c.offset8) << c.what;
    EXPECT_EQ(t8.refused_number, c.number) << c.what;
  }
  EXPECT_EQ(cp932::CodePointName(0x1F600), "U+1F600");
  EXPECT_EQ(cp932::CodePointName(0xD55C), "U+D55C");
  EXPECT_EQ(cp932::CodePointName(0xA2), "U+00A2");
}

}  // namespace
}  // namespace colvane
