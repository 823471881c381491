// CDlgKakunin: 業務の確認. What a job would do, before it runs: the check's
// findings, the first 100 lines of the output exactly as the run would
// write them, what the key joins found over the whole base file, and how
// the job's last runs ended (the job folder's run history). The
// work runs in threads of its own (check/job_review.h) while the window
// stays live; nothing is written. 実行 ends the window with kIdOk: the
// caller then runs the job as its own 実行 does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_base.h"
#include "dialogs/review_texts.h"
#include "dialogs/guide_chapters.h"
#include "job/records.h"

namespace colvane {

class JobReview;

inline constexpr int kIdKakuninFindings = 1601;
inline constexpr int kIdKakuninPreview = 1602;
inline constexpr int kIdKakuninJoins = 1603;
inline constexpr int kIdKakuninStatus = 1604;
inline constexpr int kIdKakuninProgress = 1605;
inline constexpr int kIdKakuninStop = 1606;
inline constexpr int kIdKakuninCopy = 1607;
inline constexpr int kIdKakuninHistory = 1608;
inline constexpr int kIdKakuninRun = kIdConfirm;  // 実行
// The timer that looks at the work (a timer id, not a control).
inline constexpr int kIdKakuninTimer = 1690;

class CDlgKakunin final : public DialogBase {
 public:
  std::string_view GuideChapter() const override { return guide::kKakunin; }
  // The job of `entry` in the job folder `job_dir` (CP932).
  CDlgKakunin(std::string job_dir, const CGyoumumeiListData& entry, UiServices& ui,
              DialogBase* owner = nullptr);
  ~CDlgKakunin() override;

  // The report as it stands, as text (CP932); what コピー copies.
  std::string ReportText() const;
  // Whether the work has ended (done, stopped or failed); for tests.
  bool Finished() const { return finished_; }

 protected:
  bool OnInitDialog() override;
  void OnCancel() override;

 private:
  void OnTimer();
  void OnStop();
  void OnCopy();
  void OnRun();
  void ShowFindings();
  void ShowPreview();
  void ShowJoins();
  void ShowHistory();
  void ShowProgress();
  void Finish();

  std::string job_dir_;
  CGyoumumeiListData entry_;
  std::unique_ptr<JobReview> review_;
  std::vector<review::Row> history_;
  bool findings_shown_ = false;
  bool preview_shown_ = false;
  bool finished_ = false;
};

}  // namespace colvane
