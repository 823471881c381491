/*
 * Builds the sort dialog from three alike columns, one per key, each with a use check box, a list
 * of the job's output items and an ascending and descending pair. On opening, every list gets the
 * same rows, and the choices stored in the job record are put back as checks, orders and selected
 * rows. Each click on a check box recomputes which controls of the chain can be used. On 設定 the
 * choices are checked as a whole. Invalid choices bring a message and move the focus to the first
 * fault; valid ones are written into the record.
 */
#include "dialogs/dlg_settei_sort.h"

#include <algorithm>
#include <array>

#include "dialogs/data_exchange.h"
#include "dialogs/layout_list_io.h"
#include "dialogs/messages.h"
#include "dialogs/ui_services.h"
#include "platform/text/cp932.h"

namespace colvane {

namespace {

using S = CDlgSetteiSort;

// The six controls per key are the check box, two labels, the list and the two order buttons.
constexpr int kControlsPerKey = 6;
constexpr std::string_view kUseKeyTexts[] = {"第１キーで並び替える", "第２キーで並び替える",
                                             "第３キーで並び替える"};
// What a screen reader calls each key's list and order buttons: the shown
// texts are alike in the three columns, the key's number tells them apart.
constexpr std::string_view kKeyListNames[] = {"第１キーの項目", "第２キーの項目", "第３キーの項目"};
constexpr std::string_view kAscendingNames[] = {"第１キーを昇順に並び替える", "第２キーを昇順に並び替える",
                                                "第３キーを昇順に並び替える"};
constexpr std::string_view kDescendingNames[] = {"第１キーを降順に並び替える", "第２キーを降順に並び替える",
                                                 "第３キーを降順に並び替える"};

// Three alike columns of controls, each 138 dialog units right of the one
// before, then the two buttons.
constexpr auto kControls = [] {
  // The array holds six controls per key plus the two buttons, so the loop fills it exactly.
  std::array<ControlSpec, kControlsPerKey * kSortKeyCount + 2> c{};
  std::size_t i = 0;
  for (int k = 0; k < kSortKeyCount; ++k) {
    // Each column is shifted right by 138 units, so key 3 (k = 2) starts at x = 282.
    const int dx = 138 * k;
    // The ids step by 4 per key, so key 2's check box is 1029 + 4 = 1033.
    c[i++] = {S::KeyId(S::kIdUseKey, k), CtlKind::kCheckBox, kUseKeyTexts[k], 6 + dx, 6, 79, 10, ctl::kGroup};
    c[i++] = {kIdStatic, CtlKind::kLabel, "キー項目を選択して下さい", 6 + dx, 24, 79, 8};
    c[i++] = {S::KeyId(S::kIdKeyList, k), CtlKind::kListView, "", 6 + dx, 36, 114, 90,
              ctl::kBorder | ctl::kSingleSelect | ctl::kShowSelAlways | ctl::kGroup, kKeyListNames[k]};
    c[i++] = {kIdStatic, CtlKind::kLabel, "並び替える順序を指定して下さい", 6 + dx, 132, 99, 8};
    // kGroup on the ascending button starts each key's pair of order buttons. The next column's
    // check box, or 設定 after the last column, ends it.
    c[i++] = {S::KeyId(S::kIdAscending, k), CtlKind::kRadioButton, "昇順に並び替える", 18 + dx, 144, 70, 10,
              ctl::kGroup, kAscendingNames[k]};
    c[i++] = {S::KeyId(S::kIdDescending, k), CtlKind::kRadioButton, "降順に並び替える", 18 + dx, 156, 70, 10,
              ctl::kNone, kDescendingNames[k]};
  }
  c[i++] = {kIdConfirm, CtlKind::kPushButton, "設定", 140, 186, 50, 14, ctl::kGroup};
  c[i++] = {kIdCancel, CtlKind::kPushButton, "キャンセル", 212, 186, 50, 14};
  return c;
}();

// Template 132, titled 並び替え設定, 402 by 208 dialog units.
constexpr DialogTemplate kTemplate{132, "並び替え設定", 402, 208, kControls};

constexpr std::string_view kMsgInvalidInput = "入力データに誤りがあります";

}  // namespace

// Ticking or clearing a key can open or close the keys after it, so every check box click
// recomputes the enabling.
CDlgSetteiSort::CDlgSetteiSort(CGyoumuData* pGyoumuData, UiServices& ui, DialogBase* owner)
    : DialogBase(kTemplate, ui, owner), m_pGyoumuData(pGyoumuData) {
  for (int k = 0; k < kSortKeyCount; ++k)
    On(KeyId(kIdUseKey, k), Notify::kClicked, [this] { UpdateKeyControls(); });
  On(kIdConfirm, Notify::kClicked, [this] { OnSettei(); });
}

// Only the check boxes and order buttons pass through the members. Choices reads the lists'
// selected rows directly.
void CDlgSetteiSort::DoDataExchange(DataExchange& dx) {
  dx.Check(KeyId(kIdUseKey, 0), m_bUseKey1);
  dx.Radio(KeyId(kIdAscending, 0), m_nOrderChoice1);
  dx.Check(KeyId(kIdUseKey, 1), m_bUseKey2);
  dx.Radio(KeyId(kIdAscending, 1), m_nOrderChoice2);
  dx.Check(KeyId(kIdUseKey, 2), m_bUseKey3);
  dx.Radio(KeyId(kIdAscending, 2), m_nOrderChoice3);
}

// The lists and members must hold the opening choices before the enabling is computed from them.
bool CDlgSetteiSort::OnInitDialog() {
  DialogBase::OnInitDialog();
  FillKeyLists();
  UpdateKeyControls();
  return true;
}

// A key counts as used only when its member is exactly 1. A list with no selected row gives
// kNoChoice; otherwise its first selected row is used.
SortChoices CDlgSetteiSort::Choices() const {
  const int use[] = {m_bUseKey1, m_bUseKey2, m_bUseKey3};
  const int order[] = {m_nOrderChoice1, m_nOrderChoice2, m_nOrderChoice3};
  SortChoices choices{};
  for (int k = 0; k < kSortKeyCount; ++k) {
    const std::vector<int> rows = List(KeyId(kIdKeyList, k))->SelectedRows();
    choices[static_cast<std::size_t>(k)] = {use[k] == 1, rows.empty() ? kNoChoice : rows.front(),
                                            order[k]};
  }
  return choices;
}

std::vector<std::string> CDlgSetteiSort::ItemNames() const {
  std::vector<std::string> names;
  // The three lists hold the same rows, so the names of key 1's list stand for all of them.
  for (const LayoutRow& row : RowsOf(*List(KeyId(kIdKeyList, 0)))) names.push_back(row.name);
  return names;
}

void CDlgSetteiSort::FillKeyLists() {
  for (int k = 0; k < kSortKeyCount; ++k) InsertRowColumns(*List(KeyId(kIdKeyList, k)), RowColumns::kOutput);
  UpdateData(false);

  const auto& items = m_pGyoumuData->m_arrOutputItems;
  // The count is clamped as in the layout dialog: never below 0 and never above the number of
  // stored items.
  const std::size_t count =
      std::min(items.size(), static_cast<std::size_t>(std::max(m_pGyoumuData->m_nOutputItemCount, 0)));
  for (int k = 0; k < kSortKeyCount; ++k) {
    ListHandle& list = *List(KeyId(kIdKeyList, k));
    list.DeleteAllItems();
    for (std::size_t i = 0; i < count; ++i) AppendRow(list, OutputRowOf(items[i]));
  }
  UpdateData(false);

  // The stored keys are matched against the names now in the lists. A key whose item cannot be
  // found gets a negative row and no selection.
  const SortChoices opening = OpeningSortChoices(*m_pGyoumuData, ItemNames());
  int* use[] = {&m_bUseKey1, &m_bUseKey2, &m_bUseKey3};
  int* order[] = {&m_nOrderChoice1, &m_nOrderChoice2, &m_nOrderChoice3};
  for (int k = 0; k < kSortKeyCount; ++k) {
    const SortKeyChoice& c = opening[static_cast<std::size_t>(k)];
    *use[k] = c.use ? 1 : 0;
    *order[k] = c.order;
    if (c.row >= 0) List(KeyId(kIdKeyList, k))->SelectRow(c.row);
  }
  // This writes the opening checks and orders into their controls.
  UpdateData(false);
}

void CDlgSetteiSort::UpdateKeyControls() {
  UpdateData(true);
  // Disabling follows the chain: a key can only be used when the key before it is in use.
  const SortEnabling enabling = SortKeyEnabling(Choices());
  for (int k = 0; k < kSortKeyCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    EnableControl(KeyId(kIdUseKey, k), enabling.check[i]);
    for (int id : {kIdKeyList, kIdAscending, kIdDescending}) EnableControl(KeyId(id, k), enabling.key[i]);
  }
  UpdateData(false);
}

// Reads the controls first, so the check sees what is on screen.
bool CDlgSetteiSort::IsInputValid() {
  UpdateData(true);
  return SortChoicesValid(Choices());
}

void CDlgSetteiSort::StoreSortKeys() {
  UpdateData(true);
  // The chosen rows are stored together with the lists' item names.
  StoreSortChoices(Choices(), ItemNames(), *m_pGyoumuData);
}

void CDlgSetteiSort::OnSettei() {
  if (!IsInputValid()) {
    Ui().ShowMessage(cp932::Text(kMsgInvalidInput), cp932::Text(kCaptionError), MsgButtons::kOk, MsgIcon::kNone);
    // The message does not say which key: the focus does, on the list
    // without a row or on the order group without a choice.
    const SortFault fault = FirstSortFault(Choices());
    // A negative key means no single control is at fault, so the focus stays where it is.
    if (fault.key >= 0) {
      // A used key without a row sends the focus to its list; a missing order sends it to its
      // ascending button.
      const int id = KeyId(fault.row_missing ? kIdKeyList : kIdAscending, fault.key);
      Control(id)->FocusAsByTab();
    }
    return;
  }
  StoreSortKeys();
  EndOk();
}

}  // namespace colvane
