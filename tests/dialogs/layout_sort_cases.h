// レイアウト設定 and the sort keys, as every front end must pass it alike: a
// job of three base items A, B, C sorted by C, then B descending; the user
// takes base rows out of the layout and confirms. Each key must stay on its
// item, and a key whose item left is cleared with a word to the user. The
// Qt front end runs the cases in tests/dialogs/dlg_settei_layout_test.cpp,
// the Win32 one (under Wine) in tests/win32/layout_dialog_test.cpp.
#pragma once

#include <string>
#include <vector>

#include "job/records.h"
#include "platform/text/cp932.h"

namespace colvane::test {

// GCC 12 warns of an overlapping copy inside std::string's assignment of a
// short text once it is inlined here (a known false alarm of -Wrestrict).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

// The base file's first line: its items are the source rows 0, 1, 2.
inline constexpr const char* kLayoutSortBaseLine = "A,B,C\r\n";

inline CGyoumuData LayoutSortCaseJob(const std::string& cp932_base_path) {
  CGyoumuData job;
  job.m_szInputFile = cp932_base_path;
  std::vector<CShuturyokuKoumokuData> items(3);
  const char* names[] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    items[static_cast<std::size_t>(i)].m_szKind = std::string("N");
    items[static_cast<std::size_t>(i)].m_nItemPos = i + 1;
    items[static_cast<std::size_t>(i)].m_szItemName = std::string(names[i]);
  }
  job.SetOutputItems(items);
  job.m_bSort = 1;
  job.m_szSortKeyName1 = std::string("C");
  job.m_nSortKeyPos1 = 2;
  job.m_szSortKeyName2 = std::string("B");
  job.m_nSortKeyPos2 = 1;
  job.m_nSortOrder2 = kSortDescending;
  return job;
}

struct LayoutSortCase {
  const char* what;
  std::vector<int> rows_taken_out;  // base rows deselected before 選択項目追加 >>
  // The keys as stored after 設定: name, position and order of keys 1 and 2.
  std::string name1;
  int pos1, order1;
  std::string name2;
  int pos2, order2;
  int sort;
  std::string told;  // a part of the message the user is told (UTF-8); "" for none
};

inline std::vector<LayoutSortCase> LayoutSortCases() {
  return {
      {"the layout unchanged", {}, "C", 2, kSortAscending, "B", 1, kSortDescending, 1, ""},
      {"an item before both keys leaves: they move up with their items",
       {0}, "C", 1, kSortAscending, "B", 0, kSortDescending, 1, ""},
      {"the first key's item leaves: the second key becomes the first",
       {2}, "B", 1, kSortDescending, "", kSortKeyUnused, kSortKeyUnused, 1, "「C」"},
      {"both keys' items leave: the job no longer sorts",
       {1, 2}, "", kSortKeyUnused, kSortKeyUnused, "", kSortKeyUnused, kSortKeyUnused, 0, "「C」「B」"},
  };
}

// What the job's keys are, as one comparable text.
inline std::string StoredKeysOf(const CGyoumuData& job) {
  return "sort " + std::to_string(job.m_bSort) + "; 1: " + job.m_szSortKeyName1.str() + " " +
         std::to_string(job.m_nSortKeyPos1) + " " + std::to_string(job.m_nSortOrder1) + "; 2: " +
         job.m_szSortKeyName2.str() + " " + std::to_string(job.m_nSortKeyPos2) + " " +
         std::to_string(job.m_nSortOrder2);
}

inline std::string StoredKeysOf(const LayoutSortCase& c) {
  return "sort " + std::to_string(c.sort) + "; 1: " + c.name1 + " " + std::to_string(c.pos1) + " " +
         std::to_string(c.order1) + "; 2: " + c.name2 + " " + std::to_string(c.pos2) + " " +
         std::to_string(c.order2);
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace colvane::test
