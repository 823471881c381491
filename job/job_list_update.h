// Changes of the job list, each one read-modify-write under the job folder's
// lock. Another program (a second window, colvane-cli, a scheduled import)
// may change the list at any time; reading it afresh under the lock and
// writing it before the lock is let go means no change is ever lost to a
// write made from an older copy.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "job/store.h"
#include "platform/system/file_lock.h"

namespace colvane {

// How long a change waits for another program's change to finish.
inline constexpr std::chrono::milliseconds kJobListLockWait{10'000};

// How old a temporary file in the job folder must be before a change of the
// list, under the lock, removes it as a dead writer's.
inline constexpr std::chrono::seconds kStaleJobFolderTempAge{10};

// The lock file beside the job list.
std::string JobListLockPath(const CGyoumuStore& store);

// ReadJobList for a program that has not made a list yet: a list that does
// not exist, or the empty file a first start of the desktop program leaves,
// holds no jobs; that is no failure, nothing is shown and nothing created.
// Returns 1 or 0 as ReadJobList does.
[[nodiscard]] int ReadJobListIfAny(CGyoumuStore& store);

class JobListUpdate {
 public:
  explicit JobListUpdate(CGyoumuStore& store,
                         std::chrono::milliseconds lock_wait = kJobListLockWait)
      : store_(store), lock_wait_(lock_wait) {}

  // Waits for the lock and reads the list as it is now into the store's
  // m_arrJobList (a list that does not exist yet, or the empty file of a
  // first start, is an empty list and nothing is shown). False when the lock
  // was not had in time or the list could not be read whole: the failure
  // has been shown, and nothing may be written.
  [[nodiscard]] bool Begin();
  // The lock was still held by another program when the wait ran out.
  bool LockTimedOut() const { return timed_out_; }
  // Writes the store's m_arrJobList, still under the lock, and lets it go.
  // False when it was not written (shown).
  [[nodiscard]] bool Commit();

  // The whole change of a confirmed New, Change or import, for the store's
  // current job (m_data, m_arrHukaFiles): under the lock, the job file first,
  // then the list with `entry` in place of the first job named
  // `replace_name` (appended when there is no such job, or no name is
  // given). A job file that cannot be written leaves the list as it was, so
  // the list never names a job that is not there. True when both files
  // were written, else false (shown; LockTimedOut() tells a busy list).
  [[nodiscard]] bool SaveJobAndList(const CGyoumumeiListData& entry,
                                    std::optional<std::string_view> replace_name);
  // The whole change of a Delete: the first job named `job_name` leaves the
  // list (its job file stays). A job that is no longer listed needs no
  // change. True when the list is as asked, else false (shown).
  [[nodiscard]] bool RemoveJob(std::string_view job_name);

 private:
  CGyoumuStore& store_;
  std::chrono::milliseconds lock_wait_;
  FileLock lock_;
  bool timed_out_ = false;
};

}  // namespace colvane
