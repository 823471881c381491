// The job runner. The inputs are read through one place (InputSource); the
// additional files are held whole and indexed; the base file streams
// through when the output keeps its order and is held whole when it is
// sorted (run/run_passes.h). No output line is kept longer than it takes
// to write it, and the output is written through a temporary file. A run
// that stops early has shown its reason and left the output as it was.
// Data paths lead where the store says (relative ones from the folder of
// the job file).
#include "run/job_runner.h"

#include <algorithm>
#include <array>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <thread>

#include "job/store.h"
#include "run/input_source.h"
#include "run/joined_files.h"
#include "run/layout_plan.h"
#include "run/line_cursor.h"
#include "run/progress_throttle.h"
#include "run/row_builder.h"
#include "run/run_messages.h"
#include "run/run_passes.h"
#include "run/run_preparation.h"
#include "run/run_report.h"
#include "run/sort_output.h"
#include "run/task_pool.h"
#include "util/ui_port.h"

namespace colvane {

namespace {

using AdditionalFiles = std::array<InputBytes, kMaxHukaFiles>;

// Reads every additional file in order; only the first five are kept.
Status ReadAdditionalFiles(const CGyoumuStore& store, AdditionalFiles& bytes) {
  const std::vector<CHukaFileData>& files = store.m_arrHukaFiles;
  for (std::size_t j = 0; j < files.size(); ++j) {
    InputBytes beyond;
    InputBytes& target = j < bytes.size() ? bytes[j] : beyond;
    if (Status read = ReadInputFile(store.DataPath(files[j].m_szFileName.view()), target); !read.ok()) {
      return read;
    }
  }
  return Status::Ok();
}

// The lines of the base file, counted a block at a time (the same lines
// that LineCursor gives), then back to its start.
Status CountBaseLines(InputSource& base, std::size_t block_bytes, std::size_t& lines) {
  LineCounter counter;
  InputBytes block;
  bool end = false;
  while (!end) {
    block.clear();
    if (Status read = base.Append(block, block_bytes, end); !read.ok()) return read;
    counter.Add(block);
  }
  lines = counter.lines();
  return base.Rewind();
}

bool RunSteps(const CGyoumuStore& store, UiPort& ui, const RunOptions& options) {
  const CGyoumuData& job = store.m_data;
  const bool sorting = !SortKeysInUse(job).empty();
  const std::size_t block_bytes = options.block_bytes > 0 ? options.block_bytes : kDefaultBlockBytes;

  // A sorted run needs the base rows again after they are ordered, so it
  // holds the base file whole; any other run reads it twice in blocks: its
  // lines are counted first, for the progress bar's range.
  InputSource base;
  InputBytes base_bytes;
  std::size_t base_lines = 0;
  const std::string base_path = store.DataPath(job.m_szInputFile.view());
  const std::string output_path = store.DataPath(job.m_szOutputFile.view());
  if (const Status opened = base.Open(base_path); !opened.ok()) return StopRun(ui, opened.text());

  // The base file is read (or counted) on a thread of its own while the
  // additional files are read and indexed: on big files each takes about
  // as long as the other. What stops the run is told in the order of the
  // steps, whichever thread met it first.
  Status base_read;
  std::exception_ptr base_failure;
  std::jthread base_reader([&] {
    try {
      if (sorting) {
        base_read = base.ReadAll(base_bytes);
        if (base_read.ok()) base_lines = CountLines(base_bytes);
      } else {
        base_read = CountBaseLines(base, block_bytes, base_lines);
      }
    } catch (...) {
      base_failure = std::current_exception();
    }
  });

  AdditionalFiles additional;
  const Status additional_read =
      job.m_bAddHukaItems != 1 ? Status::Ok() : ReadAdditionalFiles(store, additional);
  // The layout and the indexes are made before the base file's lines are
  // known; a layout that cannot be made only stops a run that has rows.
  const std::size_t first_row = job.m_bInputTitleRow == 1 ? 1 : 0;
  const std::size_t workers =
      options.workers < 0 ? DefaultWorkerCount() : static_cast<std::size_t>(options.workers);
  const std::size_t split_lines = options.split_lines > 0 ? options.split_lines : kDefaultSplitLines;
  LayoutPlan plan;
  Status planned = Status::Stop("");  // not planned yet
  std::optional<LineRecipe> recipe;
  if (additional_read.ok() && !StopAsked(options)) {
    planned = PlanLayout(job, store.m_arrHukaFiles, job.m_bAddHukaItems == 1, plan);
    if (planned.ok()) {
      recipe.emplace(plan, store.m_arrHukaFiles, additional, options.observer, first_row,
                     std::max<std::size_t>(workers, 1), split_lines);
    }
  }
  base_reader.join();
  if (base_failure) std::rethrow_exception(base_failure);
  if (!base_read.ok()) return StopRun(ui, base_read.text());

  // An empty base file has no first line to be its title row: there is no
  // place for the title line and no count of data lines.
  if (job.m_bInputTitleRow == 1 && base_lines == 0) return StopRun(ui, EmptyBaseText(base_path));

  std::string title;
  if (job.m_bInsertTitleRow == 1) {
    if (const Status built = BuildTitleLine(job, title); !built.ok()) return StopRun(ui, built.text());
    title.append("\r\n", 2);
  }

  if (StopAsked(options)) return false;
  if (!additional_read.ok()) return StopRun(ui, additional_read.text());
  if (StopAsked(options)) return false;

  const std::size_t data_rows = base_lines > first_row ? base_lines - first_row : 0;
  ProgressThrottle build(ui, 0, static_cast<std::int64_t>(base_lines) - 1);
  if (data_rows > 0 && !planned.ok()) return StopRun(ui, planned.text());
  if (data_rows == 0) recipe.reset();

  const PassContext context{
      job,
      recipe ? &*recipe : nullptr,
      workers,
      ui,
      first_row,
      base_lines,
      data_rows,
      title,
      output_path,
      block_bytes,
      options.block_lines > 0 ? options.block_lines : kDefaultBlockLines,
      split_lines,
      options,
  };
  if (StopAsked(options)) return false;  // after the indexes are built
  if (options.observer) options.observer->OnBaseRows(data_rows);
  const bool written = sorting && data_rows > 0 ? RunSortedPass(base_bytes, context, build)
                                                : RunPlainPass(base, context, build);
  if (written && options.observer) {
    options.observer->OnOutputWritten((title.empty() ? 0 : 1) + data_rows);
    if (recipe) TellJoinedFiles(*recipe, store.m_arrHukaFiles, *options.observer);
  }
  return written;
}

}  // namespace

bool RunJob(const CGyoumuStore& store, UiPort& ui, const RunOptions& options) {
  WaitCursorScope wait(ui);
  // What can stop the run before it writes is found first, by the steps
  // that check, the dry run and the preview take too: a run over ten
  // million rows does not read them all to find that its output folder is
  // missing.
  if (const std::vector<RunStop> stops = PrepareRun(store); !stops.empty()) {
    return StopRun(ui, stops.front().text);
  }
  // Memory can run out anywhere on the way: an input being read names
  // itself; after that, the lines being made are the base file's.
  try {
    return RunSteps(store, ui, options);
  } catch (const std::bad_alloc&) {
    return StopRun(ui, OutOfMemoryText(store.DataPath(store.m_data.m_szInputFile.view())));
  }
}

}  // namespace colvane
