// The layout's rules that every reader shares: what an item's kind code
// means, and sort keys that go with their items when the layout changes.
#include <gtest/gtest.h>

#include <functional>

#include "job/item_kind.h"
#include "job/sort_key_follow.h"
#include "run/layout_plan.h"
#include "support/test_support.h"

namespace colvane {
namespace {

// One table for the decoder; the run's plan of each kind must say the same.
TEST(ItemKind, EveryReaderTakesAKindAsTheRunDoes) {
  // Each row gives a kind code, a position, the source the decoder must report and a file number;
  // the number is checked only where the source is additional or the number is nonzero, so "H9"
  // must still report file 9 although its source is empty.
  const struct {
    const char* kind;
    int pos;
    ItemSourceKind source;
    int file;
  } cases[] = {
      {"N", 3, ItemSourceKind::kBase, 0},
      {"N1", 3, ItemSourceKind::kBase, 0},  // the first character decides
      {"H1", 2, ItemSourceKind::kAdditional, 1},
      {"H5", 2, ItemSourceKind::kAdditional, 5},
      {"H9", 2, ItemSourceKind::kEmpty, 9},  // no file 9: an empty value
      {"H0", 2, ItemSourceKind::kEmpty, 0},
      {"Hx", 2, ItemSourceKind::kEmpty, 0},
      {"O", 0, ItemSourceKind::kSerial, 0},
      {"O", 1, ItemSourceKind::kConstant, 0},
      {"O", 2, ItemSourceKind::kEmpty, 0},
      {"B", 1, ItemSourceKind::kEmpty, 0},
      {"", 1, ItemSourceKind::kEmpty, 0},
  };
  // Five CHukaFileData entries, so "H1" and "H5" name existing files, while "H9" and "H0" name
  // none and plan as empty values.
  std::vector<CHukaFileData> five(5);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.pos));
    // The position takes part in decoding, not only the code: "O" is a serial at 0, a constant at
    // 1 and empty at 2.
    const ItemKind kind = ParseItemKind(c.kind, c.pos);
    EXPECT_EQ(kind.source, c.source);
    if (c.source == ItemSourceKind::kAdditional || c.file != 0) {
      EXPECT_EQ(kind.file, c.file);
    }

    // A one-item job is planned against the same five files, and the plan's item must carry the
    // decoder's source, so the two readers cannot drift apart.
    CGyoumuData job;
    job.SetOutputItems({test::OutputItem(c.kind, c.pos, "項目")});
    LayoutPlan plan;
    ASSERT_TRUE(PlanLayout(job, five, true, plan).ok());
    EXPECT_EQ(plan.items.at(0).source, c.source);
  }
}

// Key 1 names item 3 ("得意先名", descending) and key 2 names item 1 ("日付", ascending); key positions
// are indexes into the item list.
CGyoumuData SortedJob() {
  CGyoumuData job;
  job.SetOutputItems({test::OutputItem("N", 1, "伝票"), test::OutputItem("N", 2, "日付"),
                      test::OutputItem("H1", 2, "商品名"), test::OutputItem("H2", 2, "得意先名"),
                      test::OutputItem("N", 4, "数量")});
  job.m_bSort = 1;
  job.m_szSortKeyName1 = test::Sjis("得意先名");
  job.m_nSortKeyPos1 = 3;
  job.m_nSortOrder1 = kSortDescending;
  job.m_szSortKeyName2 = test::Sjis("日付");
  job.m_nSortKeyPos2 = 1;
  job.m_nSortOrder2 = kSortAscending;
  return job;
}

// Works on its own copy, so the caller's list is untouched; the index must be inside the list.
std::vector<CShuturyokuKoumokuData> Without(std::vector<CShuturyokuKoumokuData> items,
                                            std::size_t index) {
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
  return items;
}

