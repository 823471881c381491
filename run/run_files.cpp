/*
 * Lists the files a run must leave untouched, each with the role its message names, and checks a
 * report path against them and against the output.
 */
#include "run/run_files.h"

#include "job/job_list_update.h"
#include "job/run_history.h"
#include "job/store.h"
#include "platform/files/file.h"
#include "run/run_messages.h"

namespace colvane {

std::vector<KeptFile> FilesToKeep(const CGyoumuStore& store) {
  std::vector<KeptFile> files;
  files.push_back({"ベースファイル", store.DataPath(store.m_data.m_szInputFile.view())});
  for (std::size_t j = 0; j < store.m_arrHukaFiles.size(); ++j) {
    // Roles number the additional files from 1, so index 0 is named "付加ファイル 1".
    files.push_back({"付加ファイル " + std::to_string(j + 1),
                     store.DataPath(store.m_arrHukaFiles[j].m_szFileName.view())});
  }
  files.push_back({"業務ファイル", store.LoadedJobPath()});
  files.push_back({"業務名リスト", store.JobListPath()});
  files.push_back({"業務名リストのロックファイル", JobListLockPath(store)});
  files.push_back({"実行履歴", RunHistoryPath(store)});
  files.push_back({"実行履歴のロックファイル", RunHistoryLockPath(store)});
  return files;
}

bool CheckReportFile(const CGyoumuStore& store, std::string_view cp932_report, UiPort& ui) {
  std::vector<KeptFile> files = FilesToKeep(store);
  files.push_back({"出力ファイル", store.DataPath(store.m_data.m_szOutputFile.view())});
  for (const KeptFile& file : files) {
    // Empty paths are skipped. The first match stops the run with that file's role in the message,
    // so later matches are never reported.
    if (!file.path.empty() && IsSameFile(cp932_report, file.path)) {
      return StopRun(ui, SameAsReportText(file.role_utf8, cp932_report, file.path));
    }
  }
  return true;
}

}  // namespace colvane
