// CDlgSetteiLayout, second half: what the user does with the output list
// besides adding items, and the confirmation.
#include "dialogs/data_exchange.h"
#include "dialogs/dlg_settei_layout.h"
#include "dialogs/layout_list_io.h"
#include "dialogs/messages.h"
#include "job/sort_key_follow.h"
#include "platform/text/cp932.h"

namespace colvane {

void CDlgSetteiLayout::EditOutputList(const std::function<void(OutputListState&)>& edit) {
  UpdateData(true);
  ListHandle& output = *List(kIdOutputList);
  OutputListState state = ReadOutputList(output);
  edit(state);
  WriteOutputList(output, state);
  UpdateData(false);
}

void CDlgSetteiLayout::OnDeleteItems() { EditOutputList(DeleteSelectedOtherItems); }
void CDlgSetteiLayout::OnMoveUp() { EditOutputList(MoveSelectionUp); }
void CDlgSetteiLayout::OnMoveDown() { EditOutputList(MoveSelectionDown); }

void CDlgSetteiLayout::ShowSelectedConversion() {
  UpdateData(true);
  m_nConvertChoice = ShownConversion(ReadOutputList(*List(kIdOutputList)));
  UpdateData(false);
}

void CDlgSetteiLayout::OnConvertSetting() {
  UpdateData(true);
  if (m_nConvertChoice != kConvertNone && m_nConvertChoice != kConvertFullWidth) return;
  const int code = m_nConvertChoice;
  EditOutputList([code](OutputListState& list) { SetSelectedConversion(list, code); });
}

void CDlgSetteiLayout::OnSettei() {
  UpdateData(true);
  const std::vector<CShuturyokuKoumokuData> before = m_pGyoumuData->m_arrOutputItems;
  // Names longer than an item holds are cut at a character boundary here.
  m_pGyoumuData->SetOutputItems(OutputItemsOf(RowsOf(*List(kIdOutputList))));
  // The sort keys go with their items; one whose item left the layout is
  // cleared, and the user hears of it before the dialog closes.
  const std::vector<std::string> cleared = FollowSortKeys(*m_pGyoumuData, before);
  if (!cleared.empty()) {
    std::string names;
    for (const std::string& name : cleared) names += cp932::Text("「") + name + cp932::Text("」");
    Ui().ShowMessage(names + cp932::Text("はレイアウトから外れたため、並び替えキーから外しました。"
                                         "並び替え設定を確かめてください。"),
                     cp932::Text(kCaptionWarning), MsgButtons::kOk, MsgIcon::kWarning);
  }
  EndOk();
}

}  // namespace colvane
