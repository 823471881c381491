// The job store: the job list, the job currently loaded and its additional
// files, and the data version written into job files. It works in one job
// folder, given when it is made, and reports failures through a UiPort.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "job/records.h"

namespace colvane {

class UiPort;

inline constexpr std::string_view kDataVersion = "Ver1.02";
inline constexpr std::string_view kJobListFileName = "GyoumumeiList.dat";
inline constexpr std::string_view kJobFileExtension = ".dats";

class CGyoumuStore {
 public:
  // `job_dir` is the job folder (util/job_folder.h chooses it), CP932
  // text ending with a path separator.
  CGyoumuStore(std::string job_dir, UiPort& ui);

  std::vector<CGyoumumeiListData> m_arrJobList;
  CGyoumuData m_data;
  std::vector<CHukaFileData> m_arrHukaFiles;
  std::string m_strDataVersion{kDataVersion};

  // Each returns 1 on success and 0 on failure; a failure has been shown
  // through the UiPort before the call returns.
  int ReadJobList();
  int WriteJobList();
  int LoadJob(std::string_view path);
  int SaveJob(std::string_view path);

  const std::string& JobDir() const { return job_dir_; }
  // The job file that m_data was last loaded from or saved to (empty before
  // a load got as far as reading into the store): a run must not write over
  // it, and the job's relative data paths are taken from its folder.
  const std::string& LoadedJobPath() const { return loaded_path_; }
  std::string JobListPath() const;
  // The naming rule of job files: the job folder, the job name, ".dats".
  std::string JobFilePathFor(std::string_view job_name) const;
  // Where a list entry's job file is on this machine (job/stored_paths.h).
  std::string JobFileOf(const CGyoumumeiListData& entry) const;
  // Where a data path of the current job leads: relative to the folder of
  // its job file, or to the job folder for a job that came from no file.
  std::string DataPath(std::string_view stored) const;
  // Index of the first list entry whose name equals `job_name` (byte
  // equality), or -1.
  int FindJob(std::string_view job_name) const;

  UiPort& Ui() const { return *ui_; }

 private:
  // A change of the job file and the list together sets loaded_path_ as
  // SaveJob does.
  friend class JobListUpdate;

  int ReadVer102(std::string_view path);
  int ReadVer101(std::string_view path);
  int ReadVer100(std::string_view path);
  int ReadUnversioned(std::string_view path);

  std::string job_dir_;
  std::string loaded_path_;
  UiPort* ui_;
};

}  // namespace colvane
