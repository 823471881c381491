// The run without a sort: the base file streams through the workers.
#include <algorithm>
#include <cstring>
#include <vector>

#include "job/records.h"
#include "run/block_ring.h"
#include "run/input_source.h"
#include "run/line_buffer.h"
#include "run/line_cursor.h"
#include "run/progress_throttle.h"
#include "run/row_builder.h"
#include "run/run_messages.h"
#include "run/run_passes.h"
#include "run/task_pool.h"
#include "run/write_output.h"

namespace colvane {

namespace {

// Room for the part line a block starts with, beside a block of bytes.
constexpr std::size_t kCarryRoom = 4096;

// A block of whole base lines and the lines built from it.
struct Block {
  InputBytes input;
  std::size_t skip = 0;          // lines of `input` that are not data rows
  std::uint64_t first_number = 0;  // data row number of its first data row
  std::size_t last_line = 0;     // base line number of its last line
  LineBuffer output;
};

void BuildBlock(const Block& block, RowBuilder& builder, LineBuffer& output) {
  output.clear();
  std::array<std::string_view, RowBuilder::kBlock> rows;
  std::array<std::uint64_t, RowBuilder::kBlock> numbers;
  std::size_t count = 0;
  std::uint64_t number = block.first_number;
  LineCursor cursor(block.input);
  std::string_view row;
  for (std::size_t skip = block.skip; skip > 0 && cursor.Next(row); --skip) {
  }
  while (cursor.Next(row)) {
    rows[count] = row;
    numbers[count++] = number++;
    if (count == rows.size()) {
      builder.AppendLines(rows.data(), numbers.data(), count, output);
      count = 0;
    }
  }
  if (count > 0) builder.AppendLines(rows.data(), numbers.data(), count, output);
}

// Reads the next block of whole lines into `block.input`: `carry` (the
// part line the previous block ended with) and then at least one LF more,
// unless the file ends. Leaves the part line after the block's last LF in
// `carry`. A stop with the message text when a read fails.
Status ReadBlock(InputSource& base, std::size_t block_bytes, std::string& carry, Block& block,
                 bool& end) {
  // The block keeps its own buffer, of a block and a line or so: a buffer
  // passed on with the part line would grow by half again each time a part
  // line is longer than the last.
  block.input.reserve(block_bytes + kCarryRoom);
  block.input.assign(carry);
  carry.clear();
  std::size_t searched = 0;
  const char* lf = nullptr;
  while (!end) {
    if (Status read = base.Append(block.input, block_bytes, end); !read.ok()) return read;
    const std::size_t size = block.input.size();
    // The last LF of what has come so far ends the block.
    for (std::size_t i = size; i > searched; --i) {
      if (block.input[i - 1] == '\n') {
        lf = block.input.data() + i - 1;
        break;
      }
    }
    searched = size;
    if (lf) break;
  }
  if (!end && lf) {
    const std::size_t cut = static_cast<std::size_t>(lf - block.input.data()) + 1;
    carry.assign(block.input.view().substr(cut));
    block.input.truncate(cut);
  }
  return Status::Ok();
}

}  // namespace

bool RunPlainPass(InputSource& base, const PassContext& c, ProgressThrottle& build) {
  const std::int64_t lines = static_cast<std::int64_t>(c.title.empty() ? 0 : 1) +
                             static_cast<std::int64_t>(c.data_rows);
  const std::string_view output_path = c.output_path;
  OutputWriter out(c.options);
  if (!out.Open(output_path)) return StopRun(c.ui, OutputOpenErrorText(output_path));
  out.Write(c.title);

  if (c.data_rows > 0) {
    std::vector<RowBuilder> builders;
    for (std::size_t w = 0; w < std::max<std::size_t>(c.workers, 1); ++w) {
      builders.emplace_back(*c.recipe);
    }
    BlockRing<Block> ring(builders.size());
    TaskPool pool(c.workers);  // after what its tasks use: it ends first
    auto write = [&](const Block& block) {
      build.Report(static_cast<std::int64_t>(block.last_line));
      return out.Write(block.output.view());
    };

    std::string carry;
    std::size_t lines_seen = 0;
    std::uint64_t next_number = 0;
    bool end = false;
    bool failed = false;
    while (!end && !failed) {
      if (StopAsked(c.options)) return false;
      Block* block = ring.Free(pool, write);
      if (!block) {
        failed = true;
        break;
      }
      if (const Status read = ReadBlock(base, c.block_bytes, carry, *block, end); !read.ok()) {
        return StopRun(c.ui, read.text());
      }
      if (block->input.empty()) break;
      const std::size_t count = CountLines(block->input);  // it ends after an LF or the file
      block->skip = lines_seen < c.first_row ? std::min(count, c.first_row - lines_seen) : 0;
      block->first_number = next_number;
      next_number += count - block->skip;
      lines_seen += count;
      block->last_line = lines_seen - 1;
      if (count == block->skip) continue;  // nothing but the title row
      ring.Post(pool, [&builders](Block& b, std::size_t worker) {
        BuildBlock(b, builders[worker], b.output);
      });
    }
    if (failed || !ring.WriteAll(pool, write)) return StopRun(c.ui, out.FailureText(output_path));
  }
  build.Finish(static_cast<std::int64_t>(c.base_lines) - 1);

  // The sort phase has nothing to do; the write phase has been done along
  // with the building, and is shown whole.
  ProgressThrottle::ShowPhase(c.ui, c.title.empty() ? 0 : 1, lines - 2);
  ProgressThrottle write_phase(c.ui, 0, lines - 1);
  if (lines > 0) write_phase.Finish(lines - 1);
  if (out.Commit() != WriteOutcome::kWritten) return StopRun(c.ui, out.FailureText(output_path));
  return true;
}

}  // namespace colvane
