/*
 * Tests the conversions between Unicode text and CP932 bytes: look-alike replacement before exact
 * mapping, whole-text conversion from UTF-8, UTF-16LE and UTF-16BE into an output string, and the
 * reverse from CP932 to UTF-8. The two helpers build unmarked UTF-16 byte streams, so every form
 * can be fed the same text. Faults are checked by kind, by the 1-based line they fall on and by
 * the character refused.
 */
#include "platform/text/unicode_text.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

namespace colvane {
namespace {

using cp932::ConversionFault;

// Writes each code unit low byte first, so 上 (0x4E0A) gives 0A 4E. Surrogates pass through as
// single units, which lets a lone surrogate be built for a fault case.
std::string Utf16Le(std::u16string_view text) {
  std::string bytes;
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

// Same as Utf16Le but high byte first, so 0x4E0A gives 4E 0A.
std::string Utf16Be(std::u16string_view text) {
  std::string bytes;
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c >> 8));
    bytes.push_back(static_cast<char>(c & 0xFF));
  }
  return bytes;
}

// Each look-alike lands on the one CP932 code for its character, and the
// character CP932 itself reads there stays where it was.
TEST(LookAlikes, LandOnTheirOneCp932Code) {
  const struct {
    char16_t look_alike;
    char16_t cp932_reading;
    std::string bytes;
  } cases[] = {
      {u'\u301C', u'\uFF5E', "\x81\x60"}, {u'\u2016', u'\u2225', "\x81\x61"},
      {u'\u2212', u'\uFF0D', "\x81\x7C"}, {u'\u00A2', u'\uFFE0', "\x81\x91"},
      {u'\u00A3', u'\uFFE1', "\x81\x92"}, {u'\u00AC', u'\uFFE2', "\x81\xCA"},
      {u'\u2014', u'\u2015', "\x81\x5C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.look_alike));
    EXPECT_FALSE(cp932::FromUtf16(std::u16string(1, c.look_alike)).has_value())
        << "the mapping itself has no form for the look-alike";
    // The look-alike and its CP932 reading sit side by side between an ASCII letter and a kanji.
    // The expected bytes therefore show both land on one code and the neighbours stay as they
    // were; 月 is 8C 8E.
    std::u16string text = {u'a', c.look_alike, c.cp932_reading, u'\u6708'};
    cp932::ReplaceLookAlikes(text.data(), text.size());
    EXPECT_EQ(cp932::FromUtf16(text), "a" + c.bytes + c.bytes + "\x8C\x8E");
  }
}

TEST(UnicodeToCp932, ConvertsEachFormToTheSameBytes) {
  // 〜 here is the wave dash U+301C, a look-alike, while want is built from the full-width tilde ～.
  // The conversion must replace look-alikes before it maps.
  const std::u16string text = u"コード,名前\r\nA1,りんご〜\r\n";
  const std::string want = cp932::Text("コード,名前\r\nA1,りんご～\r\n");
  const struct {
    Encoding form;
    std::string bytes;
  } cases[] = {
      {Encoding::kUtf8, "\xE3\x82\xB3\xE3\x83\xBC\xE3\x83\x89,\xE5\x90\x8D\xE5\x89\x8D\r\n"
                           "A1,\xE3\x82\x8A\xE3\x82\x93\xE3\x81\x94\xE3\x80\x9C\r\n"},
      {Encoding::kUtf16Le, Utf16Le(text)},
      {Encoding::kUtf16Be, Utf16Be(text)},
  };
  for (const auto& c : cases) {
    // Starting the output non-empty shows that UnicodeToCp932 appends rather than replaces; a
    // false fault means no fault.
    std::string out = "kept";
    EXPECT_FALSE(cp932::UnicodeToCp932(c.bytes, c.form, out));
    EXPECT_EQ(out, "kept" + want);
  }
}

// Faults name the line they are on, also far into a text that is converted
// in several blocks, and a character outside the BMP whole.
TEST(UnicodeToCp932, FaultsNameTheLineAndTheCharacter) {
  std::string many_lines;
  for (int i = 0; i < 20000; ++i) many_lines += "line,\xE8\xA1\x8C\n";  // 行
  const struct {
    std::string utf8;
    ConversionFault::Kind kind;
    std::size_t line;
    char32_t character;
  } cases[] = {
      {"a\nb\nc\xF0\x9F\x98\x80\n", ConversionFault::Kind::kNoForm, 3, U'\U0001F600'},
      {"\xED\x95\x9C", ConversionFault::Kind::kNoForm, 1, U'\uD55C'},  // Hangul
      {many_lines + "x\xC2\xA9", ConversionFault::Kind::kNoForm, 20001, U'\u00A9'},
      {"ok\nbad \xFF\n", ConversionFault::Kind::kIllFormed, 2, 0},
      {many_lines + "\xE3\x81", ConversionFault::Kind::kIllFormed, 20001, 0},  // cut short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string out;
    const ConversionFault fault = cp932::UnicodeToCp932(c.utf8, Encoding::kUtf8, out);
    EXPECT_EQ(fault.kind, c.kind);
    EXPECT_EQ(fault.line, c.line);
    EXPECT_EQ(fault.character, c.character);
  }
  // A UTF-16 text with an odd byte, and one with a lone surrogate.
  std::string out;
  // One "x" after a whole number of UTF-16 units leaves a single odd byte.
  EXPECT_EQ(cp932::UnicodeToCp932(Utf16Le(u"a\nb") + "x", Encoding::kUtf16Le, out).kind,
            ConversionFault::Kind::kIllFormed);
  const std::u16string lone = {u'a', u'\n', 0xD800, u'b'};
  EXPECT_EQ(cp932::UnicodeToCp932(Utf16Le(lone), Encoding::kUtf16Le, out).line, 2u);
}

TEST(Cp932ToUtf8, ConvertsAndRefusesBytesWithoutAMapping) {
  std::string out;
  EXPECT_FALSE(cp932::Cp932ToUtf8(cp932::Text("月次～集計\r\n"), out));
  EXPECT_EQ(out, "月次～集計\r\n");
  std::string big;
  // The two-field CRLF record repeated 5000 times crosses block boundaries; converting the result
  // back with FromUtf8 must give the same bytes.
  for (int i = 0; i < 5000; ++i) big += cp932::Text("表示,ｶﾅ\r\n");
  out.clear();
  EXPECT_FALSE(cp932::Cp932ToUtf8(big, out));
  EXPECT_EQ(cp932::FromUtf8(out), big);

  out.clear();
  const ConversionFault fault = cp932::Cp932ToUtf8("a\r\nb\r\nc\x81\x20\r\n", out);  // lead byte, bad trail
  EXPECT_EQ(fault.kind, ConversionFault::Kind::kNoForm);
  EXPECT_EQ(fault.line, 3u);
}

}  // namespace
}  // namespace colvane
