#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "run/key_index.h"
#include "run/line_cursor.h"
#include "util/csv_text.h"

namespace colvane {
namespace {

std::string Found(const KeyIndex& index, std::string_view key) {
  std::string_view line;
  return index.Find(key, line) ? std::string(line) : "(none)";
}

// A file of 1 to 12 lines made of the pieces that decide where a key ends:
// commas, CR, LF alone, quotes, a lead byte whose trail byte is a
// backslash, NUL; the last line has an LF or not.
std::string OddFile(std::mt19937& rng) {
  static const std::vector<std::string> pieces = {"a", "ab", ",", "\r", "\r\n", "\n", "\"",
                                                  "\x95\x5c", std::string(1, '\0'), "", "a,"};
  std::string file;
  const int lines = 1 + static_cast<int>(rng() % 12);
  for (int l = 0; l < lines; ++l) {
    for (int p = static_cast<int>(rng() % 5); p > 0; --p) file += pieces[rng() % pieces.size()];
    if (l + 1 < lines || rng() % 2 == 0) file += rng() % 3 == 0 ? "\n" : "\r\n";
  }
  return file;
}

TEST(KeyIndexTest, FirstLineOfEachKeyAfterTheSkippedLines) {
  const std::string file = "k,title\r\n2,a\r\n2,b\r\n\"1,c\"\r\n1,d\nk,e";
  KeyIndex index;
  index.Build(file, 1, 1);
  EXPECT_EQ(Found(index, "2"), "2,a");
  // A line enclosed in quotes loses them first: "1,c" has the key 1.
  EXPECT_EQ(Found(index, "1"), "1,c");
  EXPECT_EQ(Found(index, "k"), "k,e");  // the title line was not indexed
  EXPECT_EQ(Found(index, "3"), "(none)");
  EXPECT_EQ(Found(index, ""), "(none)");
  index.Build(file, 0, 1);
  EXPECT_EQ(Found(index, "k"), "k,title");
  index.Build(file, 0, 2);
  EXPECT_EQ(Found(index, "d\n"), "1,d\n");  // a bare LF stays in the key
  EXPECT_EQ(Found(index, "d"), "(none)");
}

TEST(KeyIndexTest, AgreesWithAScanOnManyDuplicateKeys) {
  std::mt19937 rng(3);
  std::string file;
  std::map<std::string, std::string> first;
  for (int i = 0; i < 20000; ++i) {
    const std::string key = std::to_string(rng() % 5000);
    const std::string line = "x," + key + ",v" + std::to_string(i);
    first.emplace(key, line);
    file += line + "\r\n";
  }
  KeyIndex index;
  index.Build(file, 0, 2);
  for (int k = 0; k < 6000; ++k) {
    const auto it = first.find(std::to_string(k));
    ASSERT_EQ(Found(index, std::to_string(k)), it == first.end() ? "(none)" : it->second) << k;
  }
}

// Built by several threads, each a stretch of the lines, the index finds
// the line that one pass in file order finds, and counts the same
// duplicates: keys repeated within a stretch and across stretches, lines
// enclosed in quotes, and the last line without its LF.
TEST(KeyIndexTest, ThreadsFindTheFirstLineOfEachKey) {
  std::mt19937 rng(34);
  std::string file = "title\r\n";
  std::map<std::string, std::string> first;
  std::size_t duplicates = 0;
  const int lines = 300000;
  for (int i = 0; i < lines; ++i) {
    const std::string key = std::to_string(rng() % 150000);
    const bool quoted = rng() % 50 == 0;
    // A line ended by a bare LF keeps it in its content; a quoted one ends
    // in CR LF, which it loses with its quotes.
    const std::string end = i + 1 == lines ? "" : !quoted && rng() % 4 == 0 ? "\n" : "\r\n";
    const std::string content = key + ",v" + std::to_string(i);
    duplicates += first.emplace(key, end == "\n" ? content + end : content).second ? 0 : 1;
    file += (quoted ? "\"" + content + "\"" : content) + end;
  }
  for (std::size_t threads : {1u, 2u, 3u, 7u}) {
    KeyIndex index;
    index.Build(file, 1, 1, nullptr, 0, threads);
    EXPECT_EQ(index.duplicate_keys(), duplicates) << threads << " threads";
    for (int k = 0; k < 150500; ++k) {
      const auto it = first.find(std::to_string(k));
      ASSERT_EQ(Found(index, std::to_string(k)), it == first.end() ? "(none)" : it->second)
          << threads << " threads, key " << k;
    }
  }
}

// Odd files indexed by their first and their second item: every key, and
// every key with an LF after it, finds what a scan of the lines as the run
// reads them finds, on the first and on a later line.
TEST(KeyIndexTest, KeysOfOddLinesAgreeWithAScan) {
  std::mt19937 rng(26);
  for (int round = 0; round < 200; ++round) {
    const std::string file = OddFile(rng);
    for (int key_pos : {1, 2}) {
      std::map<std::string, std::string> first;
      LineCursor cursor(file);
      std::string_view line;
      while (cursor.Next(line)) first.emplace(std::string(csv::Item(line, key_pos)), line);
      KeyIndex index;
      index.Build(file, 0, key_pos);
      std::vector<std::string> keys = {"", "a", "ab", "\n", "a\n"};
      for (const auto& [key, ignored] : first) {
        keys.push_back(key);
        keys.push_back(key + "\n");
        if (!key.empty()) keys.push_back(key.substr(0, key.size() - 1));
      }
      for (const std::string& key : keys) {
        const auto it = first.find(key);
        ASSERT_EQ(Found(index, key), it == first.end() ? "(none)" : it->second)
            << "round " << round << ", item " << key_pos << ", key of " << key.size() << " bytes";
      }
    }
  }
}

// The comparison behind Find, on every line of odd files against every
// key a line of them has (and those keys cut short or with an LF after
// them; a key, being an item, never holds a comma or a CR): the same answer
// as taking the item from the line as the run reads it. Unequal keys reach it only when their hashes collide, so Find alone
// cannot show it.
TEST(KeyIndexTest, LineHasKeyAgreesWithTheItemOfTheLine) {
  std::mt19937 rng(27);
  for (int round = 0; round < 200; ++round) {
    const std::string file = OddFile(rng);
    std::vector<std::size_t> starts;
    std::vector<std::string> keys = {"", "a", "ab", "\n", "a\n"};
    LineCursor cursor(file);
    std::string_view line;
    std::string_view raw;
    while (cursor.Next(line, raw)) {
      starts.push_back(static_cast<std::size_t>(raw.data() - file.data()));
      for (int key_pos : {1, 2}) {
        const std::string key(csv::Item(line, key_pos));
        keys.push_back(key);
        if (key.empty() || key.back() != '\n') keys.push_back(key + "\n");
        if (!key.empty()) keys.push_back(key.substr(0, key.size() - 1));
      }
    }
    for (std::size_t start : starts) {
      for (int key_pos : {1, 2}) {
        const std::string_view item = csv::Item(KeyIndex::LineAt(file, start), key_pos);
        for (const std::string& key : keys) {
          ASSERT_EQ(KeyIndex::LineHasKey(file, start, key_pos, key), item == key)
              << "round " << round << ", line at " << start << ", item " << key_pos
              << ", key of " << key.size() << " bytes";
        }
      }
    }
  }
}

TEST(KeyIndexTest, EmptyFileFindsNothing) {
  KeyIndex index;
  index.Build("", 1, 1);
  EXPECT_EQ(Found(index, "a"), "(none)");
  index.Build("only a title\r\n", 1, 1);
  EXPECT_EQ(Found(index, "only a title"), "(none)");
}

}  // namespace
}  // namespace colvane
