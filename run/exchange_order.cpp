#include "run/exchange_order.h"

#include <algorithm>
#include <bit>

namespace colvane {

namespace {

// Marked positions among n, with prefix counts and k-th marked position in
// O(log n): a bit per position and a Fenwick tree over the counts of
// 64-position words.
class MarkedPositions {
 public:
  void Reset(std::size_t n, bool all_marked) {
    words_.assign((n + 63) / 64, all_marked ? ~std::uint64_t{0} : 0);
    if (all_marked && n % 64 != 0) words_.back() = (std::uint64_t{1} << (n % 64)) - 1;
    tree_.assign(words_.size() + 1, 0);
    if (all_marked) {
      // Linear build.
      for (std::size_t i = 1; i < tree_.size(); ++i) {
        tree_[i] += static_cast<std::uint32_t>(std::popcount(words_[i - 1]));
        const std::size_t parent = i + (i & (~i + 1));
        if (parent < tree_.size()) tree_[parent] += tree_[i];
      }
    }
  }
  void Mark(std::size_t pos) {
    words_[pos / 64] |= std::uint64_t{1} << (pos % 64);
    for (std::size_t i = pos / 64 + 1; i < tree_.size(); i += i & (~i + 1)) ++tree_[i];
  }
  void Unmark(std::size_t pos) {
    words_[pos / 64] &= ~(std::uint64_t{1} << (pos % 64));
    for (std::size_t i = pos / 64 + 1; i < tree_.size(); i += i & (~i + 1)) --tree_[i];
  }
  // Marked positions in [0, end).
  std::int64_t Prefix(std::size_t end) const {
    std::int64_t sum = 0;
    for (std::size_t i = end / 64; i > 0; i -= i & (~i + 1)) sum += tree_[i];
    if (end % 64 != 0) {
      sum += std::popcount(words_[end / 64] & ((std::uint64_t{1} << (end % 64)) - 1));
    }
    return sum;
  }
  // The k-th marked position (k from 1; there must be k marked).
  std::size_t FindKth(std::int64_t k) const {
    std::size_t word = 0;
    std::size_t step = std::bit_floor(tree_.size());
    for (; step > 0; step /= 2) {
      if (word + step < tree_.size() && tree_[word + step] < k) {
        word += step;
        k -= tree_[word];
      }
    }
    // The k-th set bit of the word: a byte at a time, then a bit at a time.
    std::uint64_t bits = words_[word];
    std::size_t shift = 0;
    for (;; shift += 8) {
      const int in_byte = std::popcount((bits >> shift) & 0xFF);
      if (k <= in_byte) break;
      k -= in_byte;
    }
    bits >>= shift;
    for (; k > 1; --k) bits &= bits - 1;
    return word * 64 + shift + static_cast<std::size_t>(std::countr_zero(bits));
  }

