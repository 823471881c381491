#include "job/job_list_update.h"

#include <vector>

#include "job/storage_format.h"
#include "platform/file.h"
#include "util/my_tool.h"

namespace colvane {

namespace {

// A list that does not exist yet, or the empty file that a first start of
// the desktop program leaves, holds no jobs: a change starts from an empty
// list rather than from the end-of-file message.
bool HoldsNoJobsYet(std::string_view list_path) {
  std::string bytes;
  const int cause = ReadWholeFile(list_path, bytes);
  return cause == kFileNotFound || (cause == kFileNone && bytes.empty());
}

}  // namespace

std::string JobListLockPath(const CGyoumuStore& store) { return store.JobListPath() + ".lock"; }

bool JobListUpdate::Begin() {
  timed_out_ = false;
  const int cause = lock_.Lock(JobListLockPath(store_), lock_wait_);
  if (cause != kFileNone) {
    timed_out_ = cause == kFileLockViolation;
    // The list cannot be had for changing: told as its open failing, the way
    // a list held by another program has always been told.
    std::string text = store_.JobListPath();
    text.append(storage::kLabelOpen);
    CMyTool::CheckFileException(cause, std::move(text), 1, store_.Ui());
    return false;
  }
  const std::string path = store_.JobListPath();
  if (HoldsNoJobsYet(path)) {
    store_.m_arrJobList.clear();
    return true;
  }
  // A list read only in part is not written back: the entries after the
  // damage would be lost.
  if (store_.ReadJobList() != 1) {
    lock_.Unlock();
    return false;
  }
  return true;
}

bool JobListUpdate::Commit() {
  if (!lock_.Held()) return false;
  const bool written = store_.WriteJobList() == 1;
  lock_.Unlock();
  return written;
}

int JobListUpdate::SaveJobAndList(const CGyoumumeiListData& entry,
                                  std::optional<std::string_view> replace_name) {
  if (!Begin()) return 0;
  if (store_.SaveJob(entry.m_szJobFileName.view()) != 1) {
    lock_.Unlock();
    return 0;
  }
  std::vector<CGyoumumeiListData>& list = store_.m_arrJobList;
  const int index = replace_name ? store_.FindJob(*replace_name) : -1;
  if (index >= 0) {
    list[static_cast<std::size_t>(index)] = entry;
  } else {
    list.push_back(entry);
  }
  return Commit() ? 1 : 0;
}

int JobListUpdate::RemoveJob(std::string_view job_name) {
  if (!Begin()) return 0;
  const int index = store_.FindJob(job_name);
  if (index < 0) {
    lock_.Unlock();
    return 1;
  }
  store_.m_arrJobList.erase(store_.m_arrJobList.begin() + index);
  return Commit() ? 1 : 0;
}

}  // namespace colvane
