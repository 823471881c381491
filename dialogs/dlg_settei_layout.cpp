/*
 * Builds the layout dialog's template and fills its source side. On opening, the base list gets
 * the item names from the first line of the job's base file, and each additional file gets one
 * tab. The output list shows the job's current output items, and every source row already in the
 * layout is selected. Switching tabs rebuilds the additional-file list for that tab's file. The
 * add commands change only the rows of the output list; the job record is left untouched here.
 */
#include "dialogs/dlg_settei_layout.h"

#include <algorithm>
#include <cstdio>

#include "dialogs/data_exchange.h"
#include "dialogs/layout_list_io.h"
#include "dialogs/source_items.h"
#include "job/stored_paths.h"

namespace colvane {

namespace {

using L = CDlgSetteiLayout;

// A kGroup flag starts a new group, so the constant box ends the radio pair that begins at 連続番号,
// and 設定 ends the pair that begins at 変換しない.
constexpr ControlSpec kControls[] = {
    {kIdStatic, CtlKind::kLabel, "ベースファイル(&N)", 6, 6, 50, 8},
    {L::kIdBaseList, CtlKind::kListView, "", 6, 18, 102, 50, ctl::kBorder | ctl::kShowSelAlways},
    // The two 選択項目追加 buttons look alike; their names tell a listener
    // which list they take from.
    {L::kIdAddBase, CtlKind::kPushButton, "選択項目追加 >>", 120, 36, 60, 12, ctl::kNone, "ベースファイルの項目を追加"},
    {kIdStatic, CtlKind::kLabel, "別に付加するファイル(&H)", 6, 78, 73, 8},
    {L::kIdHukaTab, CtlKind::kTabControl, "", 6, 87, 104, 75},
    {L::kIdHukaPath, CtlKind::kEdit, "", 8, 100, 99, 12, ctl::kBorder | ctl::kReadOnly | ctl::kAutoHScroll,
     "付加ファイル"},
    {L::kIdHukaList, CtlKind::kListView, "", 6, 113, 102, 48, ctl::kBorder | ctl::kShowSelAlways,
     "付加ファイルの項目"},
    {L::kIdAddHuka, CtlKind::kPushButton, "選択項目追加 >>", 120, 126, 60, 12, ctl::kNone, "付加ファイルの項目を追加"},
    {kIdStatic, CtlKind::kLabel, "その他付加する項目(&O)", 6, 174, 73, 8},
    {L::kIdSerial, CtlKind::kRadioButton, "連続番号（１～）", 12, 186, 67, 12, ctl::kGroup},
    {L::kIdConstantChoice, CtlKind::kRadioButton, "定数・文字列等", 12, 198, 60, 12},
    {L::kIdConstant, CtlKind::kEdit, "", 72, 198, 36, 12, ctl::kBorder | ctl::kAutoHScroll | ctl::kGroup,
     "定数・文字列"},
    {L::kIdAddOther, CtlKind::kPushButton, "項目追加 >>", 120, 180, 60, 12},
    {L::kIdDeleteOther, CtlKind::kPushButton, "<< 選択項目削除", 120, 198, 60, 12},
    {kIdStatic, CtlKind::kGroupBox, "出力ファイルのレイアウト", 186, 6, 132, 270},
    {L::kIdOutputList, CtlKind::kListView, "", 192, 18, 120, 192, ctl::kBorder | ctl::kShowSelAlways},
    {L::kIdMoveUp, CtlKind::kPushButton, "移動 ↑", 192, 216, 30, 12},
    {L::kIdMoveDown, CtlKind::kPushButton, "移動 ↓", 228, 216, 30, 12},
    {kIdStatic, CtlKind::kLabel, "選択項目のデータ変換等", 192, 234, 77, 8},
    {L::kIdConvertSetting, CtlKind::kPushButton, "変換設定", 270, 232, 36, 12},
    {L::kIdConvertNone, CtlKind::kRadioButton, "変換しない", 204, 246, 49, 10, ctl::kGroup},
    {L::kIdConvertFullWidth, CtlKind::kRadioButton, "半角数字→全角数字", 204, 258, 84, 10},
    {kIdConfirm, CtlKind::kPushButton, "設定", 18, 252, 50, 14, ctl::kGroup},
    {kIdCancel, CtlKind::kPushButton, "キャンセル", 84, 252, 50, 14},
};
// Template 131, titled レイアウト設定, 324 by 280 dialog units.
constexpr DialogTemplate kTemplate{131, "レイアウト設定", 324, 280, kControls};

// Turns a 0-based index into a 1-based caption padded to two digits: 0 gives "01" and 11 gives
// "12". From index 99 on, the caption has three digits, which still fits the buffer.
std::string TabCaption(std::size_t index0) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(index0) + 1);
  return buf;
}

}  // namespace

