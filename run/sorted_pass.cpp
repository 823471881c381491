// The run with a sort, in three phases after the key phase
// (run/key_phase.h): the rows' order as the exchange sort leaves it, then
// the lines built in that order and written as they come.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "job/records.h"
#include "platform/system/memory.h"
#include "run/block_ring.h"
#include "run/exchange_order.h"
#include "run/key_phase.h"
#include "run/line_buffer.h"
#include "run/progress_throttle.h"
#include "run/row_builder.h"
#include "run/row_starts.h"
#include "run/run_messages.h"
#include "run/run_passes.h"
#include "run/task_pool.h"
#include "run/write_output.h"

namespace colvane {

namespace {

// Builds the lines of sorted places [begin, end) into `out`.
void BuildPlaces(const std::vector<std::uint32_t>& order, std::size_t begin, std::size_t end,
                 const RowStarts& starts, const KeptMatches& kept, const LineRecipe& recipe,
                 RowBuilder& builder, LineBuffer& out) {
  out.clear();
  std::array<std::string_view, RowBuilder::kBlock> rows;
  std::array<std::uint64_t, RowBuilder::kBlock> numbers;
  std::array<std::array<std::string_view, RowBuilder::kBlock>, kMaxHukaFiles> matched;
  std::array<const std::string_view*, kMaxHukaFiles> matched_of_join{};
  for (std::size_t j = 0; j < kept.at.size(); ++j) matched_of_join[j] = matched[j].data();
  // Places in the row starts and in the kept matches, then the rows and
  // their matched lines: each waits for memory once a block.
  auto prefetch_places = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < std::min(end, to); ++i) {
      starts.PrefetchPlace(order[i]);
      for (const std::vector<std::uint32_t>& at : kept.at) __builtin_prefetch(at.data() + order[i]);
    }
  };
  auto prefetch_rows = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < std::min(end, to); ++i) {
      starts.Prefetch(order[i]);
      for (std::size_t j = 0; j < kept.at.size(); ++j) {
        const std::uint32_t line = kept.at[j][order[i]];
        if (line != 0) __builtin_prefetch(recipe.joins()[j].index.bytes().data() + line - 1);
      }
    }
  };
  prefetch_places(begin, begin + 2 * RowBuilder::kBlock);
  for (std::size_t at = begin; at < end; at += RowBuilder::kBlock) {
    const std::size_t count = std::min(RowBuilder::kBlock, end - at);
    // The next block's rows and the places of the block after it are
    // fetched from memory while this one builds.
    const std::size_t next = at + RowBuilder::kBlock;
    prefetch_rows(next, next + RowBuilder::kBlock);
    prefetch_places(next + RowBuilder::kBlock, next + 2 * RowBuilder::kBlock);
    for (std::size_t i = 0; i < count; ++i) {
      numbers[i] = order[at + i];
      rows[i] = starts.Row(order[at + i]);
    }
    if (!kept.kept()) {
      builder.AppendLines(rows.data(), numbers.data(), count, out);
      continue;
    }
    for (std::size_t j = 0; j < kept.at.size(); ++j) {
      const KeyIndex& index = recipe.joins()[j].index;
      for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t line = kept.at[j][numbers[i]];
        matched[j][i] = line != 0 ? index.LineStartingAt(line - 1) : std::string_view();
      }
    }
    builder.AppendLinesMatched(rows.data(), numbers.data(), count, matched_of_join.data(), out);
  }
}

// The lines of the output as the exchange sort numbers them: the title
// line, if any, is line 0.
struct OutputLines {
  std::size_t title = 0;
  std::size_t lines = 0;
};

