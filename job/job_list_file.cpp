// The job list file: the number of jobs, then each job's name and job file
// path, in list order.
#include <string>

#include "job/guarded_values.h"
#include "job/storage_format.h"
#include "job/store.h"
#include "job/stored_writes.h"

namespace colvane {

using namespace storage;

int CGyoumuStore::ReadJobList() {
  const std::string path = JobListPath();
  m_arrJobList.clear();
  m_arrJobList.shrink_to_fit();
  // On the first start there is no list yet: it is created empty, and the
  // count that cannot be read is reported as the end of the file.
  std::string bytes;
  if (!ReadStoredFile(path, Ui(), bytes)) return 0;
  GuardedReader in(bytes, path, Ui());
  int n = 0;
  if (!in.Int(kLabelJobCount, n) || !in.Groups(kLabelJobCount, n, kMinJobListGroupBytes)) {
    return 0;
  }
  for (int i = 0; i < n; ++i) {
    CGyoumumeiListData entry;
    if (!(in.Text(kLabelListJobName, entry.m_szJobName) &&
          in.Text(kLabelListJobFile, entry.m_szJobFileName))) {
      return 0;
    }
    m_arrJobList.push_back(entry);
  }
  return 1;
}

bool WriteJobListValues(const std::vector<CGyoumumeiListData>& list, GuardedWriter& out) {
  if (!out.Int(kLabelJobCount, static_cast<std::int32_t>(list.size()))) return false;
  for (const CGyoumumeiListData& entry : list) {
    if (!(out.Text(kLabelListJobName, entry.m_szJobName) &&
          out.Text(kLabelListJobFile, entry.m_szJobFileName))) {
      return false;
    }
  }
  return true;
}

int CGyoumuStore::WriteJobList() {
  const std::string path = JobListPath();
  GuardedWriter out(path, Ui());
  if (!out.Open()) return 0;
  return WriteJobListValues(m_arrJobList, out) && out.Commit() ? 1 : 0;
}

}  // namespace colvane
