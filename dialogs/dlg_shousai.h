// CDlgShousai: one job in detail. Its name, its base file with the title-row
// flag, its output file with the flag for a title row, whether items of
// other files are added, and the list of up to five additional files. From
// here the additional-file, layout and sort dialogs open.
//
// The dialog works on the opener's working copies: the additional-file
// commands and the layout and sort dialogs change them at once, and
// "設定して戻る" writes the dialog's own fields and the job file path into
// them. Whether anything reaches the job store is the opener's decision.
#pragma once

#include <string>
#include <vector>

#include "dialogs/dialog_base.h"
#include "dialogs/guide_chapters.h"
#include "job/job_validation.h"
#include "job/records.h"

namespace colvane {

class CDlgShousai final : public DialogBase {
 public:
  std::string_view GuideChapter() const override { return guide::kShousai; }
  // Control ids of template 129.
  enum : int {
    kIdInputFile = 1003,
    kIdOutputFile = 1004,
    kIdAddHukaItems = 1005,
    kIdHukaList = 1006,
    kIdHukaNew = 1008,
    kIdHukaChange = 1009,
    kIdHukaDelete = 1010,
    kIdLayout = 1011,
    kIdBrowseInput = 1012,
    kIdBrowseOutput = 1013,
    kIdSort = 1014,
    kIdJobName = 1032,
    kIdInputTitleRow = 1033,
    kIdInsertTitleRow = 1034,
  };

  // The three working objects are the opener's. `job_dir` (CP932, ending
  // with its separator) is the folder of the job files: the job file path
  // is made from it and the job name on confirmation.
  CDlgShousai(CGyoumumeiListData* pListData, CGyoumuData* pGyoumuData,
              std::vector<CHukaFileData>* pHukaFiles, std::string job_dir, UiServices& ui,
              DialogBase* owner = nullptr);

  std::string m_strCaption;  // CP932; set by the opener before the run
  // Names of the jobs in the job list (CP932). A name among them is refused
  // on confirmation unless it is the name the job already has.
  std::vector<std::string> m_arrTakenNames;

  CGyoumumeiListData* m_pListData;
  CGyoumuData* m_pGyoumuData;
  std::vector<CHukaFileData>* m_pHukaFiles;
  std::string m_strJobName;
  std::string m_strInputFile;
  int m_bInputTitleRow = 0;
  std::string m_strOutputFile;
  int m_bInsertTitleRow = 0;
  int m_bAddHukaItems = 0;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& dx) override;

 private:
  void InitHukaListColumns();
  void LoadFromRecord();
  void FillHukaList();
  void UpdateControls();
  void SaveToRecord();
  // When the additional files are to be dropped while layout items still
  // take their columns: asks, naming how many; false on No (the focus
  // then on the 付加 check box).
  bool DropOfUsedHukaFilesAgreed();
  // Shows `problem` (a warning, CP932) and puts the focus into the box it
  // is about; false when there is no problem.
  bool Refused(int edit_id, const std::string& problem);
  // Both paths fit their record fields; otherwise the first that does not
  // has been refused.
  bool PathsFit();
  // The control that shows a field of the job's checks.
  static int ControlOf(JobField field);

  void OnSetAndReturn();
  void OnLayout();
  void OnSort();
  void OnBrowse(int edit_id, std::string& member);
  void OnHukaNew();
  void OnHukaChange();
  void OnHukaDelete();
  void OnJobNameSetFocus();
  void OnJobNameKillFocus();
  void OnEditKillFocus();
  // Hands the base file path, the output file path and the add-items flag
  // as they stand to the working record before the layout or sort dialog
  // opens; false when they cannot be taken.
  bool PassFilesToRecord();
  // Index of the first working additional file named `file_name`, or -1.
  int FindHukaFile(std::string_view file_name) const;

  ListHandle& HukaList() const;

  std::string job_dir_;
};

}  // namespace colvane
