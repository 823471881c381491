// A job store in a temporary folder, a recording screen and small builders
// of layouts, shared by the runner's tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "job/records.h"
#include "job/store.h"
#include "run/job_runner.h"
#include "support/test_support.h"

namespace colvane::test {

inline CShuturyokuKoumokuData Item(std::string_view kind, std::string_view name, int pos,
                                   int convert = kConvertNone) {
  CShuturyokuKoumokuData item;
  item.m_szKind = kind;
  item.m_szItemName = name;
  item.m_nItemPos = pos;
  item.m_nConvert = convert;
  return item;
}

inline CHukaFileData Huka(std::string path, int title_row = 1, int base_key = 1, int huka_key = 1) {
  CHukaFileData f;
  f.m_szFileName = path;
  f.m_bTitleRow = title_row;
  f.m_nBaseKeyPos = base_key;
  f.m_nHukaKeyPos = huka_key;
  return f;
}

inline std::string Pick(std::mt19937& rng, const std::vector<std::string>& from) {
  return from[rng() % from.size()];
}

// Random CSV lines of 1 to 4 fields drawn from `values`.
inline std::string RandomLines(std::mt19937& rng, std::size_t lines,
                               const std::vector<std::string>& values) {
  std::string bytes;
  for (std::size_t i = 0; i < lines; ++i) {
    const std::size_t fields = 1 + rng() % 4;
    for (std::size_t f = 0; f < fields; ++f) {
      if (f > 0) bytes += ',';
      bytes += Pick(rng, values);
    }
    // Mostly CR LF; now and then a bare LF, a stray CR, or no end at all.
    const unsigned end = rng() % 20;
    if (i + 1 == lines && end == 0) break;
    bytes += end == 1 ? "\n" : end == 2 ? "\rx\r\n" : "\r\n";
  }
  return bytes;
}

class RunnerTest : public ::testing::Test {
 protected:
  RunnerTest() : store(dir.Dir(), ui) {}

  // A job over base.csv writing out.csv, with the given base content.
  void SetUpJob(std::string_view base_bytes, std::vector<CShuturyokuKoumokuData> items,
                int input_title = 1, int insert_title = 1) {
    dir.Write("base.csv", base_bytes);
    store.m_data.m_szInputFile = dir.File("base.csv");
    store.m_data.m_szOutputFile = dir.File("out.csv");
    store.m_data.m_bInputTitleRow = input_title;
    store.m_data.m_bInsertTitleRow = insert_title;
    store.m_data.SetOutputItems(std::move(items));
  }

  void AddHukaFile(std::string_view name, std::string_view bytes, int title_row = 1,
                   int base_key = 1, int huka_key = 1) {
    dir.Write(name, bytes);
    store.m_data.m_bAddHukaItems = 1;
    store.m_arrHukaFiles.push_back(Huka(dir.File(name), title_row, base_key, huka_key));
  }

  // A random job full of ties, odd positions, duplicate and missing keys,
  // serial numbers and constants with commas: a base file of fewer than
  // `base_lines_below` lines, up to two additional files, a sort now and
  // then. The same `rng` state gives the same job.
  void SetUpRandomJob(std::mt19937& rng, std::size_t base_lines_below = 40) {
    const std::vector<std::string> values = {
        "1", "2", "10", "9", "a", "A", "b", "", "\"q\"", "\"", Sjis("ｱ"), Sjis("東京"),
        Sjis("ア"), "x y"};
    store.m_arrHukaFiles.clear();
    store.m_data.Reset();
    const int files = static_cast<int>(rng() % 3);
    std::vector<CShuturyokuKoumokuData> items;
    const std::size_t count = rng() % 6;
    for (std::size_t i = 0; i < count; ++i) {
      const int pos = static_cast<int>(rng() % 6) - 1;
      const int convert = rng() % 4 == 0 ? kConvertFullWidth : (rng() % 20 == 0 ? 2 : 0);
      switch (rng() % 5) {
        case 0:
        case 1: items.push_back(Item("N", "n", pos, convert)); break;
        case 2:
          items.push_back(files > 0 ? Item("H" + std::to_string(1 + rng() % files), "h", pos, convert)
                                    : Item("H7", "h", pos, convert));
          break;
        case 3: items.push_back(Item("O", "s", 0, convert)); break;
        default: items.push_back(Item("O", rng() % 3 == 0 ? "c,d" : "k", 1, convert)); break;
      }
    }
    SetUpJob(RandomLines(rng, rng() % base_lines_below, values), items,
             static_cast<int>(rng() % 2), static_cast<int>(rng() % 2));
    if (store.m_data.m_bInputTitleRow == 1 && dir.Read("base.csv").empty()) dir.Write("base.csv", "t\r\n");
    for (int f = 0; f < files; ++f) {
      // Appended, not "h" + …: GCC 12 sees a bogus overlap in that once inlined.
      std::string name = "h";
      name.append(std::to_string(f)).append(".csv");
      AddHukaFile(name, RandomLines(rng, rng() % 20, values),
                  static_cast<int>(rng() % 2), 1 + static_cast<int>(rng() % 2),
                  1 + static_cast<int>(rng() % 2));
    }
    if (files > 0) store.m_data.m_bAddHukaItems = static_cast<int>(rng() % 4 != 0);
    if (rng() % 4 != 0) {
      store.m_data.m_bSort = 1;
      store.m_data.m_szSortKeyName1 = "k1";
      store.m_data.m_nSortKeyPos1 = static_cast<int>(rng() % 7) - 1;
      store.m_data.m_nSortOrder1 = static_cast<int>(rng() % 2);
      if (rng() % 2) {
        store.m_data.m_szSortKeyName2 = "k2";
        store.m_data.m_nSortKeyPos2 = static_cast<int>(rng() % 6);
        store.m_data.m_nSortOrder2 = static_cast<int>(rng() % 2);
        if (rng() % 2) {
          store.m_data.m_szSortKeyName3 = "k3";
          store.m_data.m_nSortKeyPos3 = static_cast<int>(rng() % 6);
          store.m_data.m_nSortOrder3 = static_cast<int>(rng() % 2);
        }
      }
    }
  }

  // Runs the job; every run, whatever its end, leaves the wait cursor ended.
  bool Run() {
    const bool ok = RunJob(store, ui);
    EXPECT_EQ(ui.wait_begins, 1);
    EXPECT_EQ(ui.wait_depth, 0);
    return ok;
  }

  std::string Output() const { return dir.Read("out.csv"); }

  // The run stopped with one message of the runner's kind and wrote nothing.
  void ExpectStopped(const std::string& text) {
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, text);
    EXPECT_EQ(ui.messages[0].caption, Sjis("処理中断"));
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::kOk);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::kError);
  }

  // Every file left in the folder (a stopped run leaves no temporary file).
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      names.push_back(test::PathUtf8(e.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir dir;
  RecordingUi ui;
  CGyoumuStore store;
};

}  // namespace colvane::test
