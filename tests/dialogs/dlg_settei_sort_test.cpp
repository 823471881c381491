// The sort dialog driven as a person would: check boxes ticked, rows
// clicked, orders chosen, "設定" pressed; the job record read back.
#include "dialogs/dlg_settei_sort.h"

#include <QRadioButton>
#include <gtest/gtest.h>

#include "dialogs/qt/qt_dialog_host.h"
#include "scripted_ui.h"
#include "settei_test_util.h"
#include "sort_cases.h"
#include "widget_test_util.h"

namespace colvane::test {
namespace {

using S = CDlgSetteiSort;

// This maps the base ID of a per-key control and a key index from 0 to 2 to that control's ID.
int Id(int base_id, int key0) { return S::KeyId(base_id, key0); }

class SortDialogTest : public ::testing::Test {
 protected:
  // Every test starts from the five items of SortCaseItems, which each key list shows.
  SortDialogTest() { job.SetOutputItems(SortCaseItems()); }

  // This writes up to three names and orders into the key slots, as if saved before, and turns
  // sorting on. Stored positions are not set. Pass at most three pairs, one per slot.
  void StoreKeys(std::initializer_list<std::pair<const char*, int>> keys) {
    job.m_bSort = 1;
    FixedText<kItemNameSize>* names[] = {&job.m_szSortKeyName1, &job.m_szSortKeyName2, &job.m_szSortKeyName3};
    int* orders[] = {&job.m_nSortOrder1, &job.m_nSortOrder2, &job.m_nSortOrder3};
    int k = 0;
    for (const auto& [name, order] : keys) {
      *names[k] = Sjis(name);
      *orders[k] = order;
      ++k;
    }
  }

  S& Open() {
    dialog = std::make_unique<S>(&job, ui);
    dialog->Create();
    ShowActive(*dialog);
    return *dialog;
  }
  ListView* KeyList(int key0) const { return QtOf(*dialog).List(Id(S::kIdKeyList, key0)); }
  bool Enabled(int base_id, int key0) const { return QtOf(*dialog).Control(Id(base_id, key0))->isEnabled(); }
  // -1 none, 0 ascending, 1 descending, 2 both (never expected).
  int Order(int key0) const {
    const bool asc = Checked(*dialog, Id(S::kIdAscending, key0));
    const bool desc = Checked(*dialog, Id(S::kIdDescending, key0));
    return asc && desc ? 2 : asc ? 0 : desc ? 1 : -1;
  }
  void Confirm() { Press(*dialog, kIdConfirm); }
  // The dialog is still open when it is visible and not accepted, which is how a refused
  // confirmation looks.
  bool StillOpen() const { return QtOf(*dialog).isVisible() && QtOf(*dialog).result() != QDialog::Accepted; }

