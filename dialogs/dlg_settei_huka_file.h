// CDlgSetteiHukaFile: one additional file of a job. Its path, whether its
// first line is a title row, and the two key columns that join it to the
// base file; beside each column the name of the item found there in the
// first line of the base file and of the additional file.
#pragma once

#include <string>

#include "dialogs/dialog_base.h"
#include "dialogs/guide_chapters.h"
#include "job/records.h"

namespace colvane {

class CDlgSetteiHukaFile final : public DialogBase {
 public:
  std::string_view GuideChapter() const override { return guide::kHukaFile; }
  // Control ids of template 133.
  enum : int {
    kIdFileName = 1034,
    kIdTitleRow = 1035,
    kIdBaseKeyPos = 1036,
    kIdHukaKeyPos = 1037,
    kIdBaseKeyName = 1039,
    kIdHukaKeyName = 1040,
    kIdBrowse = 1041,
  };
  // `pData` is written only when "OK" is accepted. `base_first_line` is
  // the base file's first line (CP932).
  CDlgSetteiHukaFile(CHukaFileData* pData, std::string base_first_line, UiServices& ui,
                     DialogBase* owner = nullptr);

  CHukaFileData* m_pData;
  std::string m_strBaseFirstLine;
  // The folder a relative file name is taken from (the job folder, where
  // the job file is saved); "" for the current folder.
  std::string m_strDataDir;
  std::string m_strFileName;
  int m_bTitleRow = 0;
  int m_nBaseKeyPos = 0;
  std::string m_strBaseKeyName;
  int m_nHukaKeyPos = 0;
  std::string m_strHukaKeyName;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& dx) override;

 private:
  void LoadFromData();
  void ShowKeyItemNames();
  void SaveToData();

  void OnConfirm();
  void OnBrowse();
  void OnKeyFieldKillFocus();
};

}  // namespace colvane
