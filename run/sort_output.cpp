#include "run/sort_output.h"

#include <algorithm>
#include <climits>
#include <numeric>

#include "job/records.h"
#include "platform/collation.h"
#include "platform/ui_port.h"
#include "run/csv_text.h"
#include "run/exchange_order.h"
#include "run/progress_throttle.h"
#include "run/text_interner.h"

namespace colvane {

namespace {

int ItemNumberFor(int pos) { return pos >= INT_MAX ? 0 : pos + 1; }

// Rank of every line's key value: equal values share a rank, ranks follow
// the collation (ascending) or its reverse. Collation keys are computed once
// per distinct value.
std::vector<std::uint32_t> KeyRanks(std::size_t first, std::size_t count,
                                    const std::function<std::string_view(std::size_t)>& line,
                                    const SortKeyUse& key, const Collation& collation) {
  const std::size_t n = count - first;
  std::vector<std::uint32_t> value_of(n);
  TextInterner distinct;
  for (std::size_t i = 0; i < n; ++i) {
    value_of[i] = distinct.Intern(csv::Item(line(first + i), key.item_number));
  }
  const std::vector<std::string_view>& values = distinct.texts();

  std::string keys;
  std::vector<std::size_t> key_end(values.size());
  for (std::size_t v = 0; v < values.size(); ++v) {
    collation.AppendSortKey(values[v], keys);
    key_end[v] = keys.size();
  }
  auto key_of = [&](std::uint32_t v) {
    const std::size_t begin = v == 0 ? 0 : key_end[v - 1];
    return std::string_view(keys).substr(begin, key_end[v] - begin);
  };
  std::vector<std::uint32_t> by_key(values.size());
  std::iota(by_key.begin(), by_key.end(), 0u);
  std::sort(by_key.begin(), by_key.end(),
            [&](std::uint32_t a, std::uint32_t b) { return key_of(a) < key_of(b); });
  std::vector<std::uint32_t> rank_of_value(values.size());
  const auto last = static_cast<std::uint32_t>(values.size()) - 1;
  for (std::uint32_t r = 0; r < by_key.size(); ++r) {
    rank_of_value[by_key[r]] = key.descending ? last - r : r;
  }
  for (std::uint32_t& v : value_of) v = rank_of_value[v];
  return value_of;
}

// Several keys compare lexicographically; the combined rank numbers the
// distinct tuples in that order.
std::vector<std::uint32_t> CombinedRanks(const std::vector<std::vector<std::uint32_t>>& ranks) {
  if (ranks.size() == 1) return ranks[0];
  const std::size_t n = ranks[0].size();
  std::vector<std::uint32_t> idx(n);
  std::iota(idx.begin(), idx.end(), 0u);
  auto less = [&](std::uint32_t a, std::uint32_t b) {
    for (const auto& r : ranks) {
      if (r[a] != r[b]) return r[a] < r[b];
    }
    return false;
  };
  std::sort(idx.begin(), idx.end(), less);
  std::vector<std::uint32_t> combined(n);
  std::uint32_t rank = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && less(idx[i - 1], idx[i])) ++rank;
    combined[idx[i]] = rank;
  }
  return combined;
}

}  // namespace

std::vector<SortKeyUse> SortKeysInUse(const CGyoumuData& job) {
  std::vector<SortKeyUse> keys;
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
  ProgressThrottle progress(ui, static_cast<std::int64_t>(first),
                            static_cast<std::int64_t>(count) - 2);
  const std::vector<SortKeyUse> keys = SortKeysInUse(job);
  if (keys.empty() || count <= first + 1) return {};

  const Collation collation;
  std::vector<std::vector<std::uint32_t>> ranks;
  ranks.reserve(keys.size());
  for (const SortKeyUse& key : keys) ranks.push_back(KeyRanks(first, count, line, key, collation));
  const std::vector<std::uint32_t> combined = CombinedRanks(ranks);
  ranks.clear();

  std::vector<std::uint32_t> tail = ExchangeSortOrder(combined, [&](std::size_t placed) {
    progress.Report(static_cast<std::int64_t>(std::min(first + placed, count - 2)));
  });
  progress.Finish(static_cast<std::int64_t>(count) - 2);

  std::vector<std::uint32_t> order(count);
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
  for (std::uint32_t i : order) sorted.push_back(std::move(lines[i]));
  lines.swap(sorted);
}

}  // namespace colvane
