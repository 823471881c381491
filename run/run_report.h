// What a run joined, gathered only when a caller asks for it: the runner
// tells an optional JoinObserver (RunOptions::observer) about the base
// rows, each additional file's index and every key that found no line, and
// RunReport keeps the counts and the first few cases of each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "job/records.h"

namespace colvane {

// Calls may come from several threads at once and in any order; line
// numbers count from 1 with the title row, as an editor shows them.
class JoinObserver {
 public:
  virtual ~JoinObserver() = default;
  // The base file's data rows (after its title row).
  virtual void OnBaseRows(std::uint64_t rows) = 0;
  // Additional file `file` (0-based) was indexed: `lines` lines after its
  // title row. Files that no output item takes from are not indexed.
  virtual void OnIndexed(int file, std::uint64_t lines) = 0;
  // Line `line` of additional file `file` has the key of its earlier line
  // `first_line`: the first match wins, so it is never used. `first_repeat`:
  // the key is seen again for the first time.
  virtual void OnDuplicateKey(int file, std::string_view key, std::uint64_t first_line,
                              std::uint64_t line, bool first_repeat) = 0;
  // Base lines base_lines[i] (i < count, rows of one block) found no line
  // with their keys keys[i] in `file`. Told a block at a time, so that
  // watching costs a run little even when most rows find nothing.
  virtual void OnNoMatches(int file, const std::string_view* keys,
                           const std::uint64_t* base_lines, std::size_t count) = 0;
  // The output file was written whole with `lines` lines.
  virtual void OnOutputWritten(std::uint64_t lines) = 0;
  // After the last row, while the run still holds the file: additional
  // file `file` whole (as the run read it), with `skip` lines before its
  // data and its key in item `key_pos`, for an observer that looks at its
  // lines once more (run/joined_files.h). Told from one thread, once per
  // file that was indexed; the default looks at nothing.
  virtual void OnJoinedFile(int file, std::string_view bytes, std::size_t skip, int key_pos) {
    (void)file, (void)bytes, (void)skip, (void)key_pos;
  }
  // False: OnDuplicateKey is never called, and the indexes keep no line
  // numbers for it (what watching duplicates costs a run).
  virtual bool WantsDuplicates() const { return true; }
};

class RunReport final : public JoinObserver {
 public:
  // Cases kept of each kind, and lines kept of each duplicated key.
  static constexpr std::size_t kSamples = 5;

  struct Duplicate {
    std::string key;                  // CP932
    std::vector<std::uint64_t> lines;  // the line used first, then unused ones (at most kSamples)
  };
  struct Miss {
    std::string key;  // CP932
    std::uint64_t base_line = 0;
  };
  struct AdditionalFile {
    bool indexed = false;  // false: no output item takes from it
    std::uint64_t lines_indexed = 0;
    std::uint64_t duplicate_keys = 0;   // keys on more than one line
    std::uint64_t unused_lines = 0;     // lines never used because of them
    std::vector<Duplicate> duplicates;  // the first kSamples keys, in file order
    std::uint64_t unmatched_rows = 0;
    std::vector<Miss> misses;  // the kSamples lowest base lines
  };

  RunReport() : files_(kMaxHukaFiles) {}

  void OnBaseRows(std::uint64_t rows) override;
  void OnIndexed(int file, std::uint64_t lines) override;
  void OnDuplicateKey(int file, std::string_view key, std::uint64_t first_line,
                      std::uint64_t line, bool first_repeat) override;
  void OnNoMatches(int file, const std::string_view* keys, const std::uint64_t* base_lines,
                   std::size_t count) override;
  void OnOutputWritten(std::uint64_t lines) override;

  // Read once the run is over.
  std::uint64_t base_rows() const { return base_rows_; }
  std::uint64_t output_lines() const { return output_lines_; }
  const AdditionalFile& file(int j) const { return files_[static_cast<std::size_t>(j)]; }

 private:
  AdditionalFile& At(int file) { return files_[static_cast<std::size_t>(file)]; }

  std::mutex mutex_;
  std::uint64_t base_rows_ = 0;
  std::uint64_t output_lines_ = 0;
  std::vector<AdditionalFile> files_;
};

}  // namespace colvane