 private:
  std::vector<std::uint64_t> words_;
  std::vector<std::uint32_t> tree_;
};

}  // namespace

namespace {

// The final order of a class's members m[0 .. k) from the places where the
// queue's replay inserts them into a circular list (before its head) and
// the head at the end: member t takes, from the last insertion back, the
// (insert_at[t] + 1)-th slot still free.
void PlaceByInsertions(std::uint32_t* m, std::size_t k, const std::uint32_t* insert_at,
                       std::size_t head, MarkedPositions& free_slots,
                       std::vector<std::uint32_t>& circle) {
  circle.resize(k);
  free_slots.Reset(k, true);
  for (std::size_t t = k; t-- > 0;) {
    const std::size_t slot = free_slots.FindKth(insert_at[t] + 1);
    circle[slot] = m[t];
    free_slots.Unmark(slot);
  }
  std::copy(circle.begin() + static_cast<std::ptrdiff_t>(head), circle.end(), m);
  std::copy(circle.begin(), circle.begin() + static_cast<std::ptrdiff_t>(head), m + (k - head));
}

// A class whose members have few smaller elements between them: the queue
// itself is replayed in a ring of k slots, each rotation a move of one
// member. `rotations_before(t)` is the rotations between members t - 1 and
// t; `rotations_after` those after the last member.
template <class Rotations>
void ReplayQueue(std::uint32_t* m, std::size_t k, Rotations rotations_before,
                 std::uint64_t rotations_after, std::vector<std::uint32_t>& ring) {
  ring.resize(k);
  std::size_t front = 0;
  std::size_t size = 0;
  auto rotate = [&](std::uint64_t by) {
    by %= size;
    if (size == k) {  // no free slot: the front moves on
      front = static_cast<std::size_t>((front + by) % k);
      return;
    }
    for (; by > 0; --by) {
      std::size_t back = front + size;
      if (back >= k) back -= k;
      ring[back] = ring[front];
      if (++front == k) front = 0;
    }
  };
  for (std::size_t t = 0; t < k; ++t) {
    if (t > 0) rotate(rotations_before(t));
    std::size_t back = front + size;
    if (back >= k) back -= k;
    ring[back] = m[t];
    ++size;
  }
  rotate(rotations_after);
  std::copy(ring.begin() + static_cast<std::ptrdiff_t>(front), ring.end(), m);
  std::copy(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(front), m + (k - front));
}

// A class is replayed when the smaller elements (at most the rotations)
// are not many more than its members; otherwise it is placed by its
// insertions, in O(k log k).
constexpr std::uint64_t kReplayRotationsPerMember = 32;

}  // namespace

void ExchangeSortOrderInPlace(std::vector<std::uint32_t>& v,
                              const std::function<void(std::size_t placed)>& on_placed,
                              SmallerCount how) {
  const std::size_t n = v.size();
  if (n == 0) return;

  // Members of each class in original order (counting sort by rank).
  const std::uint32_t classes = *std::max_element(v.begin(), v.end()) + 1;
  std::vector<std::uint32_t> class_start(static_cast<std::size_t>(classes) + 1, 0);
  for (std::uint32_t r : v) ++class_start[r + 1];
  for (std::size_t c = 0; c < classes; ++c) class_start[c + 1] += class_start[c];
  if (how == SmallerCount::kAuto) {
    how = classes <= kFewClasses ? SmallerCount::kByClass : SmallerCount::kByPosition;
  }
  MarkedPositions free_slots;
  std::vector<std::uint32_t> circle;

  if (how == SmallerCount::kByClass) {
    // One sweep in original order lists the members and counts, for each
    // element, the elements of smaller classes before it (a Fenwick tree
    // over the classes, small enough to stay in cache). The rotations
    // between two members of a class are the difference of their counts;
    // the sweep keeps, in each element's rank's place, either those
    // rotations (a class to be replayed) or the place of its insertion (a
    // class to be placed by insertions), following the head of each
    // class's circular list as it goes.
    struct ClassState {
      std::uint64_t last_before = 0;  // smaller elements before its last member so far
      std::uint64_t head = 0;
      std::uint64_t members = 0;
      bool replay = false;
    };
    std::vector<ClassState> state(classes);
    for (std::uint32_t c = 0; c < classes; ++c) {
      state[c].replay = class_start[c] <=
                        kReplayRotationsPerMember * (class_start[c + 1] - class_start[c]);
    }
    {
      std::vector<std::uint32_t> members(n);
      std::vector<std::uint32_t> fill(class_start.begin(), class_start.end() - 1);
      std::vector<std::uint32_t> tree(static_cast<std::size_t>(classes) + 1, 0);
      for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t r = v[i];
        members[fill[r]++] = i;
        std::uint64_t smaller = 0;
        for (std::size_t t = r; t > 0; t -= t & (~t + 1)) smaller += tree[t];
        for (std::size_t t = std::size_t{r} + 1; t <= classes; t += t & (~t + 1)) ++tree[t];
        ClassState& s = state[r];
        const std::uint64_t rotations = smaller - s.last_before;  // since its last member
        if (s.replay) {
          v[i] = static_cast<std::uint32_t>(rotations);
        } else {
          if (s.members > 0) s.head = (s.head + 1 + rotations) % s.members;
          v[i] = static_cast<std::uint32_t>(s.head);
        }
        s.last_before = smaller;
        ++s.members;
      }
      members.swap(v);
      // `members` now holds, by original position, the rotations or places.
      std::vector<std::uint32_t>& by_position = members;
      std::vector<std::uint32_t> insert_at;
      for (std::uint32_t c = 0; c < classes; ++c) {
        std::uint32_t* m = v.data() + class_start[c];
        const std::size_t k = class_start[c + 1] - class_start[c];
        const ClassState& s = state[c];
        const std::uint64_t after = class_start[c] - s.last_before;  // rotations after the last
        if (class_start[c] == 0) {
          // No smaller element anywhere: the queue never rotates, and the
          // members keep their original order.
        } else if (k > 1 && s.replay) {
          ReplayQueue(
              m, k, [&](std::size_t t) -> std::uint64_t { return by_position[m[t]]; }, after,
              circle);
        } else if (k > 1) {
          insert_at.resize(k);
          for (std::size_t t = 0; t < k; ++t) insert_at[t] = by_position[m[t]];
          PlaceByInsertions(m, k, insert_at.data(), (s.head + 1 + after) % k, free_slots, circle);
        }
        if (on_placed && k > 0) on_placed(class_start[c + 1]);
      }
    }
    return;
  }

