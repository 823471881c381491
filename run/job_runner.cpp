// The job runner. Inputs are read whole and kept as views; the data lines
// are built into one arena; sorting yields an order of the lines rather
// than moving them; the output is written through a temporary file. A run
// that stops early has shown its reason and written nothing.
#include "run/job_runner.h"

#include <array>
#include <string>

#include "job/store.h"
#include "platform/file.h"
#include "platform/ui_port.h"
#include "run/layout_plan.h"
#include "run/line_cursor.h"
#include "run/output_lines.h"
#include "run/progress_throttle.h"
#include "run/row_builder.h"
#include "run/run_messages.h"
#include "run/sort_output.h"
#include "run/write_output.h"

namespace colvane {

namespace {

using HukaFiles = std::array<std::string, kMaxHukaFiles>;

bool Stop(UiPort& ui, std::string_view text) {
  ShowRunStopped(ui, text);
  return false;
}

// Reads every additional file in order; only the first five are kept.
bool ReadHukaFiles(const std::vector<CHukaFileData>& files, HukaFiles& bytes, UiPort& ui) {
  for (std::size_t j = 0; j < files.size(); ++j) {
    const std::string_view path = files[j].m_szFileName.view();
    std::string beyond;
    std::string& target = j < bytes.size() ? bytes[j] : beyond;
    if (ReadWholeFile(path, target) != kFileNone) return Stop(ui, OpenErrorText(path));
  }
  return true;
}

// Feeds the base rows to the builder a block at a time. The arena is sized
// from the first rows, so that it does not grow by doubling.
void AppendDataRows(RowBuilder& builder, std::string_view base_bytes, std::size_t first_row,
                    std::size_t rows, ProgressThrottle& progress, OutputLines& out) {
  constexpr std::size_t kSampleRows = 2048;
  out.Reserve(out.size() + rows, 0);
  const std::size_t arena_before = out.bytes();
  bool sized = false;
  std::array<std::string_view, RowBuilder::kBlock> block;
  std::size_t in_block = 0;
  std::size_t built = 0;
  auto flush = [&] {
    builder.AppendRows(block.data(), in_block, out);
    built += in_block;
    in_block = 0;
    if (!sized && built >= kSampleRows && rows > built) {
      const double per_row =
          static_cast<double>(out.bytes() - arena_before) / static_cast<double>(built);
      out.Reserve(0, out.bytes() + static_cast<std::size_t>(
                                       per_row * 1.1 * static_cast<double>(rows - built)));
      sized = true;
    }
  };
  LineCursor cursor(base_bytes);
  std::string_view row;
  std::size_t r = 0;
  for (; cursor.Next(row); ++r) {
    if (r < first_row) continue;
    progress.Report(static_cast<std::int64_t>(r));
    block[in_block++] = row;
    if (in_block == block.size()) flush();
  }
  if (in_block > 0) flush();
  progress.Finish(static_cast<std::int64_t>(r) - 1);
}

// Builds the data lines after the title line. Returns false (message shown)
// when the layout cannot be applied to a row.
bool BuildDataLines(const CGyoumuStore& store, std::string_view base_bytes,
                    std::size_t base_lines, const HukaFiles& huka, OutputLines& out,
                    UiPort& ui) {
  const CGyoumuData& job = store.m_data;
  const std::size_t first_row = job.m_bInputTitleRow == 1 ? 1 : 0;
  ProgressThrottle progress(ui, 0, static_cast<std::int64_t>(base_lines) - 1);
  if (base_lines <= first_row) return true;

  LayoutPlan plan;
  std::string stop_text;
  if (!PlanLayout(job, store.m_arrHukaFiles, job.m_bAddHukaItems == 1, plan, stop_text)) {
    return Stop(ui, stop_text);
  }
  RowBuilder builder(plan, store.m_arrHukaFiles, huka);

  AppendDataRows(builder, base_bytes, first_row, base_lines - first_row, progress, out);
  return true;
}

}  // namespace

bool RunJob(const CGyoumuStore& store, UiPort& ui) {
  WaitCursorScope wait(ui);
  const CGyoumuData& job = store.m_data;

  std::string base_bytes;
  const std::string_view base_path = job.m_szInputFile.view();
  if (ReadWholeFile(base_path, base_bytes) != kFileNone) return Stop(ui, OpenErrorText(base_path));
  const std::size_t base_lines = CountLines(base_bytes);

  // An empty base file has no first line to be its title row: there is no
  // place for the title line and no count of data lines.
  if (job.m_bInputTitleRow == 1 && base_lines == 0) return Stop(ui, EmptyBaseText(base_path));

  OutputLines out;
  if (job.m_bInsertTitleRow == 1) {
    std::string stop_text;
    if (!BuildTitleLine(job, out.arena(), stop_text)) return Stop(ui, stop_text);
    out.EndLine();
  }

  HukaFiles huka;
  if (job.m_bAddHukaItems == 1 && !ReadHukaFiles(store.m_arrHukaFiles, huka, ui)) return false;

  if (!BuildDataLines(store, base_bytes, base_lines, huka, out, ui)) return false;
  // The lines are built: the inputs are no longer needed.
  std::string().swap(base_bytes);
  for (std::string& bytes : huka) std::string().swap(bytes);

  const std::vector<std::uint32_t> order = SortOutputOrder(
      out.size(), [&out](std::size_t i) { return out.Line(i); }, job, ui);

  const std::string_view output_path = job.m_szOutputFile.view();
  switch (WriteOutputFile(output_path, out, order, ui)) {
    case WriteOutcome::kWritten:
      return true;
    case WriteOutcome::kOpenFailed:
      return Stop(ui, OpenErrorText(output_path));
    case WriteOutcome::kWriteFailed:
      return Stop(ui, WriteErrorText(output_path));
  }
  return false;
}

}  // namespace colvane
