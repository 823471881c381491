// Builds the data lines of a run: one line per base row from the compiled
// layout, joining the additional files through a hash index of their keys.
//
// LineRecipe is what every thread shares (the layout, the indexes) and is
// only read once built; RowBuilder is one thread's working state. A row's
// line depends only on the row and its number among the data rows (which
// fixes its serial numbers), so rows may be built in any order, by any
// thread, and each gives the bytes it gives in a run from the first row on.
// Rows come in blocks, so that the key look-ups of a whole block wait for
// memory together.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "job/records.h"
#include "run/input_bytes.h"
#include "run/key_index.h"
#include "run/layout_plan.h"
#include "run/line_buffer.h"
#include "util/csv_text.h"

namespace colvane {

class JoinObserver;

class LineRecipe {
 public:
  struct Join {
    KeyIndex index;
    int base_key_pos = 1;
    int file = 0;  // 0-based additional file
    // The items of its lines that rows take (SplitLine's `items`).
    std::size_t items = 1;
  };

  // `additional_bytes[j]` is the whole of additional file j (empty when the job
  // takes no additional items); it must outlive the recipe, as must `plan`.
  // Indexes the files the layout uses. An `observer` is told what the
  // indexes hold and which rows find no line; the base file has
  // `first_row` lines before its first data row. Each index is built by up
  // to `threads` threads, each given `split_lines` lines at least.
  LineRecipe(const LayoutPlan& plan, const std::vector<CHukaFileData>& huka_files,
             const std::array<InputBytes, kMaxHukaFiles>& additional_bytes,
             JoinObserver* observer = nullptr, std::size_t first_row = 0,
             std::size_t threads = 1, std::size_t split_lines = std::size_t{1} << 16);

  const LayoutPlan& plan() const { return plan_; }
  const std::vector<Join>& joins() const { return joins_; }
  int join_of_file(int file) const { return join_of_file_[static_cast<std::size_t>(file)]; }
  // Serial numbers each row takes.
  std::int64_t serials_per_row() const { return serials_per_row_; }
  // The items of a base line that building its row takes (its items and
  // its join keys): a line is split no further (SplitLine's `items`).
  std::size_t base_items() const { return base_items_; }

  // What building item i of a row takes, settled once for the run: where
  // its value comes from, and for a serial number how many the row took
  // before it.
  struct Step {
    ItemSource source = ItemSource::kEmpty;
    int convert = 0;
    int pos = 0;                       // column of kBase and kAdditional
    std::size_t join = 0;              // index in joins() of kAdditional
    std::int64_t serials_before = 0;   // kSerial
    std::string_view text;             // kConstant
  };
  const std::vector<Step>& steps() const { return steps_; }

  // Whether field n + 1 of every line is exactly item n's value: no value
  // can hold a comma or a CR except a constant's text, so this holds unless
  // a constant holds one.
  bool fields_are_items() const { return fields_are_items_; }
  // The item whose value a line's field `item_number` (GetCsvItem's number)
  // is when fields_are_items(); -1 for a layout without items.
  int ItemOfField(int item_number) const;

  // The memory the joins' indexes hold, and letting it go once every row's
  // matches are known (RowBuilder::AppendLinesMatched); the indexes find
  // nothing after that.
  std::size_t index_bytes() const;
  void ReleaseIndexes();

  JoinObserver* observer() const { return observer_; }
  // The base line (from 1) of data row `number`.
  std::uint64_t BaseLineOf(std::uint64_t number) const { return number + first_row_ + 1; }

 private:
  const LayoutPlan& plan_;
  std::vector<Join> joins_;                        // the files the layout uses
  std::array<int, kMaxHukaFiles> join_of_file_{};  // file -> index in joins_
  std::int64_t serials_per_row_ = 0;
  std::size_t base_items_ = 1;
  std::vector<Step> steps_;
  bool fields_are_items_ = true;
  JoinObserver* observer_;
  std::size_t first_row_;
};

class RowBuilder {
 public:
  static constexpr std::size_t kBlock = 32;

  explicit RowBuilder(const LineRecipe& recipe);

  // Appends the line of each row, each followed by CR LF. Row i is data
  // row numbers[i] (0 for the first data row). At most kBlock rows.
  void AppendLines(const std::string_view* rows, const std::uint64_t* numbers, std::size_t count,
                   LineBuffer& out);

  // As AppendLines, for rows whose matches were looked up before:
  // `matched[j][i]` is the line that join j found for row i, with a null
  // data() when it found none.
  void AppendLinesMatched(const std::string_view* rows, const std::uint64_t* numbers,
                          std::size_t count, const std::string_view* const* matched,
                          LineBuffer& out);

