#include "run/exchange_order.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <limits>
#include <utility>

#include "run/task_pool.h"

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

namespace {

// The few-classes way (SmallerCount::kByClass), on `parts` stretches of the
// elements at once. Each stretch is swept in original order by a task of
// its own: it lists its members in their class's place (after the members
// of the stretches before it) and counts, for each element, the elements of
// smaller classes before it (a Fenwick tree over the classes, small enough
// to stay in cache, started from what the stretches before it hold). The
// rotations between two members of a class are the difference of their
// counts, so the classes can then be placed apart, each by a task: replayed
// when its rotations are few, else placed by its insertions, following the
// head of its circular list.
//
// The memory is the ranks' own array and a byte or two per element: the
// ranks are copied narrow first, so that the members can be listed in the
// ranks' array, and each element's rank is then replaced by the rotations
// since the last member of its class, which are mostly few. More than fit
// (and the first member of a class in each stretch, whose rotations are
// known only once the stretches before it are swept) are kept apart, by
// position.
template <class Narrow>
void OrderByClass(std::vector<std::uint32_t>& v, std::uint32_t classes, std::size_t parts,
                  TaskPool* pool, const std::function<void(std::size_t placed)>& on_placed) {
  constexpr std::uint32_t kApart = std::numeric_limits<Narrow>::max();
  const std::size_t n = v.size();
  const std::size_t part_size = (n + parts - 1) / parts;
  auto part_begin = [&](std::size_t p) { return std::min(n, p * part_size); };
  // Tasks run on the pool's workers, or at once without one. A task that
  // fails (memory) has its failure kept until every task of its batch is
  // done, as the tasks use this function's locals.
  std::vector<std::function<void(std::size_t)>> tasks;
  auto run_all = [&](auto&& done) {
    std::vector<std::exception_ptr> failures(tasks.size());
    auto guarded = [&](std::size_t t, std::size_t worker) {
      try {
        tasks[t](worker);
      } catch (...) {
        failures[t] = std::current_exception();
      }
    };
    if (!pool) {
      for (std::size_t t = 0; t < tasks.size(); ++t) guarded(t, 0);
    } else {
      const std::size_t first_task = pool->posted();
      for (std::size_t t = 0; t < tasks.size(); ++t) {
        pool->Post([&guarded, t](std::size_t worker) { guarded(t, worker); });
      }
      for (std::size_t t = 0; t < tasks.size(); ++t) pool->Wait(first_task + t);
    }
    for (const std::exception_ptr& failure : failures) {
      if (failure) std::rethrow_exception(failure);
    }
    for (std::size_t t = 0; t < tasks.size(); ++t) done(t);
    tasks.clear();
  };

  // Each stretch's members per class, and the ranks copied narrow.
  std::vector<Narrow> narrow(n);
  std::vector<std::vector<std::uint32_t>> counts(parts);
  for (std::size_t p = 0; p < parts; ++p) {
    tasks.emplace_back([&, p](std::size_t) {
      std::vector<std::uint32_t>& count = counts[p];
      count.assign(classes, 0);
      for (std::size_t i = part_begin(p); i < part_begin(p + 1); ++i) {
        ++count[v[i]];
        narrow[i] = static_cast<Narrow>(v[i]);
      }
    });
  }
  run_all([](std::size_t) {});
  std::vector<std::uint32_t> class_start(static_cast<std::size_t>(classes) + 1, 0);
  for (std::uint32_t c = 0; c < classes; ++c) {
    std::uint32_t sum = 0;
    for (const std::vector<std::uint32_t>& count : counts) sum += count[c];
    class_start[c + 1] = class_start[c] + sum;
  }

  // Rotations kept apart: (position, rotations), each stretch's in order.
  using Apart = std::pair<std::uint32_t, std::uint32_t>;
  std::vector<std::vector<Apart>> apart(parts);
  // Per stretch and class: the place in apart[p] of its first member (or
  // none), and the smaller elements before its last member.
  constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
  std::vector<std::vector<std::uint32_t>> first_apart(parts);
  std::vector<std::vector<std::uint32_t>> last_before(parts);
  for (std::size_t p = 0; p < parts; ++p) {
    tasks.emplace_back([&, p](std::size_t) {
      // Where the stretch's members of each class go, and the elements of
      // smaller classes in the stretches before it.
      std::vector<std::uint32_t> fill(class_start.begin(), class_start.end() - 1);
      std::vector<std::uint32_t> before(classes, 0);
      for (std::size_t q = 0; q < p; ++q) {
        std::uint32_t smaller = 0;
        for (std::uint32_t c = 0; c < classes; ++c) {
          fill[c] += counts[q][c];
          before[c] += smaller;
          smaller += counts[q][c];
        }
      }
      std::vector<std::uint32_t>& first = first_apart[p];
      std::vector<std::uint32_t>& last = last_before[p];
      first.assign(classes, kNone);
      last.assign(classes, 0);
      std::vector<Apart>& kept_apart = apart[p];
      std::vector<std::uint32_t> tree(static_cast<std::size_t>(classes) + 1, 0);
      for (std::size_t i = part_begin(p); i < part_begin(p + 1); ++i) {
        const std::uint32_t r = narrow[i];
        v[fill[r]++] = static_cast<std::uint32_t>(i);
        std::uint32_t smaller = before[r];
        for (std::size_t t = r; t > 0; t -= t & (~t + 1)) smaller += tree[t];
        for (std::size_t t = std::size_t{r} + 1; t <= classes; t += t & (~t + 1)) ++tree[t];
        if (first[r] == kNone) {
          first[r] = static_cast<std::uint32_t>(kept_apart.size());
          kept_apart.emplace_back(static_cast<std::uint32_t>(i), smaller);  // settled below
          narrow[i] = static_cast<Narrow>(kApart);
        } else {
          const std::uint32_t rotations = smaller - last[r];
          if (rotations < kApart) {
            narrow[i] = static_cast<Narrow>(rotations);
          } else {
            kept_apart.emplace_back(static_cast<std::uint32_t>(i), rotations);
            narrow[i] = static_cast<Narrow>(kApart);
          }
        }
        last[r] = smaller;
      }
    });
  }
  run_all([](std::size_t) {});
  // The first member of a class in a stretch: its rotations since the last
  // member in the stretches before it (none before the class's first).
  std::vector<std::uint32_t> class_last(classes, kNone);
  for (std::size_t p = 0; p < parts; ++p) {
    for (std::uint32_t c = 0; c < classes; ++c) {
      if (first_apart[p][c] == kNone) continue;
      std::uint32_t& value = apart[p][first_apart[p][c]].second;
      value = class_last[c] == kNone ? 0 : value - class_last[c];
      class_last[c] = last_before[p][c];
    }
  }
  std::vector<std::vector<std::uint32_t>>().swap(first_apart);
  std::vector<std::vector<std::uint32_t>>().swap(last_before);
  std::vector<Apart> all_apart;
  for (std::vector<Apart>& some : apart) {
    all_apart.insert(all_apart.end(), some.begin(), some.end());
    std::vector<Apart>().swap(some);
  }
  auto rotations_at = [&](std::uint32_t i) -> std::uint64_t {
    if (narrow[i] != kApart) return narrow[i];
    return std::lower_bound(all_apart.begin(), all_apart.end(), Apart{i, 0})->second;
  };

  struct Scratch {
    MarkedPositions free_slots;
    std::vector<std::uint32_t> circle;
    std::vector<std::uint32_t> insert_at;
  };
  std::vector<Scratch> scratch(pool ? pool->worker_count() : 1);
  auto place_class = [&](std::uint32_t c, Scratch& work) {
    std::uint32_t* m = v.data() + class_start[c];
    const std::size_t k = class_start[c + 1] - class_start[c];
    // No smaller element anywhere: the queue never rotates, and the
    // members keep their original order.
    if (class_start[c] == 0 || k < 2) return;
    auto rotations_before = [&](std::size_t t) { return rotations_at(m[t]); };
    const std::uint64_t after = class_start[c] - class_last[c];
    if (class_start[c] <= kReplayRotationsPerMember * k) {
      ReplayQueue(m, k, rotations_before, after, work.circle);
      return;
    }
    work.insert_at.resize(k);
    std::uint64_t head = 0;
    work.insert_at[0] = 0;
    for (std::size_t t = 1; t < k; ++t) {
      head = (head + 1 + rotations_before(t)) % t;
      work.insert_at[t] = static_cast<std::uint32_t>(head);
    }
    PlaceByInsertions(m, k, work.insert_at.data(), (head + 1 + after) % k, work.free_slots,
                      work.circle);
  };
  if (!pool) {
    for (std::uint32_t c = 0; c < classes; ++c) {
      place_class(c, scratch[0]);
      if (on_placed && class_start[c + 1] > class_start[c]) on_placed(class_start[c + 1]);
    }
    return;
  }
  // The classes in groups of about equal work (a class's members and the
  // rotations among them, at most its smaller elements), a few per worker,
  // so that a worker that finished early takes the next.
  std::uint64_t total = 0;
  for (std::uint32_t c = 0; c < classes; ++c) total += std::uint64_t{class_start[c + 1]};
  const std::uint64_t share = total / (4 * pool->worker_count()) + 1;
  std::vector<std::uint32_t> group_end;
  std::uint64_t work = 0;
  for (std::uint32_t c = 0; c < classes; ++c) {
    work += class_start[c + 1];
    if (work >= share || c + 1 == classes) {
      group_end.push_back(c + 1);
      work = 0;
    }
  }
  for (std::size_t g = 0; g < group_end.size(); ++g) {
    tasks.emplace_back([&, g](std::size_t worker) {
      for (std::uint32_t c = g == 0 ? 0 : group_end[g - 1]; c < group_end[g]; ++c) {
        place_class(c, scratch[worker]);
      }
    });
  }
  run_all([&](std::size_t g) {
    if (on_placed) on_placed(class_start[group_end[g]]);
  });
}

}  // namespace

