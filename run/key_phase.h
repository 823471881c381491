// The first phase of a sorted run (run/run_passes.h): over the base file
// held whole, cut into stretches of whole lines that the workers take in
// turn, each data row's sort key values become ranks, and the rows an
// order by those ranks; the lines each row's joins found are kept on the
// way when that is cheaper than looking them up again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "run/run_passes.h"

namespace colvane {

class LineRecipe;

// A stretch of whole lines of the base file.
struct Stretch {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::uint64_t first_number = 0;  // data row number of its first line
  std::size_t lines = 0;
  std::size_t worker = 0;          // which worker's interners hold its ids
};

// Where the line each join found for each row starts in its file, plus 1
// (0: none), kept from the first pass so that the lines are built without
// looking their keys up again, and the indexes can go. Kept when every
// row's values are items of its own (the first pass looks the rows up
// then), the files are under 4 GiB, and the offsets take no more memory
// than the indexes they replace.
struct KeptMatches {
  std::vector<std::vector<std::uint32_t>> at;  // [join][row]; empty when not kept

  static bool Worth(const LineRecipe& recipe, std::size_t rows);
  bool kept() const { return !at.empty(); }
};

// What the key phase gives the sort and the write phases.
struct KeyedRows {
  std::vector<Stretch> stretches;
  std::vector<std::uint32_t> order;  // CombineRanks of the rows' key ranks
  KeptMatches kept;
};

// The key phase, with the build phase's progress. False when the run was
// asked to stop. Lets the recipe's indexes go when the matches are kept.
bool KeyPhase(std::string_view bytes, const PassContext& c, ProgressThrottle& build,
              KeyedRows& keyed);

}  // namespace colvane
