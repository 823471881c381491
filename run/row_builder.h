// Builds the data lines of a run: one line per base row from the compiled
// layout, joining the additional files through a hash index of their keys.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "job/records.h"
#include "run/csv_text.h"
#include "run/input_lines.h"
#include "run/layout_plan.h"
#include "run/key_index.h"

namespace colvane {

class RowBuilder {
 public:
  // `huka_lines[j]` holds the lines of additional file j (empty when the
  // job takes no additional items). Indexes the files the layout uses.
  RowBuilder(const LayoutPlan& plan, const std::vector<CHukaFileData>& huka_files,
             const std::array<InputLines, kMaxHukaFiles>& huka_lines);

  // Appends the line text of one base row (its line content) to `out`:
  // the items' converted values joined by ",".
  void AppendRow(std::string_view base_row, std::string& out);

 private:
  // One additional file: key text -> first line with that key (after the
  // title row), and the split of the line matched for the current row.
  struct Join {
    const std::vector<std::string_view>* lines = nullptr;
    KeyIndex index;
    int base_key_pos = 1;
    std::uint64_t looked_up_for = 0;  // the row the match below belongs to
    bool found = false;
    csv::SplitLine match;
  };

  std::string_view HukaValue(int file, int pos);

  const LayoutPlan& plan_;
  std::array<Join, kMaxHukaFiles> joins_;
  csv::SplitLine base_;
  std::uint64_t row_ = 0;
  std::int64_t serial_ = 1;
};

}  // namespace colvane