void ExchangeSortOrderInPlace(std::vector<std::uint32_t>& v,
                              const std::function<void(std::size_t placed)>& on_placed,
                              SmallerCount how, TaskPool* pool, std::size_t elements_per_part) {
  const std::size_t n = v.size();
  if (n == 0) return;

  const std::uint32_t classes = *std::max_element(v.begin(), v.end()) + 1;
  if (how == SmallerCount::kAuto) {
    how = classes <= kFewClasses ? SmallerCount::kByClass : SmallerCount::kByPosition;
  }
  if (how == SmallerCount::kByClass) {
    const std::size_t workers = pool ? pool->worker_count() : 1;
    const std::size_t parts =
        std::max<std::size_t>(1, std::min(workers, n / std::max<std::size_t>(elements_per_part, 1)));
    TaskPool* const shared = workers > 1 ? pool : nullptr;
    if (classes <= 256) {
      OrderByClass<std::uint8_t>(v, classes, parts, shared, on_placed);
    } else if (classes <= 65536) {
      OrderByClass<std::uint16_t>(v, classes, parts, shared, on_placed);
    } else {
      OrderByClass<std::uint32_t>(v, classes, parts, shared, on_placed);
    }
    return;
  }

  // Members of each class in original order (counting sort by rank).
  std::vector<std::uint32_t> class_start(static_cast<std::size_t>(classes) + 1, 0);
  for (std::uint32_t r : v) ++class_start[r + 1];
  for (std::size_t c = 0; c < classes; ++c) class_start[c + 1] += class_start[c];
  MarkedPositions free_slots;
  std::vector<std::uint32_t> circle;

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
    const std::function<void(std::size_t placed)>& on_placed, SmallerCount how, TaskPool* pool,
    std::size_t elements_per_part) {
  std::vector<std::uint32_t> order(rank);
  ExchangeSortOrderInPlace(order, on_placed, how, pool, elements_per_part);
  return order;
}

}  // namespace colvane