  // Where the line join j found for row i of the last block looked up
  // starts in its file, plus 1 (KeyIndex::LineStartingAt takes it less 1);
  // 0 when it found none. The line's content may start later, after a
  // quote it loses.
  std::uint64_t MatchedStart(std::size_t j, std::size_t i) const {
    return matches_[j].found[i] ? matches_[j].start[i] + 1 : 0;
  }

  // Builds the line of each row (without CR LF) and hands it to
  // `take(i, line)`; the line lives until the next call.
  template <class Take>
  void ForEachLine(const std::string_view* rows, const std::uint64_t* numbers, std::size_t count,
                   Take&& take) {
    LookUpBlock(rows, numbers, count, true);
    for (std::size_t r = 0; r < count; ++r) {
      line_.clear();
      {
        LineBuffer::Writer out(line_);
        AppendRow(r, numbers[r], out);
      }
      take(r, line_.view());
    }
  }

  // For fields_are_items() layouts: the value of item `items[k]` of each
  // row, as its line's field would give it (enclosing quotes removed), is
  // handed to `take(i, k, value)` without building the rest of the line.
  // The value lives until the next call. The rows' keys are looked up only
  // when an item's value comes from a join, or when `keep_matches` asks for
  // every join's match (MatchedStart).
  template <class Take>
  void ForEachItemValue(const std::string_view* rows, const std::uint64_t* numbers,
                        std::size_t count, const std::vector<int>& items, bool keep_matches,
                        Take&& take) {
    bool look_up = keep_matches;
    for (int item : items) {
      look_up = look_up || (item >= 0 && recipe_.steps()[static_cast<std::size_t>(item)].source ==
                                             ItemSource::kAdditional);
    }
    if (look_up) {
      LookUpBlock(rows, numbers, count, false);  // the rows' lines are built later
    } else {
      StartBlock(rows, count);
    }
    for (std::size_t r = 0; r < count; ++r) {
      StartRow();
      for (std::size_t k = 0; k < items.size(); ++k) {
        line_.clear();
        if (items[k] >= 0) AppendValue(r, static_cast<std::size_t>(items[k]), numbers[r], line_);
        take(r, k, csv::StripEnclosingQuotes(line_.view()));
      }
    }
  }

  // Rows built so far whose key had no line in join j's file.
  std::uint64_t unmatched(std::size_t j) const { return matches_[j].unmatched; }

 private:
  struct Matches {
    // The line matched for each row of the current block, if any.
    std::array<std::string_view, kBlock> line;
    std::array<std::uint64_t, kBlock> start;  // where each line found starts in its file
    std::array<bool, kBlock> found{};
    csv::SplitLine split;  // of the current row's match
    std::uint64_t unmatched = 0;
  };

  // Tells the recipe's observer of join j's rows without a match.
  void ObserveMisses(std::size_t j, const std::string_view* rows, const std::uint64_t* numbers,
                     std::size_t count);
  // Takes a new block of rows, none of them split yet.
  void StartBlock(const std::string_view* rows, std::size_t count);
  // Row r of the block split into its items, once per block.
  const csv::SplitLine& BaseItems(std::size_t r) {
    if (!base_split_[r]) {
      base_[r].Split(rows_[r], recipe_.base_items());
      base_split_[r] = true;
    }
    return base_[r];
  }
  // Join key item `pos` of row r, as csv::Item gives it; `built`: whether
  // the row's line is built from this block.
  std::string_view KeyOf(std::size_t r, int pos, bool built);
  // `built`: whether the rows' lines are built from this block; only then
  // is the recipe's observer told of the rows without a match (once per row).
  void LookUpBlock(const std::string_view* rows, const std::uint64_t* numbers, std::size_t count,
                   bool built);
  void AppendRow(std::size_t r, std::uint64_t number, LineBuffer::Writer& out);
  void BuildRow(std::size_t r, std::uint64_t number, LineBuffer::Writer& out);
  void StartRow() { match_split_ = {}; }
  void AppendItem(std::size_t r, std::size_t item, std::uint64_t number, LineBuffer::Writer& out);
  // AppendItem for callers outside its file (it is inlined within).
  void AppendValue(std::size_t r, std::size_t item, std::uint64_t number, LineBuffer& out);

  const LineRecipe& recipe_;
  std::vector<Matches> matches_;  // one per join of the recipe
  // The rows of the current block, and each split once: by the key
  // look-up, then by the line.
  const std::string_view* rows_ = nullptr;
  std::array<csv::SplitLine, kBlock> base_;
  std::array<bool, kBlock> base_split_{};
  std::array<bool, kMaxHukaFiles> match_split_{};
  LineBuffer line_;
};

}  // namespace colvane
