// Builds the data lines of a run: one line per base row from the compiled
// layout, joining the additional files through a hash index of their keys.
// Rows come in blocks, so that the key look-ups of a whole block wait for
// memory together.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "job/records.h"
#include "run/csv_text.h"
#include "run/key_index.h"
#include "run/layout_plan.h"

namespace colvane {

class OutputLines;

class RowBuilder {
 public:
  static constexpr std::size_t kBlock = 32;

  // `huka_bytes[j]` is the whole of additional file j (empty when the job
  // takes no additional items); it must outlive the builder. Indexes the
  // files the layout uses.
  RowBuilder(const LayoutPlan& plan, const std::vector<CHukaFileData>& huka_files,
             const std::array<std::string, kMaxHukaFiles>& huka_bytes);

  // Appends one line per base row (its line content), at most kBlock rows.
  void AppendRows(const std::string_view* rows, std::size_t count, OutputLines& out);

 private:
  struct Join {
    KeyIndex index;
    int base_key_pos = 1;
    // The line matched for each row of the current block, if any.
    std::array<std::string_view, kBlock> match;
    std::array<bool, kBlock> found{};
    csv::SplitLine split;  // of the current row's match
  };

  void LookUpBlock(Join& join, const std::string_view* rows, std::size_t count);
  void AppendRow(std::size_t r, std::string_view row, std::string& out);

  const LayoutPlan& plan_;
  std::vector<Join> joins_;                            // the files the layout uses
  std::array<int, kMaxHukaFiles> join_of_file_{};      // file -> index in joins_
  csv::SplitLine base_;
  std::int64_t serial_ = 1;
};

}  // namespace colvane