  CGyoumuData job;
  ScriptedUi ui;
  std::unique_ptr<S> dialog;
};

// On a fresh job, only key 1's tick is enabled. Each key list already holds all five items, with
// none selected.
TEST_F(SortDialogTest, FreshJobOpensWithEverythingOffAndTheChainClosed) {
  Open();
  EXPECT_EQ(QtOf(*dialog).windowTitle(), QString::fromUtf8("並び替え設定"));
  for (int k = 0; k < 3; ++k) {
    EXPECT_FALSE(Checked(*dialog, Id(S::kIdUseKey, k))) << k;
    EXPECT_EQ(Order(k), -1) << k;
    for (int id : {S::kIdKeyList, S::kIdAscending, S::kIdDescending}) EXPECT_FALSE(Enabled(id, k)) << id << k;
    EXPECT_EQ(RowsOf(*KeyList(k)).size(), 5u);
    EXPECT_TRUE(KeyList(k)->SelectedRows().empty());
  }
  EXPECT_TRUE(Enabled(S::kIdUseKey, 0));
  EXPECT_FALSE(Enabled(S::kIdUseKey, 1));
  EXPECT_FALSE(Enabled(S::kIdUseKey, 2));
  EXPECT_EQ(RowAt(*KeyList(1), 2), R("N", "003", "金額", "1"));
}

TEST_F(SortDialogTest, TickingOpensTheChainOneKeyAtATime) {
  Open();
  // Ticking key k enables its list, its order buttons and the tick for key k+1.
  Press(*dialog, Id(S::kIdUseKey, 0));
  EXPECT_TRUE(Enabled(S::kIdKeyList, 0) && Enabled(S::kIdAscending, 0) && Enabled(S::kIdUseKey, 1));
  EXPECT_FALSE(Enabled(S::kIdKeyList, 1) || Enabled(S::kIdUseKey, 2));
  Press(*dialog, Id(S::kIdUseKey, 1));
  EXPECT_TRUE(Enabled(S::kIdKeyList, 1) && Enabled(S::kIdDescending, 1) && Enabled(S::kIdUseKey, 2));
  EXPECT_FALSE(Enabled(S::kIdKeyList, 2));
  Press(*dialog, Id(S::kIdUseKey, 2));
  EXPECT_TRUE(Enabled(S::kIdKeyList, 2) && Enabled(S::kIdAscending, 2));

  // Unticking key 1 disables everything after it but keeps the ticks.
  Press(*dialog, Id(S::kIdUseKey, 0));
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(Enabled(S::kIdKeyList, k)) << k;
  EXPECT_FALSE(Enabled(S::kIdUseKey, 1));
  EXPECT_TRUE(Checked(*dialog, Id(S::kIdUseKey, 1)));
  EXPECT_TRUE(Enabled(S::kIdUseKey, 0));
}

TEST_F(SortDialogTest, OneDescendingKeyIsStoredByNamePositionAndOrder) {
  Open();
  Press(*dialog, Id(S::kIdUseKey, 0));
  ClickRow(KeyList(0), 2);
  Press(*dialog, Id(S::kIdDescending, 0));
  Confirm();
  EXPECT_EQ(QtOf(*dialog).result(), QDialog::Accepted);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(job.m_bSort, 1);
  EXPECT_EQ(job.m_szSortKeyName1.str(), Sjis("金額"));
  // The stored position is the zero-based row index, 2, while the list shows 003.
  EXPECT_EQ(job.m_nSortKeyPos1, 2);
  EXPECT_EQ(job.m_nSortOrder1, 1);
  EXPECT_TRUE(job.m_szSortKeyName2.empty() && job.m_szSortKeyName3.empty());
  EXPECT_EQ(std::tuple(job.m_nSortKeyPos2, job.m_nSortOrder2, job.m_nSortKeyPos3, job.m_nSortOrder3),
            std::tuple(-1, -1, -1, -1));
}

// Each case leaves key 1 ticked but without a row, an order or both. Confirming shows one error
// with OK and no icon, keeps the dialog open and writes nothing. m_bSort is reset before before is
// copied, so every case compares against the same record.
TEST_F(SortDialogTest, IncompleteKeyIsAnErrorAndNothingIsStored) {
  const struct {
    const char* what;
    bool pick_row;
    bool pick_order;
  } cases[] = {{"no order", true, false}, {"no row", false, true}, {"neither", false, false}};
  for (const auto& c : cases) {
    job.m_bSort = 0;
    const CGyoumuData before = job;
    ui.messages.clear();
    Open();
    Press(*dialog, Id(S::kIdUseKey, 0));
    if (c.pick_row) ClickRow(KeyList(0), 1);
    if (c.pick_order) Press(*dialog, Id(S::kIdAscending, 0));
    Confirm();
    ASSERT_EQ(ui.messages.size(), 1u) << c.what;
    EXPECT_EQ(ui.messages[0].text, Sjis("入力データに誤りがあります"));
    EXPECT_EQ(ui.messages[0].caption, Sjis("エラー"));
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::kOk);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::kNone);
    EXPECT_TRUE(StillOpen()) << c.what;
    EXPECT_EQ(job, before) << c.what;
    EXPECT_TRUE(Checked(*dialog, Id(S::kIdUseKey, 0)));  // the choices stay as they were
  }
}

