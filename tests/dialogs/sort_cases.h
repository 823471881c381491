// The sort dialog's scenarios every front end must pass alike, over the same
// job of five output items: the keys the job has stored, the clicks, and
// what 設定 then stores or refuses. The Qt front end runs them in
// tests/dialogs/dlg_settei_sort_test.cpp, the Win32 one (under Wine) in
// tests/win32/sort_dialog_test.cpp.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/dlg_settei_sort.h"
#include "job/records.h"
#include "platform/text/cp932.h"

namespace colvane::test {

// GCC 12 warns of an overlapping copy inside std::string's assignment of a
// short text once it is inlined here (a known false alarm of -Wrestrict).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

// 日付 (base 1), 連番, 金額 (base 3, converted), 名称 (additional file 1,
// item 2), 連番 again.
inline std::vector<CShuturyokuKoumokuData> SortCaseItems() {
  const struct {
    const char* kind;
    int pos;
    const char* name;
    int convert;
  } rows[] = {{"N", 1, "日付", 0}, {"O", 0, "連番", 0}, {"N", 3, "金額", 1}, {"H1", 2, "名称", 0}, {"O", 0, "連番", 0}};
  std::vector<CShuturyokuKoumokuData> items;
  for (const auto& r : rows) {
    CShuturyokuKoumokuData& item = items.emplace_back();
    item.m_szKind = r.kind;
    item.m_nItemPos = r.pos;
    item.m_szItemName = cp932::Text(r.name);
    item.m_nConvert = r.convert;
  }
  return items;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

struct SortClick {
  enum Kind { kUseKey, kRow, kAscending, kDescending } kind;
  int key;      // 0..2
  int row = 0;  // kRow: the row of that key's list
};

struct SortKeyStored {
  const char* name;  // UTF-8
  int pos;
  int order;  // 0 ascending, 1 descending
};

struct SortCase {
  const char* what;
  std::vector<std::pair<const char*, int>> stored;  // the job's keys before: name, order
  std::vector<SortClick> clicks;
  bool refused = false;  // 設定 shows "入力データに誤りがあります" and changes nothing
  std::vector<SortKeyStored> keys = {};  // the job's keys after 設定
  int focus = 0;  // refused: the control at fault, which then has the focus
};

// The job's sort as `stored` gives it (names and orders; the positions are
// left as they are, since the dialog chooses rows by name).
inline void StoreSortKeys(CGyoumuData& job, const std::vector<std::pair<const char*, int>>& stored) {
  if (stored.empty()) return;
  job.m_bSort = 1;
  FixedText<kItemNameSize>* names[] = {&job.m_szSortKeyName1, &job.m_szSortKeyName2, &job.m_szSortKeyName3};
  int* orders[] = {&job.m_nSortOrder1, &job.m_nSortOrder2, &job.m_nSortOrder3};
  for (std::size_t k = 0; k < stored.size(); ++k) {
    *names[k] = cp932::Text(stored[k].first);
    *orders[k] = stored[k].second;
  }
}

// One key as "name position order", the way SortOf lists them.
inline std::string SortKeyLine(std::string_view name_utf8, int pos, int order) {
  std::string line(name_utf8);
  line += ' ';
  line += std::to_string(pos);
  line += ' ';
  line += std::to_string(order);
  return line;
}

// The job's sort after 設定, as the case's `keys` say it must be: name,
// position and order per key, the rest empty and -1.
inline std::vector<std::string> SortOf(const CGyoumuData& job) {
  const FixedText<kItemNameSize>* names[] = {&job.m_szSortKeyName1, &job.m_szSortKeyName2, &job.m_szSortKeyName3};
  const int positions[] = {job.m_nSortKeyPos1, job.m_nSortKeyPos2, job.m_nSortKeyPos3};
  const int orders[] = {job.m_nSortOrder1, job.m_nSortOrder2, job.m_nSortOrder3};
  std::vector<std::string> sort{job.m_bSort == 1 ? "sort 1" : "sort 0"};
  for (int k = 0; k < 3; ++k) sort.push_back(SortKeyLine(cp932::ToUtf8(names[k]->str()), positions[k], orders[k]));
  return sort;
}

inline std::vector<std::string> SortOf(const std::vector<SortKeyStored>& keys) {
  std::vector<std::string> sort{keys.empty() ? "sort 0" : "sort 1"};
  for (std::size_t k = 0; k < 3; ++k) {
    sort.push_back(k < keys.size() ? SortKeyLine(keys[k].name, keys[k].pos, keys[k].order) : SortKeyLine("", -1, -1));
  }
  return sort;
}

inline std::vector<SortCase> SharedSortCases() {
  using C = SortClick;
  using S = CDlgSetteiSort;
  const int list1 = S::KeyId(S::kIdKeyList, 0);
  return {
      {"one descending key", {}, {{C::kUseKey, 0}, {C::kRow, 0, 2}, {C::kDescending, 0}}, false, {{"金額", 2, 1}}},
      {"a key without an order is refused", {}, {{C::kUseKey, 0}, {C::kRow, 0, 1}}, true, {},
       S::KeyId(S::kIdAscending, 0)},
      {"a key without an item is refused", {}, {{C::kUseKey, 0}, {C::kAscending, 0}}, true, {}, list1},
      {"a key with neither is refused", {}, {{C::kUseKey, 0}}, true, {}, list1},
      {"three keys",
       {},
       {{C::kUseKey, 0}, {C::kRow, 0, 0}, {C::kAscending, 0}, {C::kUseKey, 1}, {C::kRow, 1, 3}, {C::kDescending, 1},
        {C::kUseKey, 2}, {C::kRow, 2, 2}, {C::kAscending, 2}},
       false,
       {{"日付", 0, 0}, {"名称", 3, 1}, {"金額", 2, 0}}},
      {"unticking key 2 keeps key 1 only", {{"日付", 0}, {"名称", 1}, {"金額", 0}}, {{C::kUseKey, 1}}, false,
       {{"日付", 0, 0}}},
      {"unticking key 1 clears every key", {{"日付", 1}, {"名称", 1}, {"金額", 0}}, {{C::kUseKey, 0}}, false, {}},
      {"equal names take the later row", {{"連番", 0}, {"連番", 1}}, {}, false, {{"連番", 4, 0}, {"連番", 4, 1}}},
      {"a key whose item is gone is refused", {{"日付", 0}, {"消えた項目", 1}}, {}, true, {},
       S::KeyId(S::kIdKeyList, 1)},
      {"a key whose item is gone takes a new one", {{"日付", 0}, {"消えた項目", 1}}, {{C::kRow, 1, 3}}, false,
       {{"日付", 0, 0}, {"名称", 3, 1}}},
  };
}

}  // namespace colvane::test