// Each command reads the controls itself when it runs. The constructor only connects the
// notifications to the commands.
CDlgSetteiLayout::CDlgSetteiLayout(CGyoumuData* pGyoumuData, std::vector<CHukaFileData>* pHukaFiles,
                                   UiServices& ui, DialogBase* owner)
    : DialogBase(kTemplate, ui, owner), m_pGyoumuData(pGyoumuData), m_pHukaFiles(pHukaFiles) {
  On(kIdHukaTab, Notify::kSelChange, [this] { OnSelchangeHukaTab(); });
  On(kIdAddBase, Notify::kClicked, [this] { OnAddBaseItems(); });
  On(kIdAddHuka, Notify::kClicked, [this] { OnAddHukaItems(); });
  On(kIdAddOther, Notify::kClicked, [this] { OnAddOtherItem(); });
  On(kIdDeleteOther, Notify::kClicked, [this] { OnDeleteItems(); });
  On(kIdMoveUp, Notify::kClicked, [this] { OnMoveUp(); });
  On(kIdMoveDown, Notify::kClicked, [this] { OnMoveDown(); });
  // A click can change the selection, so the conversion buttons are set again to match the newly
  // selected row.
  On(kIdOutputList, Notify::kClicked, [this] { ShowSelectedConversion(); });
  // The key notification comes before the key moves the selection; the
  // conversion shown must be that of the selection the key leaves behind.
  On(kIdOutputList, Notify::kKeyDown,
     [this] { CallAfterThisMessage([this] { ShowSelectedConversion(); }); });
  On(kIdConvertSetting, Notify::kClicked, [this] { OnConvertSetting(); });
  On(kIdConfirm, Notify::kClicked, [this] { OnSettei(); });
}

void CDlgSetteiLayout::DoDataExchange(DataExchange& dx) {
  // The path box is read-only: it is only ever written. The constant box
  // is read by the one command that uses it (OnAddOtherItem), so a text the
  // user is still typing is neither refused by nor overwritten by the
  // other commands.
  if (!dx.Saving()) dx.Text(kIdHukaPath, m_strHukaFileName);
  // m_nOtherItem is the index of the chosen button in the pair that starts at kIdSerial. The add
  // command refuses any value other than the two known ones.
  dx.Radio(kIdSerial, m_nOtherItem);
  dx.Radio(kIdConvertNone, m_nConvertChoice);
}

// The order matters. The base and output lists must both hold their rows before the base rows in
// the layout can be selected. The tabs and the output list must exist before the additional-file
// list is filled and selected.
bool CDlgSetteiLayout::OnInitDialog() {
  DialogBase::OnInitDialog();
  // m_strConstant is not part of DoDataExchange, so it would otherwise keep the text from an
  // earlier opening of this object.
  m_strConstant.clear();  // as the box, which every run builds afresh
  InitSourceLists();
  FillOutputList();
  SelectBaseItemsInLayout();
  FillHukaItemList();
  return true;
}

void CDlgSetteiLayout::InitSourceLists() {
  ListHandle& base = *List(kIdBaseList);
  InsertRowColumns(base, RowColumns::kSource);
  InsertRowColumns(*List(kIdHukaList), RowColumns::kSource);
  InsertRowColumns(*List(kIdOutputList), RowColumns::kOutput);

  // The base file path is resolved against m_strDataDir, so a relative name is found in the job
  // folder.
  base.DeleteAllItems();
  for (const LayoutRow& row :
       SourceRowsOf(kKindBase, ReadSourceItemNames(ResolveDataPath("", m_strDataDir, m_pGyoumuData->m_szInputFile.view())))) {
    AppendRow(base, row);
  }

  TabHandle& tab = *Tab(kIdHukaTab);
  tab.DeleteAllItems();
  // Only when at least one tab exists is the first one selected; with none, FillHukaItemList sees
  // no current tab.
  for (std::size_t i = 0; i < m_pHukaFiles->size(); ++i) tab.InsertItem(static_cast<int>(i), TabCaption(i));
  if (tab.GetItemCount() > 0) tab.SetCurSel(0);

  // The additional-file controls are filled either way, but they can only be used when the job
  // adds items from other files.
  const bool huka_in_use = m_pGyoumuData->m_bAddHukaItems != 0;
  for (int id : {kIdHukaTab, kIdHukaPath, kIdHukaList}) EnableControl(id, huka_in_use);
  UpdateData(false);
}

