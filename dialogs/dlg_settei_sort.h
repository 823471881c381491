// CDlgSetteiSort: up to three sort keys of a job's output, each an output
// item of the job's layout with an ascending or descending order. The keys
// form a chain: key 2 only with key 1, key 3 only with key 2. The job
// record's sort fields are written only when "設定" is pressed with valid
// choices.
#pragma once

#include <vector>

#include "dialogs/dialog_base.h"
#include "dialogs/guide_chapters.h"
#include "dialogs/sort_keys.h"
#include "job/records.h"

namespace colvane {

class CDlgSetteiSort final : public DialogBase {
 public:
  std::string_view GuideChapter() const override { return guide::kSort; }
  // Control ids of template 132: key k (0-based) has its check box, list
  // and two order buttons at these ids + 4k.
  enum : int {
    kIdUseKey = 1029,
    kIdKeyList = 1030,
    kIdAscending = 1031,
    kIdDescending = 1032,
  };
  static constexpr int KeyId(int base_id, int key0) { return base_id + 4 * key0; }

  // The record is owned by the opener.
  CDlgSetteiSort(CGyoumuData* pGyoumuData, UiServices& ui, DialogBase* owner = nullptr);

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& dx) override;

 private:
  void FillKeyLists();
  void UpdateKeyControls();
  bool IsInputValid();
  void StoreSortKeys();
  void OnSettei();

  // The members and the lists' selections as the rules see them.
  SortChoices Choices() const;
  std::vector<std::string> ItemNames() const;

  CGyoumuData* m_pGyoumuData;
  int m_bUseKey1 = 0;
  int m_nOrderChoice1 = 0;
  int m_bUseKey2 = 0;
  int m_nOrderChoice2 = 0;
  int m_bUseKey3 = 0;
  int m_nOrderChoice3 = 0;
};

}  // namespace colvane
