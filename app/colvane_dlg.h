// CColvaneDlg: the main window. It owns the job store of the process for
// its whole life, lists the jobs by name and carries the four commands and
// the progress bar of a run.
#pragma once

#include <string>

#include "dialogs/dialog_base.h"
#include "dialogs/guide_chapters.h"
#include "job/store.h"

namespace colvane {

// Control ids of the main window.
inline constexpr int kIdJobList = 1000;
inline constexpr int kIdRunJob = 1001;
inline constexpr int kIdNewJob = 1002;
inline constexpr int kIdChangeJob = 1003;
inline constexpr int kIdDeleteJob = 1004;
inline constexpr int kIdProgress = 1043;
// The About entry of the window menu (a command, not a control).
inline constexpr int kIdAbout = 0x0010;
// 業務の確認 (window menu and F5; a command, not a control).
inline constexpr int kIdKakunin = 0x0020;

class CColvaneDlg final : public DialogBase {
 public:
  std::string_view GuideChapter() const override { return guide::kMainWindow; }
  // `job_dir` (CP932, ending with a separator) holds the job list file and
  // the job files.
  CColvaneDlg(std::string job_dir, UiServices& ui);
  ~CColvaneDlg() override;

  CGyoumuStore m_store;

  void InitJobListColumns();
  // Rebuilds the rows from the store's job list; no row is selected after.
  void FillJobList();
  // Run, Change and Delete are enabled exactly when a row is selected.
  void UpdateJobButtons();

  // Button handlers.
  void OnRunJob();
  void OnDeleteJob();
  // New and Change: app/edit_commands.cpp.
  void OnNewJob();
  void OnChangeJob();
  // A double-clicked row: that row alone selected, then Change.
  void OnJobDoubleClicked();

  // The About box, from the window menu's entry kIdAbout.
  void ShowAbout();

  // 業務の確認 for the job 実行 would run (the last selected row), from the
  // window menu or F5. Its 実行 runs the job as OnRunJob does.
  void OnKakunin();

  ListHandle& JobList() const;

 protected:
  bool OnInitDialog() override;
};

}  // namespace colvane
