// Sorting the data lines of a run by the job's sort keys, in exactly the
// order of the exchange sort the system has always used (ties included),
// but in O(n log n): keys are taken from the finished lines, their
// collation keys computed once per distinct value.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace colvane {

class CGyoumuData;
class UiPort;
class TaskPool;

struct SortKeyUse {
  int item_number;  // GetCsvItem number: the key item's position + 1
  bool descending;  // any order other than 0
};

// The keys in use, decided by the names: key 1 when sorting, key 2 when its
// name is not empty as well, key 3 when key 2 is in use and its name is not
// empty. Empty when the job does not sort.
std::vector<SortKeyUse> SortKeysInUse(const CGyoumuData& job);

// The rank of each distinct value by the collation (ascending) or its
// reverse: equal ranks only for equal texts. The collation keys are made
// once per value, spread over the pool's workers when there are many.
std::vector<std::uint32_t> RankValues(const std::vector<std::string_view>& values,
                                      bool descending, TaskPool* pool = nullptr);

// Several keys compare lexicographically (the first key first): the
// combined rank numbers the distinct tuples of the lines' ranks in that
// order. Takes the ranks of each key, one per line.
std::vector<std::uint32_t> CombineRanks(std::vector<std::vector<std::uint32_t>> ranks);

// Sets the progress range of the sort phase (first .. count - 2, position
// 0) and returns the order of the lines after sorting: line order[i] goes
// to place i. Lines before `first` (the title line) keep their place. An
// empty result means the lines keep their order (the job does not sort).
// `line(i)` gives output line i.
std::vector<std::uint32_t> SortOutputOrder(std::size_t count,
                                           const std::function<std::string_view(std::size_t)>& line,
                                           const CGyoumuData& job, UiPort& ui);

// The same on owned lines, reordered in place.
void SortOutputLines(std::vector<std::string>& lines, const CGyoumuData& job, UiPort& ui);

}  // namespace colvane
