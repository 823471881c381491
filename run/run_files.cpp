#include "run/run_files.h"

#include <string>
#include <vector>

#include "job/store.h"
#include "platform/files/file.h"
#include "run/run_messages.h"

namespace colvane {
namespace {

bool Stop(UiPort& ui, std::string_view text) {
  ShowRunStopped(ui, text);
  return false;
}

struct NamedFile {
  std::string role_utf8;
  std::string path;
};

// Every file that a run must leave as it is, named as its message names it.
std::vector<NamedFile> FilesToKeep(const CGyoumuStore& store) {
  std::vector<NamedFile> files;
  files.push_back({"ベースファイル", store.DataPath(store.m_data.m_szInputFile.view())});
  for (std::size_t j = 0; j < store.m_arrHukaFiles.size(); ++j) {
    files.push_back({"付加ファイル " + std::to_string(j + 1),
                     store.DataPath(store.m_arrHukaFiles[j].m_szFileName.view())});
  }
  files.push_back({"業務ファイル", store.LoadedJobPath()});
  files.push_back({"業務名リスト", store.JobListPath()});
  return files;
}

}  // namespace

bool CheckRunFiles(const CGyoumuStore& store, UiPort& ui) {
  const std::string output = store.DataPath(store.m_data.m_szOutputFile.view());
  // An empty output path fails when it is opened, as it always has.
  if (output.empty()) return true;
  if (GetFileKind(output) == FileKind::kOther) return Stop(ui, NotRegularOutputText(output));
  for (const NamedFile& file : FilesToKeep(store)) {
    if (!file.path.empty() && IsSameFile(output, file.path)) {
      return Stop(ui, SameAsOutputText(file.role_utf8, output, file.path));
    }
  }
  return true;
}

bool CheckReportFile(const CGyoumuStore& store, std::string_view cp932_report, UiPort& ui) {
  std::vector<NamedFile> files = FilesToKeep(store);
  files.push_back({"出力ファイル", store.DataPath(store.m_data.m_szOutputFile.view())});
  for (const NamedFile& file : files) {
    if (!file.path.empty() && IsSameFile(cp932_report, file.path)) {
      return Stop(ui, SameAsReportText(file.role_utf8, cp932_report, file.path));
    }
  }
  return true;
}

}  // namespace colvane
