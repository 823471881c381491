/*
 * Path helpers of CGyoumuStore: every path is built from the job folder given at construction and,
 * for data paths, from the job file last loaded, with the rules left to job/stored_paths.
 */
#include "job/store.h"

#include <utility>

#include "job/job_name_rules.h"
#include "job/stored_paths.h"

namespace colvane {

CGyoumuStore::CGyoumuStore(std::string job_dir, UiPort& ui)
    : job_dir_(std::move(job_dir)), ui_(&ui) {}

std::string CGyoumuStore::JobListPath() const {
  // job_dir_ already ends with a separator, so the name is appended directly.
  std::string path = job_dir_;
  path.append(kJobListFileName);
  return path;
}

std::string CGyoumuStore::JobFilePathFor(std::string_view job_name) const {
  return JobFilePathIn(job_dir_, job_name);
}

std::string CGyoumuStore::JobFileOf(const CGyoumumeiListData& entry) const {
  return ResolveJobFilePath(job_dir_, entry.m_szJobFileName.view());
}

std::string CGyoumuStore::DataPath(std::string_view stored) const {
  // Before any load loaded_path_ is empty, and relative paths then resolve against the job folder.
  return ResolveDataPath(loaded_path_, job_dir_, stored);
}

// Linear scan: with duplicate names the lowest index wins.
int CGyoumuStore::FindJob(std::string_view job_name) const {
  for (std::size_t i = 0; i < m_arrJobList.size(); ++i) {
    if (m_arrJobList[i].m_szJobName.view() == job_name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace colvane
