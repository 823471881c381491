// Every settings window of both front ends, made over a small job, with the
// chapter of the guide its F1 must open: the Qt front end runs them in
// tests/dialogs/guide_key_test.cpp, the Win32 one (under Wine) in
// tests/win32/guide_key_test.cpp.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/dlg_kakunin.h"
#include "dialogs/dlg_settei_huka_file.h"
#include "dialogs/dlg_settei_layout.h"
#include "dialogs/dlg_settei_sort.h"
#include "dialogs/dlg_shousai.h"
#include "dialogs/guide_chapters.h"

namespace colvane::test {

// The records a window works on; they outlive the windows made over them.
struct GuideWindowJob {
  CGyoumumeiListData entry;
  CGyoumuData job;
  std::vector<CHukaFileData> huka_files{CHukaFileData{}};
  std::string job_dir;  // CP932, with its separator
};

struct GuideWindow {
  const char* what;
  std::string_view chapter;
  std::function<std::unique_ptr<DialogBase>(GuideWindowJob&, UiServices&)> make;
};

inline std::vector<GuideWindow> GuideWindows() {
  return {
      {"業務詳細", guide::kShousai,
       [](GuideWindowJob& j, UiServices& ui) {
         return std::make_unique<CDlgShousai>(&j.entry, &j.job, &j.huka_files, j.job_dir, ui);
       }},
      {"付加ファイルの設定", guide::kHukaFile,
       [](GuideWindowJob& j, UiServices& ui) {
         return std::make_unique<CDlgSetteiHukaFile>(&j.huka_files[0], std::string("A,B\r\n"), ui);
       }},
      {"レイアウト設定", guide::kLayout,
       [](GuideWindowJob& j, UiServices& ui) {
         return std::make_unique<CDlgSetteiLayout>(&j.job, &j.huka_files, ui);
       }},
      {"並び替え設定", guide::kSort,
       [](GuideWindowJob& j, UiServices& ui) { return std::make_unique<CDlgSetteiSort>(&j.job, ui); }},
      {"業務の確認", guide::kKakunin,
       [](GuideWindowJob& j, UiServices& ui) {
         return std::make_unique<CDlgKakunin>(j.job_dir, j.entry, ui);
       }},
  };
}


}  // namespace colvane::test
