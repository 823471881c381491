// The key phase of a sorted run: stretches of the base file taken by the
// workers in turn, each row's sort key values interned and ranked.
#include "run/key_phase.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "job/records.h"
#include "run/large_vector.h"
#include "run/line_cursor.h"
#include "run/narrow_ids.h"
#include "run/progress_throttle.h"
#include "run/row_builder.h"
#include "run/sort_output.h"
#include "run/task_pool.h"
#include "run/text_interner.h"
#include "util/csv_text.h"

namespace colvane {

namespace {

std::vector<Stretch> CutStretches(std::string_view bytes, std::size_t begin,
                                  std::size_t block_bytes) {
  std::vector<Stretch> stretches;
  std::uint64_t number = 0;
  while (begin < bytes.size()) {
    const std::size_t limit = std::min(begin + block_bytes, bytes.size());
    std::size_t end = bytes.size();
    if (limit < bytes.size()) {
      const void* lf = std::memchr(bytes.data() + limit - 1, '\n', bytes.size() - (limit - 1));
      if (lf) end = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data()) + 1;
    }
    Stretch s;
    s.begin = begin;
    s.end = end;
    s.first_number = number;
    s.lines = CountLines(bytes.substr(begin, end - begin));  // it ends after an LF or the file
    number += s.lines;
    stretches.push_back(s);
    begin = end;
  }
  return stretches;
}

// The first pass: the ids of each row's key values in the worker's own
// interners (ids[k][row - s.first_number]), and the lines its joins found
// when they are kept.
void KeyStretch(std::string_view bytes, const Stretch& s, const std::vector<SortKeyUse>& keys,
                const LineRecipe& recipe, RowBuilder& builder, std::vector<TextInterner>& interners,
                std::vector<NarrowIds>& ids, KeptMatches& kept) {
  std::array<std::string_view, RowBuilder::kBlock> rows;
  std::array<std::uint64_t, RowBuilder::kBlock> numbers;
  std::size_t count = 0;
  // The key values are the lines' fields; where each field is one item's
  // value, only those items are built.
  std::vector<int> items;
  if (recipe.fields_are_items()) {
    for (const SortKeyUse& key : keys) items.push_back(recipe.ItemOfField(key.item_number));
  }
  auto flush = [&] {
    if (recipe.fields_are_items()) {
      builder.ForEachItemValue(rows.data(), numbers.data(), count, items, kept.kept(),
                               [&](std::size_t i, std::size_t k, std::string_view value) {
                                 ids[k].Set(numbers[i] - s.first_number,
                                            interners[k].InternCopy(value));
                               });
      for (std::size_t j = 0; j < kept.at.size(); ++j) {
        std::vector<std::uint32_t>& at = kept.at[j];
        // The line's start, not its content's: a quoted line's content
        // starts after the quote it loses.
        for (std::size_t i = 0; i < count; ++i) {
          at[numbers[i]] = static_cast<std::uint32_t>(builder.MatchedStart(j, i));
        }
      }
    } else {
      builder.ForEachLine(rows.data(), numbers.data(), count,
                          [&](std::size_t i, std::string_view line) {
                            for (std::size_t k = 0; k < keys.size(); ++k) {
                              ids[k].Set(numbers[i] - s.first_number,
                                         interners[k].InternCopy(
                                             csv::Item(line, keys[k].item_number)));
                            }
                          });
    }
    count = 0;
  };
  LineCursor cursor(bytes.substr(s.begin, s.end - s.begin));
  std::string_view row;
  for (std::uint64_t number = s.first_number; cursor.Next(row); ++number) {
    rows[count] = row;
    numbers[count++] = number;
    if (count == rows.size()) flush();
  }
  if (count > 0) flush();
}

// Turns every row's key value ids into ranks, one per row and key: the
// workers' distinct values are numbered once more over all workers, then
// ranked by the collation. Each stretch's ids go once read. The tasks use
// this function's locals: every one is waited for before it returns, and
// none can throw (they allocate nothing), so none outlives them.
std::vector<std::vector<std::uint32_t>> RankKeyValues(
    const std::vector<SortKeyUse>& keys, const std::vector<std::vector<TextInterner>>& interners,
    const std::vector<Stretch>& stretches, std::size_t n, TaskPool& pool,
    std::vector<std::vector<NarrowIds>>& ids) {
  std::vector<std::vector<std::uint32_t>> ranks(keys.size());
  for (std::size_t k = 0; k < keys.size(); ++k) {
    TextInterner all;
    std::vector<std::vector<std::uint32_t>> to_all(interners.size());
    for (std::size_t w = 0; w < interners.size(); ++w) {
      for (std::string_view text : interners[w][k].texts()) to_all[w].push_back(all.Intern(text));
    }
    const std::vector<std::uint32_t> rank = RankValues(all.texts(), keys[k].descending, &pool);
    for (std::vector<std::uint32_t>& map : to_all) {
      for (std::uint32_t& v : map) v = rank[v];
    }
    AssignOnLargePages<std::uint32_t>(ranks[k], n);
    // The stretches' rows are ranked by the workers, each stretch apart.
    const std::size_t first_task = pool.posted();
    for (std::size_t t = 0; t < stretches.size(); ++t) {
      pool.Post([&, t, k](std::size_t) {
        const Stretch& s = stretches[t];
        const std::vector<std::uint32_t>& map = to_all[s.worker];
        NarrowIds& stretch_ids = ids[t][k];
        std::uint32_t* rank_of_row = ranks[k].data() + s.first_number;
        for (std::size_t r = 0; r < s.lines; ++r) rank_of_row[r] = map[stretch_ids.Get(r)];
        stretch_ids.Release();
      });
    }
    for (std::size_t t = 0; t < stretches.size(); ++t) pool.Wait(first_task + t);
  }
  return ranks;
}

}  // namespace

