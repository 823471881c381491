#include "job/job_list_update.h"

#include <vector>

#include "job/guarded_values.h"
#include "job/job_name_rules.h"
#include "job/storage_format.h"
#include "job/stored_paths.h"
#include "job/stored_writes.h"
#include "platform/files/file.h"
#include "platform/files/stale_temp_files.h"
#include "platform/text/cp932.h"
#include "util/my_tool.h"
#include "util/ui_port.h"

namespace colvane {

std::string JobListLockPath(const CGyoumuStore& store) { return store.JobListPath() + ".lock"; }

int ReadJobListIfAny(CGyoumuStore& store) {
  // Its first byte tells an empty file; the reader reads the rest (and names
  // a list too large for the memory left).
  std::string head;
  const FileCause cause = ReadFileHead(store.JobListPath(), 1, head);
  if (cause == kFileNotFound || (cause == kFileNone && head.empty())) {
    store.m_arrJobList.clear();
    return 1;
  }
  return store.ReadJobList();
}

bool JobListUpdate::Begin() {
  timed_out_ = false;
  const std::string lock_path = JobListLockPath(store_);
  const FileCause cause = lock_.Lock(lock_path, lock_wait_, store_.JobListPath());
  if (cause != kFileNone) {
    timed_out_ = cause == kFileLockViolation;
    // A list held by another program all the wait long is told as its open
    // failing, the way it has always been told; a lock file that cannot be
    // opened (made by another user, with no right for us) is named itself.
    std::string text = timed_out_ ? store_.JobListPath() : lock_path;
    text.append(storage::kLabelOpen);
    CMyTool::CheckFileException(cause, std::move(text), 1, store_.Ui());
    return false;
  }
  // What a save killed mid-write left in the job folder goes now: under the
  // lock no save of this folder is at work, and a run writing its output
  // here holds its own file (stale_temp_files.h). The few seconds' grace
  // covers a run between making its file and taking hold of it.
  (void)SweepStaleTempFiles(store_.JobDir(), kStaleJobFolderTempAge);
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

bool JobListUpdate::SaveJobAndList(const CGyoumumeiListData& entry,
                                    std::optional<std::string_view> replace_name) {
  if (!Begin()) return false;
  std::vector<CGyoumumeiListData> list = store_.m_arrJobList;
  const int index = replace_name ? store_.FindJob(*replace_name) : -1;
  // Only a file of this job folder is written, by its name in it: a path
  // that leads into another folder is that folder's file.
  const std::optional<std::string> own = JobFileToWrite(store_.JobDir(), store_.JobFileOf(entry));
  if (!own) {
    std::string text = cp932::Text("業務ファイル ");
    text += store_.JobFileOf(entry);
    text += cp932::Text(" はジョブ フォルダ ");
    text += store_.JobDir();
    text += cp932::Text(" の外にあるため、保存できません。ほかのフォルダのファイルは変更しません。");
    store_.Ui().ShowMessage(text, cp932::Text("警告"), MsgButtons::kOk, MsgIcon::kWarning);
    lock_.Unlock();
    return false;
  }
  const std::string& job_file = *own;
  // Two names can lead to one file (the NEC and IBM codes of one character
  // are one character in a file name): another job's file is never written over.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (static_cast<int>(i) == index || list[i].m_szJobName.view() == entry.m_szJobName.view()) {
      continue;
    }
    if (IsSameFile(store_.JobFileOf(list[i]), job_file)) {
      store_.Ui().ShowMessage(SameJobFileText(list[i].m_szJobName.view(), job_file),
                              cp932::Text("警告"), MsgButtons::kOk, MsgIcon::kWarning);
      lock_.Unlock();
      return false;
    }
  }
  if (index >= 0) {
    list[static_cast<std::size_t>(index)] = entry;
  } else {
    list.push_back(entry);
  }

  // Both files are written whole beside their targets before either is
  // replaced: a full disk or a write error leaves the folder as it was.
  const std::string list_path = store_.JobListPath();
  GuardedWriter job_out(job_file, store_.Ui());
  GuardedWriter list_out(list_path, store_.Ui());
  if (!(job_out.Open() && WriteJobValues(store_, job_out) && job_out.Flush() &&
        list_out.Open() && WriteJobListValues(list, list_out) && list_out.Flush())) {
    lock_.Unlock();
    return false;
  }
  // What the job file holds now, to put back should the list not take its
  // place (the job file is small: it was loaded or made by this program).
  std::string old_job;
  const bool had_job = GetFileKind(job_file) == FileKind::kRegular &&
                       ReadWholeFile(job_file, old_job) == kFileNone;
  if (!job_out.Commit()) {
    lock_.Unlock();
    return false;
  }
  if (!list_out.Commit()) {
    if (had_job) {
      AtomicFileWriter back;
      FileCause cause = back.Open(job_file);
      if (cause == kFileNone) cause = back.Write(old_job);
      if (cause == kFileNone) cause = back.Commit();
      if (cause != kFileNone) {
        CMyTool::CheckFileException(cause, job_file + std::string(storage::kLabelClose), 1,
                                    store_.Ui());
      }
    } else {
      (void)RemoveFile(job_file);
    }
    lock_.Unlock();
    return false;
  }
  lock_.Unlock();
  store_.m_arrJobList = std::move(list);
  store_.loaded_path_ = job_file;
  return true;
}

bool JobListUpdate::RemoveJob(std::string_view job_name) {
  if (!Begin()) return false;
  const int index = store_.FindJob(job_name);
  if (index < 0) {
    lock_.Unlock();
    return true;
  }
  store_.m_arrJobList.erase(store_.m_arrJobList.begin() + index);
  return Commit();
}

}  // namespace colvane
