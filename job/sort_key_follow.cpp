#include "job/sort_key_follow.h"

#include <optional>

namespace colvane {

namespace {

struct Key {
  std::string name;
  int pos;
  int order;
};

bool SameItem(const CShuturyokuKoumokuData& a, const CShuturyokuKoumokuData& b) {
  return a.m_szKind.view() == b.m_szKind.view() && a.m_nItemPos == b.m_nItemPos &&
         a.m_szItemName.view() == b.m_szItemName.view();
}

// Where the item at `pos` of `before` stands in `after`, matching the n-th of
// identical items to the n-th.
std::optional<int> NewPosition(const std::vector<CShuturyokuKoumokuData>& before, std::size_t pos,
                               const std::vector<CShuturyokuKoumokuData>& after) {
  std::size_t nth = 0;
  for (std::size_t i = 0; i < pos; ++i) nth += SameItem(before[i], before[pos]) ? 1 : 0;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (!SameItem(after[i], before[pos])) continue;
    if (nth == 0) return static_cast<int>(i);
    --nth;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> FollowSortKeys(CGyoumuData& job,
                                        const std::vector<CShuturyokuKoumokuData>& before) {
  std::vector<std::string> cleared;
  if (job.m_bSort != 1) return cleared;
  // The keys in use as the sort reads them: key 1 always, a later key while
  // it has a name.
  FixedText<kItemNameSize>* names[] = {&job.m_szSortKeyName1, &job.m_szSortKeyName2,
                                       &job.m_szSortKeyName3};
  int* positions[] = {&job.m_nSortKeyPos1, &job.m_nSortKeyPos2, &job.m_nSortKeyPos3};
  int* orders[] = {&job.m_nSortOrder1, &job.m_nSortOrder2, &job.m_nSortOrder3};
  std::vector<Key> kept;
  for (std::size_t k = 0; k < 3; ++k) {
    if (k > 0 && names[k]->empty()) break;
    Key key{names[k]->str(), *positions[k], *orders[k]};
    if (key.pos >= 0 && static_cast<std::size_t>(key.pos) < before.size()) {
      const std::optional<int> moved =
          NewPosition(before, static_cast<std::size_t>(key.pos), job.m_arrOutputItems);
      if (!moved) {
        cleared.push_back(key.name);
        continue;
      }
      key.pos = *moved;
    }
    // A position that named no item before names none now either: left
    // as it is, for check to report.
    kept.push_back(std::move(key));
  }
  for (std::size_t k = 0; k < 3; ++k) {
    if (k >= kept.size() && cleared.empty()) break;  // the unused keys stay as they were
    if (k < kept.size()) {
      *names[k] = kept[k].name;
      *positions[k] = kept[k].pos;
      *orders[k] = kept[k].order;
    } else {
      *names[k] = "";
      *positions[k] = kSortKeyUnused;
      *orders[k] = kSortKeyUnused;
    }
  }
  if (kept.empty()) job.m_bSort = 0;
  return cleared;
}

}  // namespace colvane
