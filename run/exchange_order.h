// The order in which an exchange sort leaves a sequence, computed in
// O(n log n).
//
// The exchange sort visits i = 0 .. n - 2 and, for j = i .. n - 1, swaps the
// elements at i and j whenever j's belongs before i's. It is not stable, and
// the order it gives to tied elements is part of the output. That order can
// be had without the n²/2 comparisons: for a class v of tied elements, walk
// the elements of classes up to v in their original order with a queue, at
// first empty; an element of class v is appended, an element of a smaller
// class met while the queue is not empty moves the queue's front to its
// back. The queue at the end is the order of the class-v elements, and the
// classes follow each other in key order.
//
// The rotations between two members of a class are the elements of smaller
// classes between them. With few classes (the usual case: heavy ties) they
// come from one sweep in original order with a Fenwick tree over the
// classes; with many, from a Fenwick tree over the original positions of
// the classes already done. "Rotate by c, then append" is an insertion
// before the head of a circular list, whose final places are found offline
// from the last insertion back, with a tree over the free places. The
// position trees count marked bits a 64-bit word at a time, so that they
// cost a fraction of a byte per element, and the order replaces the ranks:
// ordering n elements needs their 4n bytes of ranks and another 4n for a
// while.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace colvane {

class TaskPool;

// How the elements of smaller classes between two members of a class are
// counted: by position (a tree over all positions, marked class by class),
// or by class (one sweep with a tree over the classes, which must be few
// for it to stay in cache). Both give the same order; kAuto picks by the
// number of classes.
enum class SmallerCount { kAuto, kByPosition, kByClass };
inline constexpr std::uint32_t kFewClasses = 1u << 16;
// Below this many elements a stretch is not worth a worker of its own.
inline constexpr std::size_t kElementsPerPart = std::size_t{1} << 16;

// `rank[i]` is the class of element i: equal ranks are tied, a smaller rank
// belongs before a larger one. Returns the permutation `order` such that
// the exchange sort puts element order[k] at position k. `on_placed` (may
// be empty) is told how many elements have their final place, as classes
// are finished.
std::vector<std::uint32_t> ExchangeSortOrder(
    const std::vector<std::uint32_t>& rank,
    const std::function<void(std::size_t placed)>& on_placed = {},
    SmallerCount how = SmallerCount::kAuto, TaskPool* pool = nullptr,
    std::size_t elements_per_part = kElementsPerPart);

// The same, turning the ranks in `rank_to_order` into the order. With few
// classes, the pool's workers (if any) share the work: the elements swept
// in stretches of at least `elements_per_part`, then the classes placed
// apart. The order is the same however the work is shared.
void ExchangeSortOrderInPlace(std::vector<std::uint32_t>& rank_to_order,
                              const std::function<void(std::size_t placed)>& on_placed = {},
                              SmallerCount how = SmallerCount::kAuto, TaskPool* pool = nullptr,
                              std::size_t elements_per_part = kElementsPerPart);

}  // namespace colvane
