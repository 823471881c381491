/*
 * Works out the sorted order of the output's data lines. Each sort key's item is read from every
 * data line, and the distinct values are interned and ranked by their collation keys, which are
 * made once per distinct value and can be split across pool workers. CombineRanks then folds the
 * per-key ranks into one rank per line, and ExchangeSortOrderInPlace turns those ranks into the
 * lines' order, ties included. SortOutputOrder keeps a title line in place and shifts the data
 * places past it. SortOutputLines applies that order by moving the strings.
 */
#include "run/sort_output.h"

#include <algorithm>
#include <climits>
#include <numeric>

#include "job/records.h"
#include "platform/text/collation.h"
#include "run/exchange_order.h"
#include "run/progress_throttle.h"
#include "run/task_pool.h"
#include "run/text_interner.h"
#include "util/csv_text.h"
#include "util/ui_port.h"

namespace colvane {

namespace {

// A position of INT_MAX or more gives 0 rather than overflowing pos + 1.
int ItemNumberFor(int pos) { return pos >= INT_MAX ? 0 : pos + 1; }

// Rank of every line's key value (see RankValues).
std::vector<std::uint32_t> KeyRanks(std::size_t first, std::size_t count,
                                    const std::function<std::string_view(std::size_t)>& line,
                                    const SortKeyUse& key) {
  // Only data lines are ranked: value_of[i] belongs to line first + i, so count must be at least
  // first.
  const std::size_t n = count - first;
  std::vector<std::uint32_t> value_of(n);
  TextInterner distinct;
  for (std::size_t i = 0; i < n; ++i) {
    value_of[i] = distinct.Intern(csv::Item(line(first + i), key.item_number));
  }
  const std::vector<std::uint32_t> rank_of_value = RankValues(distinct.texts(), key.descending);
  for (std::uint32_t& v : value_of) v = rank_of_value[v];
  return value_of;
}

// Collation keys of values[begin, end), one after another in `keys`.
void AppendSortKeys(const std::vector<std::string_view>& values, std::size_t begin,
                    std::size_t end, std::string& keys, std::vector<std::size_t>& key_end) {
  const Collation collation;
  for (std::size_t v = begin; v < end; ++v) {
    // Each part appends to its own string and writes only its own key_end entries, so tasks for
    // different parts share no writes.
    collation.AppendSortKey(values[v], keys);
    // key_end[v] is the end offset of v's key within its part's string; its start is the previous
    // value's end, or 0 for the first value of a part.
    key_end[v] = keys.size();
  }
}

}  // namespace

std::vector<std::uint32_t> RankValues(const std::vector<std::string_view>& values,
                                      bool descending, TaskPool* pool) {
  const std::size_t n = values.size();
  if (n == 0) return {};
  // Values in parts of `part` values, one string of keys per part; below a
  // few thousand values a second collator is not worth making.
  const std::size_t parts =
      pool && n >= 4096 ? std::min<std::size_t>(pool->worker_count(), 16) : 1;
  const std::size_t part = (n + parts - 1) / parts;
  std::vector<std::string> keys(parts);
  std::vector<std::size_t> key_end(n);
  if (parts == 1) {
    AppendSortKeys(values, 0, n, keys[0], key_end);
  } else {
    // The pool numbers tasks across all its posts, so these tasks are first_task .. first_task +
    // parts - 1.
    const std::size_t first_task = pool->posted();
    for (std::size_t p = 0; p < parts; ++p) {
      pool->Post([&, p](std::size_t) {
        AppendSortKeys(values, p * part, std::min(n, (p + 1) * part), keys[p], key_end);
      });
    }
    for (std::size_t p = 0; p < parts; ++p) pool->Wait(first_task + p);
  }
  auto key_of = [&](std::uint32_t v) {
    const std::size_t p = v / part;
    // For example, with part = 1250, value 2600 is in part 2, and its key starts at key_end[2599].
    const std::size_t begin = v == p * part ? 0 : key_end[v - 1];
    return std::string_view(keys[p]).substr(begin, key_end[v] - begin);
  };
  std::vector<std::uint32_t> by_key(n);
  std::iota(by_key.begin(), by_key.end(), 0u);
  std::sort(by_key.begin(), by_key.end(),
            [&](std::uint32_t a, std::uint32_t b) { return key_of(a) < key_of(b); });
  std::vector<std::uint32_t> rank_of_value(n);
  const auto last = static_cast<std::uint32_t>(n) - 1;
  // Each value gets a distinct rank from its place in the sorted list; descending flips it, so
  // with n = 3, r = 0 becomes 2.
  for (std::uint32_t r = 0; r < n; ++r) rank_of_value[by_key[r]] = descending ? last - r : r;
  return rank_of_value;
}

std::vector<std::uint32_t> CombineRanks(std::vector<std::vector<std::uint32_t>> ranks) {
  // A single key's ranks are already the combined rank.
  if (ranks.size() == 1) return std::move(ranks[0]);
  // From the last key to the first, with a stable counting sort per key:
  // `group` numbers the distinct tuples of the keys taken so far in their
  // order, and `by_group` lists the lines in that order. Each key is let go
  // once it is folded in, and no comparison sort is needed.
  const std::size_t n = ranks[0].size();
  std::vector<std::uint32_t> group = std::move(ranks.back());
  ranks.pop_back();
  std::vector<std::uint32_t> by_group(n);
  std::vector<std::uint32_t> by_key(n);
  std::vector<std::uint32_t> start;
  auto count_starts = [&](const std::vector<std::uint32_t>& values) {
    // Builds counting-sort slots: start[v] becomes the first slot for value v. For values {2,0,2},
    // the counts [0,1,0,2] become [0,1,1,3], so value 0 takes slot 0 and value 2 takes slots 1 and
    // 2.
    const std::uint32_t top = n == 0 ? 0 : *std::max_element(values.begin(), values.end());
    start.assign(static_cast<std::size_t>(top) + 2, 0);
    for (std::uint32_t v : values) ++start[v + 1];
    for (std::size_t v = 1; v < start.size(); ++v) start[v] += start[v - 1];
  };
  count_starts(group);
  for (std::uint32_t i = 0; i < n; ++i) by_group[start[group[i]]++] = i;
  while (!ranks.empty()) {
    const std::vector<std::uint32_t> key = std::move(ranks.back());
    ranks.pop_back();
    count_starts(key);
    // Walking the lines in group order and placing them stably by key leaves them ordered by (key,
    // group), as in a least-significant-first radix sort.
    for (std::uint32_t i : by_group) by_key[start[key[i]]++] = i;
    // Lines now in (key, group) order: number the distinct pairs.
    std::uint32_t next = 0;
    std::uint32_t last_key = 0;
    std::uint32_t last_group = 0;
    for (std::size_t at = 0; at < n; ++at) {
      const std::uint32_t i = by_key[at];
      const std::uint32_t k = key[i];
      const std::uint32_t g = group[i];
      // A new number only where the pair changes keeps group dense (0 .. n-1), so the next
      // count_starts stays within n + 1 slots.
      if (at > 0 && (k != last_key || g != last_group)) ++next;
      last_key = k;
      last_group = g;
      group[i] = next;
    }
    // by_key becomes by_group for the next key; the old buffer is reused as scratch.
    by_group.swap(by_key);
  }
  return group;
}

std::vector<SortKeyUse> SortKeysInUse(const CGyoumuData& job) {
  std::vector<SortKeyUse> keys;
  // Any m_bSort other than 1 means no keys.
  if (job.m_bSort != 1) return keys;
  keys.push_back({ItemNumberFor(job.m_nSortKeyPos1), job.m_nSortOrder1 != kSortAscending});
  if (job.m_szSortKeyName2.empty()) return keys;
  keys.push_back({ItemNumberFor(job.m_nSortKeyPos2), job.m_nSortOrder2 != kSortAscending});
  if (job.m_szSortKeyName3.empty()) return keys;
  keys.push_back({ItemNumberFor(job.m_nSortKeyPos3), job.m_nSortOrder3 != kSortAscending});
  return keys;
}

std::vector<std::uint32_t> SortOutputOrder(std::size_t count,
                                           const std::function<std::string_view(std::size_t)>& line,
                                           const CGyoumuData& job, UiPort& ui) {
  const std::size_t first = job.m_bInsertTitleRow == 1 ? 1 : 0;
  // The progress range is set before the early return below, so it is set even when nothing is
  // sorted.
  ProgressThrottle progress(ui, static_cast<std::int64_t>(first),
                            static_cast<std::int64_t>(count) - 2);
  const std::vector<SortKeyUse> keys = SortKeysInUse(job);
  // With no keys, or fewer than two data lines, the lines keep their order.
  if (keys.empty() || count <= first + 1) return {};

  std::vector<std::vector<std::uint32_t>> ranks;
  ranks.reserve(keys.size());
  for (const SortKeyUse& key : keys) ranks.push_back(KeyRanks(first, count, line, key));
  std::vector<std::uint32_t> tail = CombineRanks(std::move(ranks));
  // tail is turned in place from combined ranks into the data lines' order, counted from first.
  // Progress stays at or below count - 2.
  ExchangeSortOrderInPlace(tail, [&](std::size_t placed) {
    progress.Report(static_cast<std::int64_t>(std::min(first + placed, count - 2)));
  });
  progress.Finish(static_cast<std::int64_t>(count) - 2);

  std::vector<std::uint32_t> order(count);
  // Title places map to themselves; data places are shifted by first.
  std::iota(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(first), 0u);
  for (std::size_t i = 0; i < tail.size(); ++i) {
    order[first + i] = static_cast<std::uint32_t>(first) + tail[i];
  }
  return order;
}

void SortOutputLines(std::vector<std::string>& lines, const CGyoumuData& job, UiPort& ui) {
  const std::vector<std::uint32_t> order = SortOutputOrder(
      lines.size(), [&](std::size_t i) { return std::string_view(lines[i]); }, job, ui);
  if (order.empty()) return;
  std::vector<std::string> sorted;
  sorted.reserve(lines.size());
  // Each line is moved, not copied; the moved-from vector is swapped away.
  for (std::uint32_t i : order) sorted.push_back(std::move(lines[i]));
  lines.swap(sorted);
}

}  // namespace colvane
