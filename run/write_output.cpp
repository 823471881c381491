#include "run/write_output.h"

#include "platform/file.h"
#include "run/output_lines.h"
#include "run/progress_throttle.h"

namespace colvane {

WriteOutcome WriteOutputFile(std::string_view cp932_path, const OutputLines& lines,
                             const std::vector<std::uint32_t>& order, UiPort& ui) {
  const std::size_t count = lines.size();
  ProgressThrottle progress(ui, 0, static_cast<std::int64_t>(count) - 1);
  AtomicFileWriter writer;
  if (writer.Open(cp932_path) != kFileNone) return WriteOutcome::kOpenFailed;

  // Lines that follow each other in the arena go out in one write.
  constexpr std::uint64_t kMaxRun = 1u << 20;
  std::uint64_t run_begin = 0;
  std::uint64_t run_end = 0;
  bool failed = false;
  auto flush = [&] {
    if (run_end > run_begin && writer.Write(std::string_view(lines.data() + run_begin,
                                                             run_end - run_begin)) != kFileNone) {
      failed = true;
    }
    run_begin = run_end;
  };
  for (std::size_t i = 0; i < count && !failed; ++i) {
    progress.Report(static_cast<std::int64_t>(i));
    const std::size_t line = order.empty() ? i : order[i];
    const std::uint64_t begin = lines.Start(line);
    const std::uint64_t end = lines.Start(line + 1);
    if (begin != run_end || run_end - run_begin >= kMaxRun) {
      flush();
      run_begin = begin;
    }
    run_end = end;
  }
  flush();
  if (failed) return WriteOutcome::kWriteFailed;
  if (count > 0) progress.Finish(static_cast<std::int64_t>(count) - 1);
  return writer.Commit() == kFileNone ? WriteOutcome::kWritten : WriteOutcome::kWriteFailed;
}

}  // namespace colvane