// Stored names select rows 0, 3 and 2 by name. Unticking key 2 then disables keys 2 and 3 but
// keeps key 2's tick enabled. On confirm only key 1 is written, and slots 2 and 3 are cleared to
// empty and -1.
TEST_F(SortDialogTest, StoredKeysOpenSelectedAndUntickingKeyTwoClearsTheRest) {
  StoreKeys({{"日付", 0}, {"名称", 1}, {"金額", 0}});
  Open();
  const int rows[] = {0, 3, 2};
  const int orders[] = {0, 1, 0};
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(Checked(*dialog, Id(S::kIdUseKey, k)));
    EXPECT_EQ(KeyList(k)->SelectedRows(), std::vector<int>{rows[k]}) << k;
    EXPECT_EQ(Order(k), orders[k]) << k;
    EXPECT_TRUE(Enabled(S::kIdKeyList, k));
  }

  Press(*dialog, Id(S::kIdUseKey, 1));
  EXPECT_TRUE(Enabled(S::kIdUseKey, 1));
  for (int id : {S::kIdKeyList, S::kIdAscending, S::kIdDescending}) {
    EXPECT_FALSE(Enabled(id, 1));
    EXPECT_FALSE(Enabled(id, 2));
  }
  EXPECT_FALSE(Enabled(S::kIdUseKey, 2));
  Confirm();
  EXPECT_EQ(QtOf(*dialog).result(), QDialog::Accepted);
  EXPECT_EQ(job.m_bSort, 1);
  EXPECT_EQ(job.m_szSortKeyName1.str(), Sjis("日付"));
  EXPECT_EQ(job.m_nSortKeyPos1, 0);
  EXPECT_EQ(job.m_nSortOrder1, 0);
  EXPECT_TRUE(job.m_szSortKeyName2.empty() && job.m_szSortKeyName3.empty());
  EXPECT_EQ(std::tuple(job.m_nSortKeyPos2, job.m_nSortOrder2, job.m_nSortKeyPos3, job.m_nSortOrder3),
            std::tuple(-1, -1, -1, -1));
}

// Unticking key 1 turns sorting off and clears all three slots, even though keys 2 and 3 still
// hold choices.
TEST_F(SortDialogTest, UntickingKeyOneClearsEveryKey) {
  StoreKeys({{"日付", 1}, {"名称", 1}, {"金額", 0}});
  Open();
  Press(*dialog, Id(S::kIdUseKey, 0));
  Confirm();
  EXPECT_EQ(QtOf(*dialog).result(), QDialog::Accepted);
  EXPECT_EQ(job.m_bSort, 0);
  EXPECT_TRUE(job.m_szSortKeyName1.empty() && job.m_szSortKeyName2.empty() && job.m_szSortKeyName3.empty());
  EXPECT_EQ(std::tuple(job.m_nSortKeyPos1, job.m_nSortKeyPos2, job.m_nSortKeyPos3), std::tuple(-1, -1, -1));
  EXPECT_EQ(std::tuple(job.m_nSortOrder1, job.m_nSortOrder2, job.m_nSortOrder3), std::tuple(-1, -1, -1));
}

TEST_F(SortDialogTest, EqualNamesSelectTheLaterRowWhosePositionIsStored) {
  StoreKeys({{"連番", 0}, {"連番", 1}});
  job.m_nSortKeyPos1 = 1;  // stored positions do not choose rows
  Open();
  // The name match puts both keys on row 4. Confirming then overwrites the stored position 1 with
  // 4.
  EXPECT_EQ(KeyList(0)->SelectedRows(), std::vector<int>{4});
  EXPECT_EQ(KeyList(1)->SelectedRows(), std::vector<int>{4});
  EXPECT_FALSE(Checked(*dialog, Id(S::kIdUseKey, 2)));
  Confirm();
  EXPECT_EQ(job.m_nSortKeyPos1, 4);
  EXPECT_EQ(job.m_nSortKeyPos2, 4);
  EXPECT_EQ(job.m_nSortOrder2, 1);
  EXPECT_EQ(job.m_nSortKeyPos3, -1);
}

