// A job store in a temporary folder, a recording screen and small builders
// of layouts, shared by the runner's tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "job/records.h"
#include "job/store.h"
#include "run/job_runner.h"
#include "test_support.h"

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