TEST(FollowSortKeys, KeysMoveWithTheirItemsAndAGoneOneIsCleared) {
  // A position or order of -1 and an empty name mark a cleared key; orders 1 and 0 are the
  // descending and ascending values that SortedJob sets.
  struct Expect {
    int pos1, order1;
    const char* name2;
    int pos2, order2;
    int sort;
  };
  const struct {
    const char* what;
    std::function<std::vector<CShuturyokuKoumokuData>(const std::vector<CShuturyokuKoumokuData>&)> edit;
    std::vector<std::string> cleared;  // UTF-8
    Expect expect;
  } cases[] = {
      {"nothing changed", [](const auto& items) { return items; }, {}, {3, 1, "日付", 1, 0, 1}},
      {"an item before both keys removed", [](const auto& items) { return Without(items, 0); }, {},
       {2, 1, "日付", 0, 0, 1}},
      {"the second key's item removed: key 2 cleared",
       [](const auto& items) { return Without(items, 1); }, {"日付"}, {2, 1, "", -1, -1, 1}},
      {"the first key's item removed: key 2 moves up",
       [](const auto& items) { return Without(items, 3); }, {"得意先名"}, {1, 0, "", -1, -1, 1}},
      {"items reversed",
       [](const auto& items) { return std::vector<CShuturyokuKoumokuData>(items.rbegin(), items.rend()); },
       {}, {1, 1, "日付", 3, 0, 1}},
      {"both keys' items removed: the job no longer sorts",
       [](const auto& items) { return Without(Without(items, 3), 1); }, {"得意先名", "日付"},
       {-1, -1, "", -1, -1, 0}},
  };
  // Worked cases: removing item 0 shifts both keys down by one (3 to 2, 1 to 0); removing item 3
  // clears key 1, and key 2 moves up with its position 1 and ascending order; reversing five items
  // sends position 3 to 1 and position 1 to 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CGyoumuData job = SortedJob();
    // The old list is kept so that FollowSortKeys can match each key's old position to the item's
    // new one.
    const std::vector<CShuturyokuKoumokuData> before = job.m_arrOutputItems;
    job.SetOutputItems(c.edit(before));
    const std::vector<std::string> cleared = FollowSortKeys(job, before);
    std::vector<std::string> cleared_utf8;
    // The cleared key names come back in CP932 and are converted so they can be compared with the
    // UTF-8 table.
    for (const std::string& name : cleared) cleared_utf8.push_back(cp932::ToUtf8(name));
    EXPECT_EQ(cleared_utf8, c.cleared);
    EXPECT_EQ(job.m_bSort, c.expect.sort);
    EXPECT_EQ(job.m_nSortKeyPos1, c.expect.pos1);
    EXPECT_EQ(job.m_nSortOrder1, c.expect.order1);
    EXPECT_EQ(cp932::ToUtf8(job.m_szSortKeyName2.str()), c.expect.name2);
    EXPECT_EQ(job.m_nSortKeyPos2, c.expect.pos2);
    EXPECT_EQ(job.m_nSortOrder2, c.expect.order2);
    // A key that stays names the item at its position.
    if (job.m_nSortKeyPos1 >= 0 && job.m_bSort == 1 && cleared.empty()) {
      EXPECT_EQ(job.m_arrOutputItems[static_cast<std::size_t>(job.m_nSortKeyPos1)].m_szItemName.view(),
                job.m_szSortKeyName1.view());
    }
  }
}

// Of two identical items (two constants of one text), the key stays on the
// one it was on.
TEST(FollowSortKeys, TheNthOfIdenticalItemsStaysTheNth) {
  // Items 0 and 2 are identical, and the key is on item 2; after item 1 is removed, the key must
  // be at 1 (the second "A"), not at 0, the first item with that name.
  CGyoumuData job;
  job.SetOutputItems({test::OutputItem("O", 1, "A"), test::OutputItem("N", 1, "伝票"),
                      test::OutputItem("O", 1, "A")});
  job.m_bSort = 1;
  job.m_szSortKeyName1 = test::Sjis("A");
  job.m_nSortKeyPos1 = 2;
  const std::vector<CShuturyokuKoumokuData> before = job.m_arrOutputItems;
  job.SetOutputItems(Without(before, 1));
  EXPECT_TRUE(FollowSortKeys(job, before).empty());
  EXPECT_EQ(job.m_nSortKeyPos1, 1);
}

}  // namespace
}  // namespace colvane