// A stored name that is not among the items keeps its tick and order but selects no row. Confirm
// is refused, and the old name stays stored until row 3 is picked, which stores the name and
// position 3.
TEST_F(SortDialogTest, KeyWhoseItemIsGoneNeedsANewChoice) {
  StoreKeys({{"日付", 0}, {"消えた項目", 1}});
  Open();
  EXPECT_TRUE(Checked(*dialog, Id(S::kIdUseKey, 1)));
  EXPECT_EQ(Order(1), 1);
  EXPECT_TRUE(KeyList(1)->SelectedRows().empty());
  Confirm();
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(StillOpen());
  EXPECT_EQ(job.m_szSortKeyName2.str(), Sjis("消えた項目"));

  ClickRow(KeyList(1), 3);
  Confirm();
  EXPECT_EQ(QtOf(*dialog).result(), QDialog::Accepted);
  EXPECT_EQ(job.m_szSortKeyName2.str(), Sjis("名称"));
  EXPECT_EQ(job.m_nSortKeyPos2, 3);
}

// With no items, no row can be chosen, so a ticked key can never pass. Confirm only succeeds after
// the untick, with sorting off.
TEST_F(SortDialogTest, WithoutOutputItemsOnlyTheUntickedKeyConfirms) {
  job.SetOutputItems({});
  Open();
  EXPECT_EQ(KeyList(0)->GetItemCount(), 0);
  Press(*dialog, Id(S::kIdUseKey, 0));
  Press(*dialog, Id(S::kIdAscending, 0));
  Confirm();
  EXPECT_TRUE(StillOpen());
  Press(*dialog, Id(S::kIdUseKey, 0));
  Confirm();
  EXPECT_EQ(QtOf(*dialog).result(), QDialog::Accepted);
  EXPECT_EQ(job.m_bSort, 0);
}

TEST_F(SortDialogTest, EnterMovesTheFocusCancelLeavesTheRecord) {
  StoreKeys({{"日付", 0}});
  const CGyoumuData before = job;
  dialog = std::make_unique<S>(&job, ui);
  bool open_after_enter = false;
  // Return must leave the dialog open. Cancel must then leave the record as it was, even after key
  // 1 was unticked.
  const int result = RunModal(*dialog, [&] {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    open_after_enter = QtOf(*dialog).isVisible();
    Press(*dialog, Id(S::kIdUseKey, 0));
    Press(*dialog, kIdCancel);
  });
  EXPECT_TRUE(open_after_enter);
  EXPECT_EQ(result, kIdCancel);
  EXPECT_EQ(job, before);
}

// The cases the Win32 front end runs too (tests/win32/sort_dialog_test.cpp).
TEST_F(SortDialogTest, SharedCasesAsOnEveryFrontEnd) {
  for (const SortCase& c : SharedSortCases()) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh job holding the shared items and the case's stored keys. The
    // clicks are then replayed in order.
    job = CGyoumuData{};
    job.SetOutputItems(SortCaseItems());
    StoreSortKeys(job, c.stored);
    const CGyoumuData before = job;
    ui.messages.clear();
    Open();
    for (const SortClick& click : c.clicks) {
      switch (click.kind) {
        case SortClick::kUseKey: Press(*dialog, Id(S::kIdUseKey, click.key)); break;
        case SortClick::kRow: ClickRow(KeyList(click.key), click.row); break;
        case SortClick::kAscending: Press(*dialog, Id(S::kIdAscending, click.key)); break;
        case SortClick::kDescending: Press(*dialog, Id(S::kIdDescending, click.key)); break;
      }
    }
    Confirm();
    if (c.refused) {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].text, Sjis("入力データに誤りがあります"));
      EXPECT_TRUE(StillOpen());
      EXPECT_EQ(job, before);
      QWidget* at_fault = QtOf(*dialog).Control(c.focus);
      QWidget* focus = QApplication::focusWidget();
      // After a refusal, the focus must be on the control named by the case or on a widget inside
      // it.
      EXPECT_TRUE(focus == at_fault || at_fault->isAncestorOf(focus)) << "focus on " << c.focus;
    } else {
      EXPECT_TRUE(ui.messages.empty());
      EXPECT_EQ(QtOf(*dialog).result(), QDialog::Accepted);
      EXPECT_EQ(SortOf(job), SortOf(c.keys));
    }
    // The dialog is hidden before the next case's Open replaces it.
    QtOf(*dialog).hide();
  }
}

}  // namespace
}  // namespace colvane::test
