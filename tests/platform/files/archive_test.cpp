/*
 * Checks the archive byte format. Integers are four bytes, little-endian. Strings carry a length
 * prefix that widens at 255 and at 65534, and a wide UTF-16 form reads back as CP932. Failed reads
 * leave their output untouched and the reader at its end. Values are encoded into a string with
 * archive::AppendInt and archive::AppendString and decoded by an ArchiveReader over those bytes.
 * The last test streams through an ArchiveWriter on an AtomicFileWriter, flushing the writer
 * before committing the file.
 */
#include "platform/files/archive.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/files/file.h"
#include "support/test_support.h"

namespace colvane {
namespace {

using test::Sjis;

// Each int becomes one char, so values 0 to 255 give the byte written literally.
std::string Hex(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

std::string Encoded(std::string_view text) {
  std::string out;
  archive::AppendString(out, text);
  return out;
}

TEST(Archive, IntegersAreFourBytesLittleEndian) {
  const struct {
    std::int32_t value;
    std::string bytes;
  } cases[] = {
      {0, Hex({0, 0, 0, 0})},
      {1, Hex({1, 0, 0, 0})},
      {-1, Hex({0xFF, 0xFF, 0xFF, 0xFF})},
      {0x12345678, Hex({0x78, 0x56, 0x34, 0x12})},
      {INT_MAX, Hex({0xFF, 0xFF, 0xFF, 0x7F})},
      {INT_MIN, Hex({0, 0, 0, 0x80})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    std::string out;
    archive::AppendInt(out, c.value);
    EXPECT_EQ(out, c.bytes);
    ArchiveReader reader(out);
    // Starts at 7, not 0, so a read that writes nothing fails the check even in the zero case.
    std::int32_t back = 7;
    EXPECT_EQ(reader.ReadInt(back), kArchiveNone);
    EXPECT_EQ(back, c.value);
    // Nothing remains, so exactly four bytes were consumed.
    EXPECT_EQ(reader.Remaining(), 0u);
  }
}

// Each length at the edge of a prefix form: encode, decode, re-encode.
TEST(Archive, StringPrefixesChangeFormAtTheirLimits) {
  // Worked example: 300 is 0x012C, so FF then 2C 01. A length of 255 would equal the marker byte
  // FF, so it takes the two-byte form. 65534 would equal the two-byte marker FF FF, so it takes FF
  // FF FF and four bytes. 70000 is 0x00011170, giving 70 11 01 00.
  const struct {
    std::size_t length;
    std::string prefix;
  } cases[] = {
      {0, Hex({0x00})},
      {7, Hex({0x07})},
      {254, Hex({0xFE})},
      {255, Hex({0xFF, 0xFF, 0x00})},
      {300, Hex({0xFF, 0x2C, 0x01})},
      {65533, Hex({0xFF, 0xFD, 0xFF})},
      {65534, Hex({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
      {65535, Hex({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
      {70000, Hex({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    std::string text(c.length, 'x');
    // A two-byte CP932 character at the front keeps the length at c.length, so the prefix counts
    // bytes, not characters.
    if (c.length >= 2) text.replace(0, 2, Sjis("表"));
    const std::string bytes = Encoded(text);
    EXPECT_EQ(bytes, c.prefix + text);
    ArchiveReader reader(bytes);
    std::string back;
    ASSERT_EQ(reader.ReadString(back), kArchiveNone);
    EXPECT_EQ(back, text);
    // Re-encoding gives the same bytes, so the writer always picks the shortest prefix form.
    EXPECT_EQ(Encoded(back), bytes);
  }
}

// Other programs may write a short text with a long prefix; every form reads.
TEST(Archive, ReadsEveryPrefixFormAndTheWideForm) {
  // The wide form is FF FE FF, then a count of UTF-16 units in the same widening prefix forms,
  // then little-endian units that are converted to CP932 text.
  const struct {
    const char* name;
    std::string bytes;
    std::string text;
  } cases[] = {
      {"1-byte", Hex({3, 'a', 'b', 'c'}), "abc"},
      {"2-byte", Hex({0xFF, 3, 0, 'a', 'b', 'c'}), "abc"},
      {"4-byte", Hex({0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 'a', 'b', 'c'}), "abc"},
      {"8-byte", Hex({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 0, 0, 0, 0, 'a', 'b', 'c'}),
       "abc"},
      {"wide", Hex({0xFF, 0xFE, 0xFF, 2, 'A', 0, 0x68, 0x88}), Sjis("A表")},
      {"wide 2-byte", Hex({0xFF, 0xFE, 0xFF, 0xFF, 1, 0, 0x08, 0x67}), Sjis("月")},
      {"wide 4-byte", Hex({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0x5C, 0}), "\\"},
      {"wide half-width kana", Hex({0xFF, 0xFE, 0xFF, 1, 0x76, 0xFF}), Sjis("ｶ")},
      {"wide empty", Hex({0xFF, 0xFE, 0xFF, 0}), ""},
      {"NUL kept", Hex({3, 'a', 0, 'c'}), std::string("a\0c", 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A trailing int 42 shows that the string read stopped exactly at its last byte.
    const std::string bytes = c.bytes + Hex({0x2A, 0, 0, 0});
    ArchiveReader reader(bytes);
    std::string text;
    ASSERT_EQ(reader.ReadString(text), kArchiveNone);
    EXPECT_EQ(text, c.text);
    std::int32_t after = 0;
    EXPECT_EQ(reader.ReadInt(after), kArchiveNone);  // the prefix was consumed exactly
    EXPECT_EQ(after, 42);
  }
}

// Worked cases: prefix 5 with two bytes after it is short; two wide units need four bytes but only
// three follow. Lengths up to 2147483647 that the bytes cannot supply report end of file, while
// larger 8-byte lengths, like text with no CP932 form, report kArchiveGeneric.
TEST(Archive, ValuesTheBytesCannotSupplyFailAsEndOfFile) {
  const struct {
    const char* name;
    std::string bytes;
    int cause;
  } cases[] = {
      {"nothing", "", kArchiveEndOfFile},
      {"short 1-byte text", Hex({5, 'a', 'b'}), kArchiveEndOfFile},
      {"cut in 2-byte prefix", Hex({0xFF, 0x10}), kArchiveEndOfFile},
      {"cut in 4-byte prefix", Hex({0xFF, 0xFF, 0xFF, 1, 0}), kArchiveEndOfFile},
      {"cut in 8-byte prefix", Hex({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1}), kArchiveEndOfFile},
      {"cut in wide prefix", Hex({0xFF, 0xFE, 0xFF}), kArchiveEndOfFile},
      {"odd wide text", Hex({0xFF, 0xFE, 0xFF, 2, 'A', 0, 'B'}), kArchiveEndOfFile},
      // Lengths far beyond the file fail before anything is allocated.
      {"4-byte length 4 GB", Hex({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 'a'}), kArchiveEndOfFile},
      {"8-byte length 2 GB",
       Hex({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 'a'}),
       kArchiveEndOfFile},
      {"wide length 4 G units",
       Hex({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 'a', 0}), kArchiveEndOfFile},
      // Above 2147483647 the 8-byte length is not a length at all.
      {"8-byte length 2^31",
       Hex({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80, 0, 0, 0, 0}), kArchiveGeneric},
      {"8-byte length all ones",
       Hex({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
       kArchiveGeneric},
      // Wide text without a CP932 form is refused, never replaced by '?'.
      {"wide emoji", Hex({0xFF, 0xFE, 0xFF, 2, 0x3D, 0xD8, 0x00, 0xDE}), kArchiveGeneric},
      {"wide lone surrogate", Hex({0xFF, 0xFE, 0xFF, 1, 0x00, 0xD8}), kArchiveGeneric},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ArchiveReader reader(c.bytes);
    std::string text = "before";
    // Every case starts from "before", and the text must be unchanged afterwards, so a failed read
    // never writes a partial value.
    EXPECT_EQ(reader.ReadString(text), c.cause);
    EXPECT_EQ(text, "before");
    EXPECT_EQ(reader.Remaining(), 0u);  // a failed reader stands at the end
  }
  // Three bytes cannot supply a four-byte int, and the value keeps its 9.
  ArchiveReader reader(Hex({1, 2, 3}));
  std::int32_t value = 9;
  EXPECT_EQ(reader.ReadInt(value), kArchiveEndOfFile);
  EXPECT_EQ(value, 9);
}

// ExpectGroups checks that count times size fits in what remains. Zero and negative counts pass,
// and 5 by 2 fits exactly in 10 bytes. A success consumes nothing, while a failure moves the
// reader to its end. INT64_MAX times 13 overflows 64 bits, and it still fails.
TEST(Archive, CountsThatTheRestCannotHoldAreRefusedAtOnce) {
  const std::string ten(10, '\0');
  ArchiveReader reader(ten);
  EXPECT_EQ(reader.ExpectGroups(0, 13), kArchiveNone);
  EXPECT_EQ(reader.ExpectGroups(-5, 13), kArchiveNone);
  EXPECT_EQ(reader.ExpectGroups(5, 2), kArchiveNone);  // exactly fits
  EXPECT_EQ(reader.Remaining(), 10u);
  EXPECT_EQ(reader.ExpectGroups(INT_MAX, 10), kArchiveEndOfFile);
  EXPECT_EQ(reader.Remaining(), 0u);
  ArchiveReader again(ten);
  EXPECT_EQ(again.ExpectGroups(6, 2), kArchiveEndOfFile);
  ArchiveReader huge(ten);
  EXPECT_EQ(huge.ExpectGroups(INT64_MAX, 13), kArchiveEndOfFile);
}

// The writer's buffer spills into the file as it fills: a file far larger
// than one buffer comes out as the values encoded one after the other.
TEST(Archive, WriterGivesTheEncodedValuesThroughItsBuffer) {
  // 3000 pairs whose string lengths run from 0 to 299, so both the one-byte and the three-byte
  // prefixes occur.
  test::TempDir dir;
  std::string expected;
  {
    AtomicFileWriter file;
    ASSERT_EQ(file.Open(dir.File("values.bin")), kFileNone);
    ArchiveWriter writer(file);
    for (int i = 0; i < 3000; ++i) {
      const std::string text(static_cast<std::size_t>(i % 300), static_cast<char>('a' + i % 26));
      ASSERT_EQ(writer.WriteInt(i * 7919 - 1000000), kFileNone);
      ASSERT_EQ(writer.WriteString(text), kFileNone);
      archive::AppendInt(expected, i * 7919 - 1000000);
      archive::AppendString(expected, text);
    }
    // Flush is called before Commit so that the last buffered bytes reach the file.
    ASSERT_EQ(writer.Flush(), kFileNone);
    ASSERT_EQ(file.Commit(), kFileNone);
  }
  // The data exceeds ten buffers, so the buffer spilled into the file many times.
  EXPECT_GT(expected.size(), 10 * archive::kBufferSize);
  EXPECT_EQ(dir.Read("values.bin"), expected);
}

}  // namespace
}  // namespace colvane
