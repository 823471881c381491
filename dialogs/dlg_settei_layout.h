// CDlgSetteiLayout: the output layout of a job. Source items (the columns
// of the base file and of each additional file, named after their first
// lines, and the other items: serial number and constant text) are brought
// into the output layout list, which the user orders and gives data
// conversions. Until "設定" every edit lives only in the rows of the output
// list; "設定" turns them into the job's output items as a whole.
//
// Sources and the add commands: dlg_settei_layout.cpp; the output list's
// editing and the confirmation: dlg_settei_layout_edit.cpp.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_base.h"
#include "dialogs/guide_chapters.h"
#include "dialogs/layout_edit.h"
#include "job/records.h"

namespace colvane {

class CDlgSetteiLayout final : public DialogBase {
 public:
  std::string_view GuideChapter() const override { return guide::kLayout; }
  // Control ids of template 131.
  enum : int {
    kIdOutputList = 1014,
    kIdBaseList = 1015,
    kIdHukaTab = 1016,
    kIdHukaList = 1017,
    kIdHukaPath = 1018,
    kIdSerial = 1019,
    kIdConstantChoice = 1020,
    kIdConstant = 1021,
    kIdAddBase = 1022,
    kIdAddHuka = 1023,
    kIdAddOther = 1024,
    kIdMoveUp = 1025,
    kIdMoveDown = 1026,
    kIdDeleteOther = 1027,
    kIdConvertNone = 1028,
    kIdConvertFullWidth = 1029,
    kIdConvertSetting = 1042,
  };

  // Both are owned by the opener. The job record is written only when the
  // dialog is confirmed; the additional files are only read.
  CDlgSetteiLayout(CGyoumuData* pGyoumuData, std::vector<CHukaFileData>* pHukaFiles, UiServices& ui,
                   DialogBase* owner = nullptr);

  // The folder relative file names are taken from (the job folder, where
  // the job file is saved); "" for the current folder.
  std::string m_strDataDir;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& dx) override;

 private:
  // Sources and item lists.
  void InitSourceLists();
  void FillOutputList();
  void SelectBaseItemsInLayout();
  void FillHukaItemList();
  void OnSelchangeHukaTab();
  void OnAddBaseItems();
  void OnAddHukaItems();
  void OnAddOtherItem();
  void AddFromSource(int source_list_id, std::string_view kind);

  // Output list editing and confirmation.
  void OnDeleteItems();
  void OnMoveUp();
  void OnMoveDown();
  void ShowSelectedConversion();
  void OnConvertSetting();
  void OnSettei();
  // Reads the controls, edits the output list's rows and selection, writes
  // them and the members back.
  void EditOutputList(const std::function<void(OutputListState&)>& edit);

  CGyoumuData* m_pGyoumuData;
  std::vector<CHukaFileData>* m_pHukaFiles;
  std::string m_strHukaFileName;
  int m_nOtherItem = 0;      // 0 serial number, 1 constant text, -1 none
  std::string m_strConstant;
  int m_nConvertChoice = 0;  // 0, 1, or -1 for none
};

}  // namespace colvane
