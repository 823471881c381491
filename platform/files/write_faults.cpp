/*
 * Two atomic countdowns, one for writes and one for replaces: Arm sets them, and each Fail call
 * takes one step, returning true only on the step that reaches zero.
 */
#include "platform/files/write_faults.h"

#include <atomic>

namespace colvane::write_faults {
namespace {

// Steps left before the failing one; 0: not armed.
std::atomic<int> g_writes_left{0};
std::atomic<int> g_replaces_left{0};

bool Count(std::atomic<int>& left) {
  int now = left.load(std::memory_order_relaxed);
  // Concurrent writers each take a distinct step; armed with 3, the third call sees 1 and fails,
  // and later calls see 0.
  while (now > 0) {
    if (left.compare_exchange_weak(now, now - 1, std::memory_order_relaxed)) return now == 1;
  }
  return false;
}

}  // namespace

void Arm(int nth_write, int nth_replace) {
  g_writes_left = nth_write > 0 ? nth_write : 0;
  g_replaces_left = nth_replace > 0 ? nth_replace : 0;
}

void Disarm() { Arm(0, 0); }

bool FailThisWrite() { return Count(g_writes_left); }
bool FailThisReplace() { return Count(g_replaces_left); }

}  // namespace colvane::write_faults
