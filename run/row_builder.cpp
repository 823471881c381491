/*
 * Builds output lines from base rows in blocks. LineRecipe is built once: it indexes each
 * additional file the layout uses and turns every layout item into a Step. Each RowBuilder then
 * looks up a block's join keys before any line is built, or takes matches found earlier. It splits
 * each base row and matched line at most once, and appends the items with commas and a CR LF.
 * Observers hear of unmatched keys only for blocks whose lines are actually built.
 */
#include "run/row_builder.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "run/convert.h"
#include "run/run_report.h"
#include "util/byte_scan.h"

namespace colvane {

namespace {

// `items` grows to take item `pos`; a position outside the items asks for
// the last item, which only a whole line gives.
void NeedItem(std::size_t& items, int pos) {
  // Item numbers start at 1. A position of 0 or below makes the whole line split, and once
  // kAllItems is set, no later position narrows it again.
  if (pos < 1) {
    items = csv::SplitLine::kAllItems;
  } else if (items != csv::SplitLine::kAllItems) {
    items = std::max(items, static_cast<std::size_t>(pos));
  }
}

}  // namespace

LineRecipe::LineRecipe(const LayoutPlan& plan, const std::vector<CHukaFileData>& huka_files,
                       const std::array<InputBytes, kMaxHukaFiles>& additional_bytes,
                       JoinObserver* observer, std::size_t first_row, std::size_t threads,
                       std::size_t split_lines)
    : plan_(plan), observer_(observer), first_row_(first_row) {
  // There is at most one join per file, so the vector never reallocates and the reference taken
  // from emplace_back stays valid while the join is set up.
  joins_.reserve(kMaxHukaFiles);
  for (std::size_t j = 0; j < kMaxHukaFiles; ++j) {
    join_of_file_[j] = -1;
    if (!plan.uses_additional[j]) continue;
    const CHukaFileData& file = huka_files[j];
    join_of_file_[j] = static_cast<int>(joins_.size());
    Join& join = joins_.emplace_back();
    join.base_key_pos = file.m_nBaseKeyPos;
    join.file = static_cast<int>(j);
    // A title row in the additional file is skipped, so that it never becomes a match.
    join.index.Build(additional_bytes[j], file.m_bTitleRow == 1 ? 1 : 0, file.m_nHukaKeyPos,
                     observer, join.file, threads, split_lines);
  }
  // Join keys are read from the base row too, so they widen how far it is split, alongside the
  // base items below.
  for (const Join& join : joins_) NeedItem(base_items_, join.base_key_pos);
  for (const PlannedItem& item : plan.items) {
    Step& step = steps_.emplace_back();
    step.source = item.source;
    step.convert = item.convert;
    step.pos = item.pos;
    step.text = item.text;
    // This counts the serial items that come before this step in the row; AppendItem adds it to
    // the row's first serial.
    step.serials_before = serials_per_row_;
    if (item.source == ItemSource::kAdditional) {
      step.join = static_cast<std::size_t>(join_of_file_[static_cast<std::size_t>(item.file)]);
    }
    if (item.source == ItemSource::kSerial) ++serials_per_row_;
    if (item.source == ItemSource::kBase) NeedItem(base_items_, item.pos);
    if (item.source == ItemSource::kAdditional) NeedItem(joins_[step.join].items, item.pos);
    // Values other than constants are assumed to hold no comma or CR, so only a constant can shift
    // the field boundaries.
    if (item.source == ItemSource::kConstant &&
        item.text.find_first_of(",\r") != std::string_view::npos) {
      fields_are_items_ = false;
    }
  }
}

// For example, with 3 items, field 2 maps to item 1, while field 0 or field 5 both map to item 2,
// the last one.
int LineRecipe::ItemOfField(int item_number) const {
  const int items = static_cast<int>(plan_.items.size());
  if (items == 0) return -1;
  // GetCsvItem: a number outside the fields gives the last one.
  return item_number >= 1 && item_number <= items ? item_number - 1 : items - 1;
}

std::size_t LineRecipe::index_bytes() const {
  std::size_t bytes = 0;
  for (const Join& join : joins_) bytes += join.index.held_bytes();
  return bytes;
}

void LineRecipe::ReleaseIndexes() {
  for (Join& join : joins_) join.index.Release();
}

// There is one Matches per join, in the same order as recipe.joins(), so step.join indexes both.
RowBuilder::RowBuilder(const LineRecipe& recipe)
    : recipe_(recipe), matches_(recipe.joins().size()) {}

// Inlined into AppendRow: a call per item costs a tenth of building a row.
inline void RowBuilder::AppendItem(std::size_t r, std::size_t i, std::uint64_t number,
                                   LineBuffer::Writer& out) {
  const LineRecipe::Step& step = recipe_.steps()[i];
  std::string_view value;
  char digits[24];
  switch (step.source) {
    case ItemSource::kBase:
      value = BaseItems(r).Item(step.pos);
      break;
    case ItemSource::kAdditional: {
      Matches& m = matches_[step.join];
      if (!m.found[r]) break;  // no line with the row's key: empty
      // A matched line is split on first use and then reused for the row's other items from that
      // join; StartRow clears the flags.
      if (!match_split_[step.join]) {
        m.split.Split(m.line[r], recipe_.joins()[step.join].items);
        match_split_[step.join] = true;
      }
      value = m.split.Item(step.pos);
      break;
    }
    case ItemSource::kSerial: {
      // For example, with 2 serials per row, data row 3's second serial (serials_before 1) is 1 +
      // 3·2 + 1 = 8, and row 0 takes 1 and 2. The result does not depend on the order rows are
      // built in.
      const std::int64_t serial = 1 + static_cast<std::int64_t>(number) * recipe_.serials_per_row() +
                                  step.serials_before;
      // 24 bytes hold any int64 in decimal, so to_chars cannot fail here.
      const auto end = std::to_chars(digits, digits + sizeof digits, serial).ptr;
      value = std::string_view(digits, static_cast<std::size_t>(end - digits));
      break;
    }
    case ItemSource::kConstant:
      value = step.text;
      break;
    case ItemSource::kEmpty:
      break;
  }
  if (step.convert == kConvertNone) {
    out.Append(value);
  } else {
    // Enough room is reserved for the worst case of the conversion, and the writer then advances
    // only by the bytes actually written.
    out.Advance(WriteConverted(out.Room(ConvertedBound(value.size())), value, step.convert));
  }
}

void RowBuilder::AppendValue(std::size_t r, std::size_t i, std::uint64_t number,
                             LineBuffer& out) {
  LineBuffer::Writer writer(out);
  AppendItem(r, i, number, writer);
}

// Inlined into the block loops below, so that the writer's place stays in
// registers over a whole block.
inline void RowBuilder::BuildRow(std::size_t r, std::uint64_t number, LineBuffer::Writer& out) {
  // Each row starts with no matched line split, so a split from the previous row is never reused.
  StartRow();
  const std::size_t items = recipe_.steps().size();
  for (std::size_t i = 0; i < items; ++i) {
    if (i > 0) out.Push(',');
    AppendItem(r, i, number, out);
  }
}

void RowBuilder::AppendRow(std::size_t r, std::uint64_t number, LineBuffer::Writer& out) {
  BuildRow(r, number, out);
}

void RowBuilder::StartBlock(const std::string_view* rows, std::size_t count) {
  rows_ = rows;
  // Only the first `count` flags are cleared, since rows past `count` are not read in this block.
  std::fill_n(base_split_.begin(), count, false);
}

std::string_view RowBuilder::KeyOf(std::size_t r, int pos, bool built) {
  // Where the row's line is built next, the row is split once for both.
  // Where it is not (the key phase of a sorted run), the usual key, the
  // first item, ends at the first comma; a CR before it leaves the item
  // to csv::Item's rules in full.
  if (built || pos != 1 || base_split_[r]) return BaseItems(r).Item(pos);
  // This fast path applies only when the row is not split yet, is not built from this block, and
  // the key is item 1. Otherwise the full split is cheaper, because it is reused.
  const std::string_view row = rows_[r];
  const std::size_t end = scan::FindEither(row.data(), row.size(), ',', '\r');
  if (end < row.size() && row[end] == '\r') return BaseItems(r).Item(pos);
  return csv::StripEnclosingQuotes(row.substr(0, end));
}

void RowBuilder::LookUpBlock(const std::string_view* rows, const std::uint64_t* numbers,
                             std::size_t count, bool built) {
  StartBlock(rows, count);
  // Rows looked up without building (built false) are observed later, when their lines are built,
  // so each miss is reported once.
  JoinObserver* const observer = built ? recipe_.observer() : nullptr;
  std::array<std::string_view, kBlock> keys;
  std::array<std::uint64_t, kBlock> hashes;
  for (std::size_t j = 0; j < matches_.size(); ++j) {
    const LineRecipe::Join& join = recipe_.joins()[j];
    Matches& m = matches_[j];
    // The look-up runs in three passes over the block: prefetch the hash slots, then prefetch the
    // lines, then compare keys. This way the block's memory waits overlap instead of coming one
    // row at a time.
    for (std::size_t r = 0; r < count; ++r) {
      keys[r] = KeyOf(r, join.base_key_pos, built);
      hashes[r] = KeyIndex::HashOf(keys[r]);
      join.index.PrefetchSlot(hashes[r]);
    }
    for (std::size_t r = 0; r < count; ++r) join.index.PrefetchLine(hashes[r]);
    for (std::size_t r = 0; r < count; ++r) {
      m.found[r] = join.index.Find(keys[r], hashes[r], m.line[r], &m.start[r]);
      // This counter accumulates over all blocks, not just the current one; unmatched() returns
      // it.
      m.unmatched += m.found[r] ? 0 : 1;
    }
    if (observer) ObserveMisses(j, rows, numbers, count);
  }
}

void RowBuilder::ObserveMisses(std::size_t j, const std::string_view* rows,
                               const std::uint64_t* numbers, std::size_t count) {
  const LineRecipe::Join& join = recipe_.joins()[j];
  const Matches& m = matches_[j];
  std::array<std::string_view, kBlock> missed;
  std::array<std::uint64_t, kBlock> lines;
  std::size_t misses = 0;
  for (std::size_t r = 0; r < count; ++r) {
    if (m.found[r]) continue;
    // The key is taken again with csv::Item, because the observer wants the key as the base row
    // holds it.
    missed[misses] = csv::Item(rows[r], join.base_key_pos);
    lines[misses++] = recipe_.BaseLineOf(numbers[r]);
  }
  if (misses > 0) recipe_.observer()->OnNoMatches(join.file, missed.data(), lines.data(), misses);
}

void RowBuilder::AppendLinesMatched(const std::string_view* rows, const std::uint64_t* numbers,
                                    std::size_t count, const std::string_view* const* matched,
                                    LineBuffer& out) {
  StartBlock(rows, count);
  for (std::size_t j = 0; j < matches_.size(); ++j) {
    Matches& m = matches_[j];
    for (std::size_t r = 0; r < count; ++r) {
      m.line[r] = matched[j][r];
      // A null data() means no match; an empty line that was found still has a non-null data() and
      // counts as found.
      m.found[r] = matched[j][r].data() != nullptr;
      m.unmatched += m.found[r] ? 0 : 1;
    }
    // These rows are built here, so misses are reported now, just as AppendLines does through
    // LookUpBlock.
    if (recipe_.observer()) ObserveMisses(j, rows, numbers, count);
  }
  LineBuffer::Writer writer(out);
  for (std::size_t r = 0; r < count; ++r) {
    BuildRow(r, numbers[r], writer);
    std::memcpy(writer.Room(2), "\r\n", 2);
    writer.Advance(2);
  }
}

void RowBuilder::AppendLines(const std::string_view* rows, const std::uint64_t* numbers,
                             std::size_t count, LineBuffer& out) {
  // Lines are built right after the look-up, so the base splits made for the keys are reused for
  // the items.
  LookUpBlock(rows, numbers, count, true);
  LineBuffer::Writer writer(out);
  for (std::size_t r = 0; r < count; ++r) {
    BuildRow(r, numbers[r], writer);
    std::memcpy(writer.Room(2), "\r\n", 2);
    writer.Advance(2);
  }
}

}  // namespace colvane
