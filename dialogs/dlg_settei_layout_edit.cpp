// CDlgSetteiLayout, second half: what the user does with the output list
// besides adding items, and the confirmation.
#include "dialogs/data_exchange.h"
#include "dialogs/dlg_settei_layout.h"
#include "dialogs/layout_list_io.h"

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
  // Names longer than an item holds are cut at a character boundary here.
  m_pGyoumuData->SetOutputItems(OutputItemsOf(RowsOf(*List(kIdOutputList))));
  EndOk();
}

}  // namespace colvane