// The sort phase: `order` becomes the order the exchange sort leaves the
// rows in, ties included.
bool SortPhase(const PassContext& c, const OutputLines& out, std::vector<std::uint32_t>& order) {
  ProgressThrottle sort(c.ui, static_cast<std::int64_t>(out.title),
                        static_cast<std::int64_t>(out.lines) - 2);
  if (c.data_rows >= 2) {
    TaskPool pool(c.workers);
    ExchangeSortOrderInPlace(
        order,
        [&](std::size_t placed) {
          sort.Report(static_cast<std::int64_t>(std::min(out.title + placed, out.lines - 2)));
        },
        SmallerCount::kAuto, &pool, c.split_lines);
    sort.Finish(static_cast<std::int64_t>(out.lines) - 2);
  }
  return !StopAsked(c.options);
}

// A block of sorted places and the lines built from them.
struct PlacesBlock {
  std::size_t end = 0;  // one past its last place
  LineBuffer lines;
};

// The write phase: the lines built in sorted order by the workers, a block
// of places at a time, written oldest first.
bool WritePhase(std::string_view bytes, const PassContext& c, const OutputLines& lines,
                const KeyedRows& keyed) {
  const std::size_t n = c.data_rows;
  ProgressThrottle write_phase(c.ui, 0, static_cast<std::int64_t>(lines.lines) - 1);
  const std::string_view output_path = c.output_path;
  OutputWriter out(c.options);
  if (!out.Open(output_path)) return StopRun(c.ui, OutputOpenErrorText(output_path));
  out.Write(c.title);
  {
    const std::size_t workers = std::max<std::size_t>(c.workers, 1);
    std::vector<RowBuilder> builders;
    for (std::size_t w = 0; w < workers; ++w) builders.emplace_back(*c.recipe);
    BlockRing<PlacesBlock> ring(workers);
    // Made only now, when the ordering's own memory is gone.
    RowStarts starts(bytes, n);
    TaskPool pool(c.workers);  // after what its tasks use: it ends first
    for (const Stretch& s : keyed.stretches) {
      pool.Post([&starts, &s](std::size_t) { starts.Record(s.begin, s.end, s.first_number, s.lines); });
    }
    for (std::size_t t = 0; t < keyed.stretches.size(); ++t) pool.Wait(t);
    starts.Finish();
    // A stop asked while the last blocks are written still stops the run
    // before its output replaces the old one.
    bool stopped = false;
    auto write = [&](const PlacesBlock& block) {
      stopped = StopAsked(c.options);
      if (stopped || !out.Write(block.lines.view())) return false;
      write_phase.Report(static_cast<std::int64_t>(lines.title + block.end - 1));
      return true;
    };
    for (std::size_t begin = 0; begin < n; begin += c.block_lines) {
      if (StopAsked(c.options)) return false;
      PlacesBlock* block = ring.Free(pool, write);
      if (stopped) return false;
      if (!block) return StopRun(c.ui, out.FailureText(output_path));
      block->end = std::min(n, begin + c.block_lines);
      ring.Post(pool, [&, begin](PlacesBlock& b, std::size_t worker) {
        BuildPlaces(keyed.order, begin, b.end, starts, keyed.kept, *c.recipe, builders[worker],
                    b.lines);
      });
    }
    if (!ring.WriteAll(pool, write)) {
      return stopped ? false : StopRun(c.ui, out.FailureText(output_path));
    }
  }
  write_phase.Finish(static_cast<std::int64_t>(lines.lines) - 1);
  if (out.Commit() != WriteOutcome::kWritten) return StopRun(c.ui, out.FailureText(output_path));
  return true;
}

}  // namespace

bool RunSortedPass(std::string_view bytes, const PassContext& c, ProgressThrottle& build) {
  KeyedRows keyed;
  if (!KeyPhase(bytes, c, build, keyed)) return false;
  // The key phase's small blocks (ids, interners, builders) are scattered
  // over the workers' heaps; the tie order, which needs the most memory
  // of the run, comes next.
  memory::ReturnFreedMemory();
  if (StopAsked(c.options)) return false;

  const std::size_t title = c.title.empty() ? 0 : 1;
  const OutputLines lines{title, title + c.data_rows};
  if (!SortPhase(c, lines, keyed.order)) return false;
  return WritePhase(bytes, c, lines, keyed);
}

}  // namespace colvane
