// Input files from other systems: a byte-order mark says what a file is.
#include "run/input_decoding.h"

#include <gtest/gtest.h>

#include "run/input_source.h"
#include "run/run_messages.h"
#include "runner_fixture.h"

namespace colvane {
namespace {

using test::Item;
using test::Sjis;

std::string Utf16(std::u16string_view text, bool little) {
  std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
  for (char16_t c : text) {
    const char lo = static_cast<char>(c & 0xFF);
    const char hi = static_cast<char>(c >> 8);
    bytes.push_back(little ? lo : hi);
    bytes.push_back(little ? hi : lo);
  }
  return bytes;
}

std::u16string U16(std::string_view utf8) { return cp932::ToUtf16(Sjis(utf8)); }

struct MarkedForm {
  const char* name;
  std::string (*encode)(std::string_view utf8);
};

// A spreadsheet program saving the same table in each form; the one that
// writes 〜 as the wave dash U+301C stands for a Mac.
const MarkedForm kForms[] = {
    {"utf-8 bom", [](std::string_view u) { return "\xEF\xBB\xBF" + std::string(u); }},
    {"utf-16le", [](std::string_view u) { return Utf16(U16(u), true); }},
    {"utf-16be", [](std::string_view u) { return Utf16(U16(u), false); }},
    {"utf-8 wave dash", [](std::string_view u) {
       std::string s = "\xEF\xBB\xBF" + std::string(u);
       for (std::size_t at; (at = s.find("～")) != std::string::npos;) s.replace(at, 3, "〜");
       return s;
     }},
};

class InputDecodingTest : public test::RunnerTest {};

TEST_F(InputDecodingTest, MarkedAdditionalFileGivesTheOutputOfItsShiftJisCopy) {
  const std::string base = "伝票,商品\r\n1,Ａ～1\r\n2,Ｂ2\r\n3,Ｃ3\r\n";
  const std::string master = "商品,名前,単価\r\nＢ2,みかん－青,120\r\nＡ～1,りんご～赤,98\r\n";
  const std::vector<CShuturyokuKoumokuData> items = {
      Item("N", Sjis("伝票"), 1), Item("H1", Sjis("名前"), 2), Item("H1", Sjis("単価"), 3)};

  SetUpJob(Sjis(base), items);
  AddHukaFile("master.csv", Sjis(master), 1, 2, 1);
  ASSERT_TRUE(Run());
  const std::string want = Output();
  ASSERT_EQ(want, Sjis("伝票,名前,単価\r\n1,りんご～赤,98\r\n2,みかん－青,120\r\n3,,\r\n"));

  for (const MarkedForm& form : kForms) {
    SCOPED_TRACE(form.name);
    dir.Write("master.csv", form.encode(master));
    dir.Write("out.csv", "old");
    ui = {};
    ASSERT_TRUE(Run());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Output(), want);
    // The base file marked too: the keys still meet, also when it streams
    // through in blocks that cut the mark and the characters.
    dir.Write("base.csv", form.encode(base));
    ui = {};
    ASSERT_TRUE(Run());
    EXPECT_EQ(Output(), want);
    RunOptions tiny;
    tiny.workers = 2;
    tiny.block_bytes = 5;
    dir.Write("out.csv", "old");
    ASSERT_TRUE(RunJob(store, ui, tiny));
    EXPECT_EQ(Output(), want);
    dir.Write("base.csv", Sjis(base));
  }
}

TEST_F(InputDecodingTest, CharacterWithoutCp932FormStopsTheRunBeforeAnythingIsWritten) {
  SetUpJob("k,v\r\n1,a\r\n", {Item("N", "k", 1), Item("H1", "v", 2)});
  AddHukaFile("master.csv", "\xEF\xBB\xBFk,v\r\n1,ok\r\n2,\xF0\x9F\x98\x80\r\n");
  dir.Write("out.csv", "old output");
  EXPECT_FALSE(Run());
  ExpectStopped(NoCp932FormText(dir.File("master.csv"), 3, U'\U0001F600'));
  EXPECT_EQ(Output(), "old output");
  EXPECT_EQ(Files(), (std::vector<std::string>{"base.csv", "master.csv", "out.csv"}));

  // Bytes that are not what the mark says are refused the same way.
  ui = {};
  dir.Write("base.csv", Utf16(u"k,v\r\n1,a\r\n", true) + "\x41");
  EXPECT_FALSE(Run());
  ExpectStopped(IllFormedInputText(dir.File("base.csv"), 3, "UTF-16LE"));
  EXPECT_EQ(Output(), "old output");
  EXPECT_EQ(ui.messages[0].text,
            Sjis("3 行目が UTF-16LE として正しくないため処理できません:") + dir.File("base.csv"));
}

// A reader that takes a file in blocks gets the same bytes, wherever the
// blocks cut the mark or a character, and faults on the same line.
TEST(InputDecoderTest, PiecesCutAnywhereDecodeAsTheWhole) {
  const std::string text = "上,名前～\r\n1,りんご〜\r\n2,\xF0\x9F\x98\x80\r\n";
  const std::string cut = text.substr(0, text.find("2,"));
  const struct {
    const char* name;
    std::string bytes;
    std::string want;
    bool ok;
  } cases[] = {
      {"plain", Sjis("上,名前～\r\n"), Sjis("上,名前～\r\n"), true},
      {"short plain", "a", "a", true},
      {"utf-8", "\xEF\xBB\xBF" + cut, Sjis("上,名前～\r\n1,りんご～\r\n"), true},
      {"utf-16be", Utf16(U16("上,名前～\r\n1,りんご～\r\n"), false), Sjis("上,名前～\r\n1,りんご～\r\n"), true},
      {"utf-8 fault", "\xEF\xBB\xBF" + text, Sjis("上,名前～\r\n1,りんご～\r\n2,"), false},
  };
  for (const auto& c : cases) {
    for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{5}, c.bytes.size()}) {
      SCOPED_TRACE(std::string(c.name) + " in pieces of " + std::to_string(piece));
      InputDecoder decoder(Sjis("f.csv"));
      for (int pass = 0; pass < 2; ++pass) {  // the second pass after Restart
        std::string out;
        std::string stop_text;
        bool ok = true;
        for (std::size_t at = 0; ok && at < c.bytes.size(); at += piece) {
          const std::size_t from = out.size();
          out += c.bytes.substr(at, piece);
          const Status status = decoder.Decode(out, from, at + piece >= c.bytes.size());
          ok = status.ok();
          stop_text = status.text();
        }
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(out, c.want) << "on a fault: what came before it";
        EXPECT_EQ(stop_text,
                  c.ok ? "" : NoCp932FormText(Sjis("f.csv"), 3, U'\U0001F600'));
        decoder.Restart();
      }
    }
  }
}