  // Many classes: the ranks go once the members are listed, and the
  // smaller elements come from a tree over the positions, marked class by
  // class: only one array of n is kept. (Inverting the places in the same
  // array would save that array for a moment, but its random jumps cost
  // far more time than the sort.)
  {
    std::vector<std::uint32_t> members(n);
    std::vector<std::uint32_t> fill(class_start.begin(), class_start.end() - 1);
    for (std::uint32_t i = 0; i < n; ++i) members[fill[v[i]]++] = i;
    v.swap(members);
  }
  MarkedPositions smaller;  // original positions of the classes already done
  smaller.Reset(n, false);
  std::vector<std::uint32_t> insert_at;
  for (std::uint32_t c = 0; c < classes; ++c) {
    std::uint32_t* m = v.data() + class_start[c];
    const std::size_t k = class_start[c + 1] - class_start[c];
    if (k == 0) continue;
    if (k > 1) {
      // Replay the queue as insertions into a circular list whose head is
      // the queue's front: member t goes in before the head, then the head
      // moves on by the rotations that follow it.
      // Member t itself is not counted (its class is not in the tree yet),
      // so the smaller lines before m[t] + 1 are those before m[t].
      insert_at.resize(k);
      std::size_t head = 0;
      std::int64_t before_member = smaller.Prefix(m[0]);
      const std::int64_t before_last = smaller.Prefix(m[k - 1]);
      if (before_last != before_member) {
        for (std::size_t t = 0; t < k; ++t) {
          insert_at[t] = static_cast<std::uint32_t>(head);
          const std::size_t size = t + 1;
          const std::int64_t before_next = smaller.Prefix(t + 1 < k ? m[t + 1] : n);
          const auto rotations = static_cast<std::size_t>(before_next - before_member);
          before_member = before_next;
          head = (head + 1 + rotations) % size;
        }
        PlaceByInsertions(m, k, insert_at.data(), head, free_slots, circle);
      } else {
        // No smaller element between the first member and the last: the
        // queue only ever rotates after the last member, and a rotation of
        // the whole class by the smaller elements after it.
        const std::int64_t after = smaller.Prefix(n) - before_last;
        std::rotate(m, m + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(after) % k), m + k);
      }
    }
    for (std::size_t t = 0; t < k; ++t) smaller.Mark(m[t]);
    if (on_placed) on_placed(class_start[c + 1]);
  }
}

std::vector<std::uint32_t> ExchangeSortOrder(
    const std::vector<std::uint32_t>& rank,
    const std::function<void(std::size_t placed)>& on_placed, SmallerCount how) {
  std::vector<std::uint32_t> order(rank);
  ExchangeSortOrderInPlace(order, on_placed, how);
  return order;
}

}  // namespace colvane
