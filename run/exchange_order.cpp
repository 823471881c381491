#include "run/exchange_order.h"

#include <algorithm>

namespace colvane {

namespace {

// Counts of marked positions, with prefix sums in O(log n).
class Fenwick {
 public:
  void Reset(std::size_t n, bool all_marked) {
    tree_.assign(n + 1, 0);
    if (all_marked) {
      // Linear build of a tree whose every position is 1.
      for (std::size_t i = 1; i <= n; ++i) {
        tree_[i] += 1;
        const std::size_t parent = i + (i & (~i + 1));
        if (parent <= n) tree_[parent] += tree_[i];
      }
    }
  }
  void Add(std::size_t pos, std::int32_t delta) {
    for (std::size_t i = pos + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
  }
  // Marked positions in [0, end).
  std::int64_t Prefix(std::size_t end) const {
    std::int64_t sum = 0;
    for (std::size_t i = end; i > 0; i -= i & (~i + 1)) sum += tree_[i];
    return sum;
  }
  // The position of the k-th marked position (k from 1).
  std::size_t FindKth(std::int64_t k) const {
    std::size_t pos = 0;
    std::size_t step = 1;
    while (step * 2 < tree_.size()) step *= 2;
    for (; step > 0; step /= 2) {
      if (pos + step < tree_.size() && tree_[pos + step] < k) {
        pos += step;
        k -= tree_[pos];
      }
    }
    return pos;  // 0-based: tree index pos + 1
  }

 private:
  std::vector<std::int32_t> tree_;
};

}  // namespace

std::vector<std::uint32_t> ExchangeSortOrder(
    const std::vector<std::uint32_t>& rank,
    const std::function<void(std::size_t placed)>& on_placed) {
  const std::size_t n = rank.size();
  std::vector<std::uint32_t> order;
  order.reserve(n);
  if (n == 0) return order;

  // Members of each class in original order (counting sort by rank).
  const std::uint32_t classes = *std::max_element(rank.begin(), rank.end()) + 1;
  std::vector<std::uint32_t> class_start(static_cast<std::size_t>(classes) + 1, 0);
  for (std::uint32_t r : rank) ++class_start[r + 1];
  for (std::size_t c = 0; c < classes; ++c) class_start[c + 1] += class_start[c];
  std::vector<std::uint32_t> members(n);
  {
    std::vector<std::uint32_t> fill(class_start.begin(), class_start.end() - 1);
    for (std::uint32_t i = 0; i < n; ++i) members[fill[rank[i]]++] = i;
  }

  Fenwick smaller;  // original positions of the classes already done
  smaller.Reset(n, false);
  Fenwick free_slots;
  std::vector<std::uint32_t> insert_at;
  std::vector<std::uint32_t> circle;

  for (std::uint32_t c = 0; c < classes; ++c) {
    const std::uint32_t* m = members.data() + class_start[c];
    const std::size_t k = class_start[c + 1] - class_start[c];
    if (k == 0) continue;
    if (k == 1) {
      order.push_back(m[0]);
    } else {
      // Replay the queue as insertions into a circular list whose head is
      // the queue's front: member t goes in before the head, then the head
      // moves on by the rotations that follow it.
      // Member t itself is not counted (its class is not in the tree yet),
      // so the smaller lines before m[t] + 1 are those before m[t].
      insert_at.resize(k);
      std::size_t head = 0;
      std::int64_t before_member = smaller.Prefix(m[0]);
      for (std::size_t t = 0; t < k; ++t) {
        insert_at[t] = static_cast<std::uint32_t>(head);
        const std::size_t size = t + 1;
        const std::int64_t before_next = smaller.Prefix(t + 1 < k ? m[t + 1] : n);
        const auto rotations = static_cast<std::size_t>(before_next - before_member);
        before_member = before_next;
        head = (head + 1 + rotations) % size;
      }
      // Final places, from the last insertion back: member t takes the
      // (insert_at[t] + 1)-th slot still free.
      circle.resize(k);
      free_slots.Reset(k, true);
      for (std::size_t t = k; t-- > 0;) {
        const std::size_t slot = free_slots.FindKth(insert_at[t] + 1);
        circle[slot] = m[t];
        free_slots.Add(slot, -1);
      }
      order.insert(order.end(), circle.begin() + static_cast<std::ptrdiff_t>(head), circle.end());
      order.insert(order.end(), circle.begin(), circle.begin() + static_cast<std::ptrdiff_t>(head));
    }
    for (std::size_t t = 0; t < k; ++t) smaller.Add(m[t], 1);
    if (on_placed) on_placed(order.size());
  }
  return order;
}

}  // namespace colvane
