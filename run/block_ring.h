// Blocks of output built by a pool's workers and written in the order they
// were posted, the oldest first: a ring of slots, each used again only once
// the block it held is written. The workers build ahead of the writer by
// at most the ring's size, so no more output is held than that. Both of a
// run's passes write through it (run/run_passes.h).
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "run/task_pool.h"

namespace colvane {

template <class Slot>
class BlockRing {
 public:
  // Enough blocks in flight to keep every worker busy while the oldest is
  // written.
  static constexpr std::size_t kSlotsPerWorker = 2;

  // Declared before the pool its blocks are built on, so that the pool,
  // which waits for its tasks as it ends, ends first. No other task is
  // posted to that pool while the ring posts.
  explicit BlockRing(std::size_t workers) : slots_(workers * kSlotsPerWorker + 1) {}

  // The slot of the next block; when every slot holds a block not yet
  // written, the oldest is written first by `write(slot)`, which returns
  // false when the write failed (and then this gives null).
  template <class Write>
  Slot* Free(TaskPool& pool, Write&& write) {
    if (posted_ - written_ == slots_.size() && !WriteOldest(pool, write)) return nullptr;
    return &slots_[posted_ % slots_.size()];
  }

  // Posts `build(slot, worker)` for the slot Free() gave last.
  template <class Build>
  void Post(TaskPool& pool, Build build) {
    if (posted_ == 0) first_task_ = pool.posted();
    Slot* slot = &slots_[posted_ % slots_.size()];
    ++posted_;
    pool.Post([build = std::move(build), slot](std::size_t worker) { build(*slot, worker); });
  }

  // Writes every block posted and not written yet, oldest first.
  template <class Write>
  bool WriteAll(TaskPool& pool, Write&& write) {
    while (written_ < posted_) {
      if (!WriteOldest(pool, write)) return false;
    }
    return true;
  }

 private:
  template <class Write>
  bool WriteOldest(TaskPool& pool, Write& write) {
    pool.Wait(first_task_ + written_);
    Slot& slot = slots_[written_ % slots_.size()];
    ++written_;
    return write(slot);
  }

  std::vector<Slot> slots_;
  std::size_t first_task_ = 0;
  std::size_t posted_ = 0;
  std::size_t written_ = 0;
};

}  // namespace colvane
