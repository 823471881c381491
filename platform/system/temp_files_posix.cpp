#include "platform/system/temp_files_posix.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>

namespace colvane::temp_files {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = static_cast<int>(std::size(kSignals));

enum SlotState : int { kFree = 0, kFilling = 1, kActive = 2 };

// A slot is written only while its state is kFilling, by the thread that
// claimed it; the handler reads only slots that are kActive. Nothing here
// allocates, so the handler may walk the slots at any moment.
struct Slot {
  std::atomic<int> state{kFree};
  pid_t owner = 0;
  int dir_fd = -1;
  char name[kMaxName + 1] = {};
};

// More temporary files than this at once in one process would be a fault:
// a run writes one, saving a job two.
constexpr int kSlots = 32;
Slot g_slots[kSlots];
struct sigaction g_previous[kSignalCount];

static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the slots' states");

// Safe in a signal handler: atomics, getpid and unlinkat only.
void RemoveRegistered() {
  const pid_t self = ::getpid();
  for (Slot& slot : g_slots) {
    if (slot.state.load(std::memory_order_acquire) != kActive) continue;
    // A forked child leaves the files of its parent alone.
    if (slot.owner != self) continue;
    ::unlinkat(slot.dir_fd, slot.name, 0);
  }
}

void RemoveAtExit() { RemoveRegistered(); }

// Removes the files, puts back what the signal did before and raises it
// again: it is delivered with that action once this handler returns.
void OnSignal(int sig) {
  const int saved_errno = errno;
  RemoveRegistered();
  for (int i = 0; i < kSignalCount; ++i) {
    if (kSignals[i] == sig) ::sigaction(sig, &g_previous[i], nullptr);
  }
  ::raise(sig);
  errno = saved_errno;
}

bool IsIgnored(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

void IgnoreFileSizeSignal() {
  struct sigaction current {};
  if (::sigaction(SIGXFSZ, nullptr, &current) != 0) return;
  // A handler of the program's own is left in place; only the default,
  // which kills the process, is replaced.
  if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace

void InstallSignalHandlers() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction ours {};
    ours.sa_handler = OnSignal;
    // When the signal's own action lets the process go on, the calls it
    // interrupted go on too.
    ours.sa_flags = SA_RESTART;
    sigemptyset(&ours.sa_mask);
    for (int sig : kSignals) sigaddset(&ours.sa_mask, sig);
    for (int i = 0; i < kSignalCount; ++i) {
      struct sigaction current {};
      if (::sigaction(kSignals[i], nullptr, &current) != 0 || IsIgnored(current)) continue;
      g_previous[i] = current;
      ::sigaction(kSignals[i], &ours, nullptr);
    }
    std::atexit(RemoveAtExit);
  });
  IgnoreFileSizeSignal();
}

int Register(int dir_fd, std::string_view name) {
  InstallSignalHandlers();
  if (name.size() > kMaxName) return -1;
  for (int i = 0; i < kSlots; ++i) {
    Slot& slot = g_slots[i];
    int expected = kFree;
    if (!slot.state.compare_exchange_strong(expected, kFilling, std::memory_order_acq_rel)) {
      continue;
    }
    slot.owner = ::getpid();
    slot.dir_fd = dir_fd;
    std::memcpy(slot.name, name.data(), name.size());
    slot.name[name.size()] = '\0';
    slot.state.store(kActive, std::memory_order_release);
    return i;
  }
  return -1;
}

void Unregister(int registration) {
  if (registration < 0 || registration >= kSlots) return;
  g_slots[registration].state.store(kFree, std::memory_order_release);
}

SignalBlock::SignalBlock() {
  sigset_t block;
  sigemptyset(&block);
  for (int sig : kSignals) sigaddset(&block, sig);
  ::pthread_sigmask(SIG_BLOCK, &block, &saved_);
}

SignalBlock::~SignalBlock() { ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

}  // namespace colvane::temp_files
