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
// Each class is done with two Fenwick trees: one over the original
// positions of the smaller classes counts the rotations between two
// members, and "rotate by c, then append" is an insertion before the head
// of a circular list, whose final places are found offline from the last
// insertion back. Both trees count marked bits a 64-bit word at a time, so
// that they cost a fraction of a byte per element, and the order replaces
// the ranks: ordering n elements needs their 4n bytes of ranks and another
// 4n for a moment.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace colvane {

// `rank[i]` is the class of element i: equal ranks are tied, a smaller rank
// belongs before a larger one. Returns the permutation `order` such that
// the exchange sort puts element order[k] at position k. `on_placed` (may
// be empty) is told how many elements have their final place, as classes
// are finished.
std::vector<std::uint32_t> ExchangeSortOrder(
    const std::vector<std::uint32_t>& rank,
    const std::function<void(std::size_t placed)>& on_placed = {});

// The same, turning the ranks in `rank_to_order` into the order.
void ExchangeSortOrderInPlace(std::vector<std::uint32_t>& rank_to_order,
                              const std::function<void(std::size_t placed)>& on_placed = {});

}  // namespace colvane
