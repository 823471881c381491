// What a caller may ask of a run beyond the job itself. The defaults are
// the job's own behaviour at the machine's speed.
#pragma once

#include <atomic>
#include <cstddef>

#include "platform/text/encoding.h"

namespace colvane {

class JoinObserver;
class OutputSink;

// The blocks a run's work is cut into when the options leave them at 0:
// 128 KiB of the base file per block (a few per worker in flight, with the
// lines built from them, stay a few megabytes: a plain run holds little
// more than its additional files), and 4,096 lines of the sorted output.
inline constexpr std::size_t kDefaultBlockBytes = std::size_t{1} << 17;
inline constexpr std::size_t kDefaultBlockLines = 4096;
// Below this, a thread more costs more than it saves.
inline constexpr std::size_t kDefaultSplitLines = std::size_t{1} << 16;

struct RunOptions {
  // Worker threads that build lines: -1 for one per core, 0 for none (the
  // caller's thread does everything). The output is the same either way.
  int workers = -1;
  // Bytes of the base file taken as one block of work, and lines of the
  // sorted output built as one block. Tests make them tiny, so that a few
  // rows cross many blocks and threads; 0 takes the defaults.
  std::size_t block_bytes = 0;
  std::size_t block_lines = 0;
  // The fewest lines a thread is given when one step is shared by threads
  // (an additional file's index, the sort's sweep over the rows). Tests
  // make it tiny, so that small files are shared too; 0 takes the default.
  std::size_t split_lines = 0;
  // The output converted for pipelines that want another encoding (one
  // whose row can be written); the job file does not record this.
  Encoding output_encoding = Encoding::kCp932;
  bool output_bom = false;  // start the file with the encoding's mark, if it has one
  // Told what the key joins found (run/run_report.h); null: nothing is
  // gathered, and the run costs what it costs without it.
  JoinObserver* observer = nullptr;
  // Where the output goes instead of the output file, which is then neither
  // opened nor touched (run/output_sink.h); null: the output file.
  OutputSink* sink = nullptr;
  // Set from any thread to stop the run at its next block of work. The run
  // then ends as a failed one without a message, and the output file is as
  // it was. Null: the run cannot be stopped.
  const std::atomic<bool>* stop = nullptr;
};

inline bool StopAsked(const RunOptions& options) {
  return options.stop != nullptr && options.stop->load(std::memory_order_relaxed);
}

}  // namespace colvane