// The runner reads a file in blocks of its own size: whatever the blocks'
// size, and wherever they cut the mark, the first bytes the decoder looks
// at or a character, a file is read as the decoder makes it of the whole,
// and a file without a mark as its own bytes.
TEST(InputSourceTest, BlocksOfAnySizeReadTheFileAsTheDecoderMakesTheWhole) {
  std::string text;
  for (int i = 0; i < 6; ++i) text += "上,名前～\r\n" + std::to_string(i) + ",りんご～\r\n";
  struct Case {
    std::string name;
    std::string bytes;
  };
  std::vector<Case> cases = {
      {"empty", ""}, {"one byte", "a"}, {"two bytes", "ab"}, {"plain", Sjis(text)},
      {"utf-8 bom alone", "\xEF\xBB\xBF"},
  };
  for (const MarkedForm& form : kForms) cases.push_back({form.name, form.encode(text)});
  test::TempDir dir;
  for (const Case& c : cases) {
    std::string want = c.bytes;
    InputDecoder whole(Sjis("f.csv"));
    ASSERT_TRUE(whole.Decode(want, 0, true).ok()) << c.name;
    if (c.name == "plain") {
      EXPECT_EQ(want, c.bytes);
    }
    dir.Write("f.csv", c.bytes);
    for (std::size_t block : {1, 2, 3, 63, 64, 65, 100, 4096}) {
      SCOPED_TRACE(c.name + " in blocks of " + std::to_string(block));
      InputSource source;
      ASSERT_TRUE(source.Open(dir.File("f.csv")).ok());
      for (int pass = 0; pass < 2; ++pass) {  // the second after Rewind
        InputBytes held;
        std::string as_text;
        for (bool end = false; !end;) {
          ASSERT_TRUE(source.Append(held, block, end).ok());
        }
        EXPECT_EQ(held.view(), want);
        ASSERT_TRUE(source.Rewind().ok());
        for (bool end = false; !end;) {
          ASSERT_TRUE(source.Append(as_text, block, end).ok());
        }
        EXPECT_EQ(as_text, want);
        ASSERT_TRUE(source.Rewind().ok());
      }
    }
    InputBytes all;
    ASSERT_TRUE(ReadInputFile(dir.File("f.csv"), all).ok());
    EXPECT_EQ(all.view(), want) << c.name;
  }
}

// The dialogs name columns from the first line, read the way a run reads.
TEST(InputFirstLine, IsDecodedAsTheRunDecodesIt) {
  test::TempDir dir;
  // 上 is 0A 4E in UTF-16LE: its 0A byte is not a line end.
  const std::string first = "上,名前～\r";
  std::string long_first(70000, 'x');
  const struct {
    const char* name;
    std::string bytes;
    bool readable;
    std::string line;
  } cases[] = {
      {"cp932", Sjis(first + "\n1,2\n"), true, Sjis(first)},
      {"utf-8 bom", "\xEF\xBB\xBF" + first + "\n1,2\n", true, Sjis(first)},
      {"utf-16le", Utf16(U16(first + "\n1,2"), true), true, Sjis(first)},
      {"utf-16be", Utf16(U16(first), false), true, Sjis(first)},
      {"long line", "\xEF\xBB\xBF" + long_first + "\nb", true, long_first},
      {"no cp932 form", "\xEF\xBB\xBF\xF0\x9F\x98\x80\n", false, ""},
      {"empty", "", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("f.csv", c.bytes);
    std::string line = "stale";
    EXPECT_EQ(ReadInputFirstLine(dir.File("f.csv"), line), c.readable);
    EXPECT_EQ(line, c.line);
  }
  std::string line;
  EXPECT_FALSE(ReadInputFirstLine(dir.File("missing.csv"), line));
}

}  // namespace
}  // namespace colvane