void CDlgSetteiLayout::FillOutputList() {
  // Reading the controls first lets the final write-back keep the radio choices instead of
  // resetting them from stale members.
  UpdateData(true);
  ListHandle& output = *List(kIdOutputList);
  output.DeleteAllItems();
  const auto& items = m_pGyoumuData->m_arrOutputItems;
  // The stored count is clamped to 0 and then to the array size. A count of 7 over 5 items shows
  // 5, and a count of -2 shows none.
  const std::size_t count =
      std::min(items.size(), static_cast<std::size_t>(std::max(m_pGyoumuData->m_nOutputItemCount, 0)));
  for (std::size_t i = 0; i < count; ++i) AppendRow(output, OutputRowOf(items[i]));
  UpdateData(false);
}

void CDlgSetteiLayout::SelectBaseItemsInLayout() {
  UpdateData(true);
  ListHandle& base = *List(kIdBaseList);
  // The base rows whose items already appear in the output list are selected, which shows what is
  // in use without moving the list's scroll position.
  base.SelectRowsWithoutScrolling( RowsInLayout(RowsOf(base), RowsOf(*List(kIdOutputList))));
  UpdateData(false);
}

void CDlgSetteiLayout::FillHukaItemList() {
  UpdateData(true);
  ListHandle& huka = *List(kIdHukaList);
  huka.DeleteAllItems();
  const int t = Tab(kIdHukaTab)->GetCurSel();
  // With no tab, or a tab past the end of the file array, the path box is cleared and the list
  // stays empty.
  if (t < 0 || static_cast<std::size_t>(t) >= m_pHukaFiles->size()) {
    m_strHukaFileName.clear();
    UpdateData(false);
    return;
  }
  // The box shows the file name as stored. The item names are read from that name resolved against
  // the job folder.
  m_strHukaFileName = (*m_pHukaFiles)[static_cast<std::size_t>(t)].m_szFileName.str();
  for (const LayoutRow& row : SourceRowsOf(HukaKind(t), ReadSourceItemNames(ResolveDataPath("", m_strDataDir, m_strHukaFileName)))) {
    AppendRow(huka, row);
  }
  // This writes the path box before the selection is made.
  UpdateData(false);
  // Only rows of this file's kind can denote the same item.
  huka.SelectRowsWithoutScrolling(RowsInLayout(RowsOf(huka), RowsOf(*List(kIdOutputList))));
  UpdateData(false);
}

void CDlgSetteiLayout::OnSelchangeHukaTab() { FillHukaItemList(); }

void CDlgSetteiLayout::AddFromSource(int source_list_id, std::string_view kind) {
  const std::vector<LayoutRow> selected = SelectedRowsOf(*List(source_list_id));
  EditOutputList([&](OutputListState& list) { ApplySourceSelection(list, kind, selected); });
}

void CDlgSetteiLayout::OnAddBaseItems() { AddFromSource(kIdBaseList, kKindBase); }

void CDlgSetteiLayout::OnAddHukaItems() {
  const int t = Tab(kIdHukaTab)->GetCurSel();
  // Without a tab there is no additional file to take items from, so nothing is added.
  if (t < 0) return;
  // The tab index gives the rows their kind, which tells apart items taken from different
  // additional files.
  AddFromSource(kIdHukaList, HukaKind(t));
}

void CDlgSetteiLayout::OnAddOtherItem() {
  UpdateData(true);
  // Nothing is added while neither the serial number nor the constant button is chosen.
  if (m_nOtherItem != kOtherSerial && m_nOtherItem != kOtherConstant) return;
  if (m_nOtherItem == kOtherConstant) {
    // A constant without a CP932 form is refused with a warning and the
    // focus put back into its box.
    DataExchange dx(*this, true);
    dx.Text(kIdConstant, m_strConstant);
    if (dx.Failed()) return;
  }
  // The new row always goes at the end of the output list.
  AppendRow(*List(kIdOutputList), OtherItemRow(m_nOtherItem, m_strConstant));
  UpdateData(false);
}

}  // namespace colvane
