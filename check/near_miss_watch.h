// The run report's near-miss advice: why the base rows that found no line
// in an additional file missed, counted by the rule of check/near_miss.h
// over the rows of the run itself. Watches a run beside the report it
// passes every call on to; keeps the keys of the first kNearMissRows base
// rows without a match of each file (a bounded memory, whatever the run),
// and once the rows are all joined looks for their near misses in one pass
// over that file's lines, which only a file with misses costs. Advice
// only: the run's matching is unchanged.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "check/near_miss.h"
#include "run/run_report.h"

namespace colvane {

// Base rows without a match whose keys are kept, per file.
inline constexpr std::size_t kNearMissRows = 10000;

class NearMissWatch final : public JoinObserver {
 public:
  explicit NearMissWatch(JoinObserver& report) : report_(report), files_(kMaxHukaFiles) {}

  void OnBaseRows(std::uint64_t rows) override { report_.OnBaseRows(rows); }
  void OnIndexed(int file, std::uint64_t lines) override { report_.OnIndexed(file, lines); }
  void OnDuplicateKey(int file, std::string_view key, std::uint64_t first_line, std::uint64_t line,
                      bool first_repeat) override {
    report_.OnDuplicateKey(file, key, first_line, line, first_repeat);
  }
  void OnNoMatches(int file, const std::string_view* keys, const std::uint64_t* base_lines,
                   std::size_t count) override;
  void OnOutputWritten(std::uint64_t lines) override { report_.OnOutputWritten(lines); }
  void OnJoinedFile(int file, std::string_view bytes, std::size_t skip, int key_pos) override;

  struct Advice {
    std::uint64_t missing = 0;     // base rows without a match
    std::uint64_t looked_at = 0;   // of them, the first ones whose keys were kept
    std::vector<NearMiss> misses;  // per difference that explains some of those
  };
  // Once the run is over; empty for a file without misses.
  const Advice& advice(int file) const { return files_[static_cast<std::size_t>(file)].advice; }

 private:
  struct Row {
    std::uint64_t base_line;
    std::string key;
    bool operator<(const Row& other) const { return base_line < other.base_line; }
  };
  struct File {
    std::vector<Row> kept;  // a max-heap by base line: the lowest kNearMissRows
    std::uint64_t missing = 0;
    Advice advice;
  };

  JoinObserver& report_;
  std::mutex mutex_;
  std::vector<File> files_;
};

// The advice of one difference as a line (CP932, English, as `check` words
// it): "118 of the 120 base rows without a match differ from a line only in
// …"; its examples as check's warnings give them.
std::string NearMissLine(const NearMiss& miss, std::uint64_t missing, std::uint64_t looked_at);
std::string NearMissExamples(const NearMiss& miss);

}  // namespace colvane