bool KeptMatches::Worth(const LineRecipe& recipe, std::size_t rows) {
  const std::size_t joins = recipe.joins().size();
  if (!recipe.fields_are_items() || joins == 0) return false;
  for (const LineRecipe::Join& join : recipe.joins()) {
    if (join.index.bytes().size() >= UINT32_MAX) return false;
  }
  return sizeof(std::uint32_t) * rows * joins <= recipe.index_bytes();
}

bool KeyPhase(std::string_view bytes, const PassContext& c, ProgressThrottle& build,
              KeyedRows& keyed) {
  const std::vector<SortKeyUse> keys = SortKeysInUse(c.job);
  const std::size_t n = c.data_rows;
  const std::size_t workers = std::max<std::size_t>(c.workers, 1);

  // The first data row starts after the lines that are not data rows.
  std::size_t begin = 0;
  for (std::size_t skip = c.first_row; skip > 0 && begin < bytes.size(); --skip) {
    const void* lf = std::memchr(bytes.data() + begin, '\n', bytes.size() - begin);
    begin = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data()) + 1
               : bytes.size();
  }

  std::vector<Stretch>& stretches = keyed.stretches;
  stretches = CutStretches(bytes, begin, c.block_bytes);
  KeptMatches& kept = keyed.kept;
  if (KeptMatches::Worth(*c.recipe, n)) {
    kept.at.resize(c.recipe->joins().size());
    for (std::vector<std::uint32_t>& at : kept.at) AssignOnLargePages<std::uint32_t>(at, n);
  }
  {
    std::vector<std::vector<NarrowIds>> ids(stretches.size());
    for (std::size_t t = 0; t < stretches.size(); ++t) {
      ids[t].assign(keys.size(), NarrowIds(stretches[t].lines));
    }
    std::vector<std::vector<TextInterner>> interners(workers);
    for (auto& mine : interners) mine.resize(keys.size());
    std::vector<RowBuilder> builders;
    for (std::size_t w = 0; w < workers; ++w) builders.emplace_back(*c.recipe);
    TaskPool pool(c.workers);  // after what its tasks use: it ends first
    for (Stretch& stretch : stretches) {
      pool.Post([&, s = &stretch](std::size_t worker) {
        s->worker = worker;
        KeyStretch(bytes, *s, keys, *c.recipe, builders[worker], interners[worker],
                   ids[static_cast<std::size_t>(s - stretches.data())], kept);
      });
    }
    for (std::size_t t = 0; t < stretches.size(); ++t) {
      pool.Wait(t);
      if (StopAsked(c.options)) return false;
      build.Report(static_cast<std::int64_t>(c.first_row + stretches[t].first_number +
                                             stretches[t].lines - 1));
    }
    build.Finish(static_cast<std::int64_t>(c.base_lines) - 1);
    if (kept.kept()) c.recipe->ReleaseIndexes();
    keyed.order = CombineRanks(RankKeyValues(keys, interners, stretches, n, pool, ids));
  }
  return true;
}

}  // namespace colvane
