#include "job/job_list_update.h"

#include <vector>

#include "job/storage_format.h"
#include "platform/file.h"
#include "util/my_tool.h"

namespace colvane {

std::string JobListLockPath(const CGyoumuStore& store) { return store.JobListPath() + ".lock"; }

int ReadJobListIfAny(CGyoumuStore& store) {
  std::string bytes;
  const int cause = ReadWholeFile(store.JobListPath(), bytes);
  if (cause == kFileNotFound || (cause == kFileNone && bytes.empty())) {
    store.m_arrJobList.clear();
    return 1;
  }
  return store.ReadJobList();
}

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
  // A list read only in part is not written back: the entries after the
  // damage would be lost.
  if (ReadJobListIfAny(store_) != 1) {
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
