// The two ways a run builds and writes its data lines, after the inputs
// are read and the layout is compiled.
//
// Without a sort, the base file streams through: it is read a block at a
// time, the workers build each block's lines, and the blocks are written
// in order as they come, so that neither the base file nor the output is
// ever held whole. With a sort, the base file is held whole; a first pass
// keeps of each data row only where it starts and the ids of its sort key
// values; the rows are ordered by those; then the lines are built in that
// order and written as they come.
//
// Both show the build, sort and write phases' progress from the caller's
// thread, and stop with the run's message (shown) on failure.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "run/run_options.h"

namespace colvane {

class CGyoumuData;
class InputSource;
class LineRecipe;
class ProgressThrottle;
class UiPort;

struct PassContext {
  const CGyoumuData& job;
  LineRecipe* recipe;  // null when there are no data rows; a sorted run may let its indexes go
  std::size_t workers;  // worker threads (0: the caller's thread alone)
  UiPort& ui;
  std::size_t first_row;   // base lines before the first data row
  std::size_t base_lines;  // as the base file was counted
  std::size_t data_rows;
  std::string_view title;  // the title line with its CR LF, or empty
  std::string_view output_path;  // where the output file is written
  std::size_t block_bytes;
  std::size_t block_lines;
  std::size_t split_lines;  // RunOptions::split_lines
  const RunOptions& options;  // the output's encoding; the observer
};

// `base` is open at its first byte; `build` is the build phase's progress.
bool RunPlainPass(InputSource& base, const PassContext& context, ProgressThrottle& build);

// `base_bytes` is the whole base file.
bool RunSortedPass(std::string_view base_bytes, const PassContext& context,
                   ProgressThrottle& build);

}  // namespace colvane
