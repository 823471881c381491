// The reference job of the benchmarks, generated from a seed: a sales base
// file of N rows (code, name, quantity, price, memo) and a product master of
// N/2 rows keyed by code, with duplicate and missing keys; a layout of 7
// items (3 base columns, 2 master columns, a serial number, a base column
// with conversion 1), sorted by a master column with many ties.
#pragma once

#include <cstdint>
#include <string>

#include "job/store.h"

namespace colvane::bench {

struct ReferenceFiles {
  std::string base_path;    // CP932 paths
  std::string master_path;
  std::string output_path;
};

// Writes base.csv and master.csv into `dir_utf8`.
ReferenceFiles GenerateReferenceFiles(const std::string& dir_utf8, std::size_t rows,
                                      std::uint64_t seed);

// Fills the store's job with the reference layout over the files.
void SetUpReferenceJob(const ReferenceFiles& files, bool sort, CGyoumuStore& store);

}  // namespace colvane::bench
