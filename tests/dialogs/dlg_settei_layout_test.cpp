// The layout dialog driven as a person would: real source files in a
// temporary folder, rows clicked, buttons pressed, rows read back.
#include "dialogs/dlg_settei_layout.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <gtest/gtest.h>

#include "dialogs/qt/qt_dialog_host.h"
#include "dialogs/qt/tab_control.h"
#include "scripted_ui.h"
#include "layout_sort_cases.h"
#include "settei_test_util.h"
#include "widget_test_util.h"

namespace colvane::test {
namespace {

using L = CDlgSetteiLayout;
using Rows = std::vector<LayoutRow>;

class LayoutDialogTest : public ::testing::Test {
 protected:
  // Each additional file gives a different number of header columns. h1 has three, and h2 and h3
  // have two each, so a test can tell from the row count which file a tab is showing.
  LayoutDialogTest() {
    dir.Write("base.csv", "A,B,C,D\r\n1,2,3,4\r\n");
    dir.Write("h1.csv", "K,X,Y\r\n");
    dir.Write("h2.csv", Sjis("コード,名称") + "\r\n");
    dir.Write("h3.csv", "P,Q\r\n");
    job.m_szInputFile = dir.File("base.csv");
    // Set to 1, this leaves the tab, path and list for additional files enabled.
    // AdditionalFilesNotInUseAreShownButDisabled sets it to 0 to check that they are disabled.
    job.m_bAddHukaItems = 1;
    // The push order sets the tab order. h1 is tab 01 at index 0, h3 is tab 03 at index 2, and
    // rows from the file at index i carry the kind "H" followed by i+1.
    for (const char* name : {"h1.csv", "h2.csv", "h3.csv"}) {
      CHukaFileData huka;
      huka.m_szFileName = dir.File(name);
      huka_files.push_back(huka);
    }
  }

  // Opens the dialog on the job as it is now.
  L& Open() {
    // Assigning to the unique_ptr destroys any earlier dialog. A test can change job or rewrite
    // files and then call Open again to get a dialog built from the new state.
    dialog = std::make_unique<L>(&job, &huka_files, ui);
    dialog->Create();
    ShowActive(*dialog);
    return *dialog;
  }
  // This looks up a control through the Qt host of the current dialog, so it is only valid after
  // Open.
  ListView* List(int id) const { return QtOf(*dialog).List(id); }
  // This reads the output list back as LayoutRow values of kind, three-digit position, name and
  // conversion, which is the unit most expectations compare.
  Rows Output() const { return RowsOf(*List(L::kIdOutputList)); }

  TempDir dir;
  CGyoumuData job;
  std::vector<CHukaFileData> huka_files;
  // Tests read ui.messages to see which message boxes the dialog raised, with their caption and
  // text.
  ScriptedUi ui;
  std::unique_ptr<L> dialog;
};

// The cases fix the dialog's own handling of quotes in the first line, not full CSV quoting. A
// comma inside quotes still splits the name, and some quotes stay in the names.
TEST_F(LayoutDialogTest, BaseRowsAreNamedAfterTheFirstLine) {
  const struct {
    const char* what;
    std::string first_line;
    Rows rows;
  } cases[] = {
      {"plain", "A,B,C\r\n", {R("N", "001", "A"), R("N", "002", "B"), R("N", "003", "C")}},
      {"both quoted", "\"A\",\"B\"\r\n", {R("N", "001", "A\""), R("N", "002", "\"B")}},
      {"first quoted", "\"A\",B\r\n", {R("N", "001", "A"), R("N", "002", "B")}},
      {"comma in quotes", "\"x,y\",z\r\n", {R("N", "001", "\"x"), R("N", "002", "y\""), R("N", "003", "z")}},
      {"empty file", "", {R("N", "001", "")}},
  };
  // Each pass rewrites base.csv and calls Open, which builds a new dialog that reads the file
  // afresh.
  for (const auto& c : cases) {
    dir.Write("base.csv", c.first_line);
    Open();
    EXPECT_EQ(RowsOf(*List(L::kIdBaseList)), c.rows) << c.what;
  }
  // A missing input file gives the same single row 001 with an empty name as an empty file.
  job.m_szInputFile = dir.File("missing.csv");
  Open();
  EXPECT_EQ(RowsOf(*List(L::kIdBaseList)), Rows{R("N", "001", "")});
}

TEST_F(LayoutDialogTest, OneTabPerAdditionalFileShowingItsPathAndItems) {
  Open();
  TabControl* tab = QtOf(*dialog).Tab(L::kIdHukaTab);
  ASSERT_EQ(tab->GetItemCount(), 3);
  // Tab labels are the one-based index in two digits, so index 0 shows "01" and index 2 shows
  // "03".
  EXPECT_EQ(tab->tabText(0), "01");
  EXPECT_EQ(tab->tabText(2), "03");
  EXPECT_EQ(tab->GetCurSel(), 0);
  EXPECT_EQ(QtOf(*dialog).Edit(L::kIdHukaPath)->text().toStdString(), cp932::ToUtf8(dir.File("h1.csv")));
  EXPECT_EQ(RowsOf(*List(L::kIdHukaList)), (Rows{R("H1", "001", "K"), R("H1", "002", "X"), R("H1", "003", "Y")}));

  // The file is read again when its tab is chosen.
  dir.Write("h3.csv", "P,Q,S\r\n");
  // h3 was rewritten after Open. The list showing P, Q and S after the switch proves it was
  // rebuilt from disk, not kept from when the dialog opened.
  QTest::mouseClick(tab->tabBar(), Qt::LeftButton, Qt::NoModifier, tab->tabBar()->tabRect(2).center());
  EXPECT_EQ(tab->GetCurSel(), 2);
  EXPECT_EQ(QtOf(*dialog).Edit(L::kIdHukaPath)->text().toStdString(), cp932::ToUtf8(dir.File("h3.csv")));
  EXPECT_EQ(RowsOf(*List(L::kIdHukaList)), (Rows{R("H3", "001", "P"), R("H3", "002", "Q"), R("H3", "003", "S")}));
  // With m_bAddHukaItems at 1, all three controls for additional files stay enabled.
  for (int id : {L::kIdHukaTab, L::kIdHukaPath, L::kIdHukaList}) EXPECT_TRUE(QtOf(*dialog).Control(id)->isEnabled());
}

TEST_F(LayoutDialogTest, ItemsAlreadyInTheLayoutStartSelected) {
  job.SetOutputItems({OutputItem("N", 2, "B"), OutputItem("H2", 2, "名称", 1),
                      OutputItem("N", 4, "old name"), OutputItem("O", 0, "連番")});
  Open();
  // The output list shows the stored items exactly, in stored order. It keeps the stale name "old
  // name" even though column 4 is now named D.
  EXPECT_EQ(Output(), (Rows{R("N", "002", "B", "0"), R("H2", "002", "名称", "1"), R("N", "004", "old name", "0"),
                            R("O", "000", "連番", "0")}));
  EXPECT_EQ(List(L::kIdBaseList)->SelectedRows(), std::vector<int>{1});  // 004 is now "D"
  EXPECT_TRUE(List(L::kIdHukaList)->SelectedRows().empty());              // tab 01 holds no layout item

  // The H2 item at position 2 selects row 1 only once tab 02 is shown. Preselection in the
  // additional list is worked out each time the tab changes.
  QtOf(*dialog).Tab(L::kIdHukaTab)->setCurrentIndex(1);  // as a click on tab 02
  EXPECT_EQ(List(L::kIdHukaList)->SelectedRows(), std::vector<int>{1});
}

// Each row in the layout gets the selected and focused states in turn, so
// the focus rests on the last of them, in the base list and on a tab.
TEST_F(LayoutDialogTest, PreselectedRowsLeaveTheFocusOnTheLastOfThem) {
  // The extra column Z gives h1 a position 4, so the item H1 4 has a row to select.
  dir.Write("h1.csv", "K,X,Y,Z\r\n");
  job.SetOutputItems({OutputItem("N", 3, "C"), OutputItem("N", 1, "A"), OutputItem("H1", 2, "X"),
                      OutputItem("H1", 4, "Z")});
  Open();
  // The layout lists C before A, yet the current row ends on 2. This shows that preselection walks
  // the list rows in order, not the layout order.
  ASSERT_EQ(List(L::kIdBaseList)->SelectedRows(), (std::vector<int>{0, 2}));
  EXPECT_EQ(List(L::kIdBaseList)->currentRow(), 2);
  ASSERT_EQ(List(L::kIdHukaList)->SelectedRows(), (std::vector<int>{1, 3}));
  EXPECT_EQ(List(L::kIdHukaList)->currentRow(), 3);
  // The arrow keys go on from there.
  List(L::kIdBaseList)->setFocus();
  // Down moves from current row 2 to row 3, and row 3 becomes the only selection.
  QTest::keyClick(List(L::kIdBaseList), Qt::Key_Down);
  EXPECT_EQ(List(L::kIdBaseList)->SelectedRows(), std::vector<int>{3});
}

// AddBase makes the base rows of the layout follow the base selection. Rows still selected keep
// their place and conversion, deselected ones leave, and new ones are appended with conversion 0.
// Trace: the selection goes from 0,1,2 to 0,2,3, so N002 leaves and N004 is added at the end.
TEST_F(LayoutDialogTest, AddingByBaseSelectionRemovesAddsAndKeepsConversions) {
  job.SetOutputItems({OutputItem("N", 1, "A", 1), OutputItem("O", 0, "連番"),
                      OutputItem("N", 2, "B", 1), OutputItem("H1", 2, "X", 1),
                      OutputItem("N", 3, "C")});
  Open();
  ListView* base = List(L::kIdBaseList);
  ASSERT_EQ(base->SelectedRows(), (std::vector<int>{0, 1, 2}));
  ClickRow(base, 1, Qt::ControlModifier);  // deselect 002
  ClickRow(base, 3, Qt::ControlModifier);  // select 004
  Press(*dialog, L::kIdAddBase);
  EXPECT_EQ(Output(), (Rows{R("N", "001", "A", "1"), R("O", "000", "連番", "0"), R("H1", "002", "X", "1"),
                            R("N", "003", "C", "0"), R("N", "004", "D", "0")}));

  // Re-adding 002 appends it at the end with conversion 0.
  ClickRow(base, 1, Qt::ControlModifier);
  Press(*dialog, L::kIdAddBase);
  EXPECT_EQ(Output().back(), R("N", "002", "B", "0"));
  EXPECT_EQ(Output().size(), 6u);

  // Nothing selected: every base row leaves, the others stay in place.
  base->ClearSelection();
  // Rows of kinds O and H1 keep their order and their conversion 1.
  Press(*dialog, L::kIdAddBase);
  EXPECT_EQ(Output(), (Rows{R("O", "000", "連番", "0"), R("H1", "002", "X", "1")}));
}

// The stored N2 "B" no longer matches row 1, now named C, so nothing starts selected. Adding row 1
// drops the old entry and appends N002 "C" after O001 with conversion 0.
TEST_F(LayoutDialogTest, RenamedBaseColumnIsReplacedAtTheEnd) {
  dir.Write("base.csv", "A,C\r\n");
  job.SetOutputItems({OutputItem("N", 2, "B", 1), OutputItem("O", 1, "k")});
  Open();
  EXPECT_TRUE(List(L::kIdBaseList)->SelectedRows().empty());
  ClickRow(List(L::kIdBaseList), 1);
  Press(*dialog, L::kIdAddBase);
  EXPECT_EQ(Output(), (Rows{R("O", "001", "k", "0"), R("N", "002", "C", "0")}));
}

// AddHuka rebuilds only the rows of the file on the current tab. H1 001 and N 001 stay, H2 001
// keeps its conversion 1, and H2 002 joins at the end. The second press, with row 0 deselected,
// removes H2 001.
TEST_F(LayoutDialogTest, AddingFromATabTouchesOnlyThatFilesRows) {
  job.SetOutputItems({OutputItem("H1", 1, "K"), OutputItem("H2", 1, "コード", 1),
                      OutputItem("N", 1, "A")});
  Open();
  QtOf(*dialog).Tab(L::kIdHukaTab)->setCurrentIndex(1);
  ListView* huka = List(L::kIdHukaList);
  ASSERT_EQ(huka->SelectedRows(), std::vector<int>{0});
  ClickRow(huka, 1, Qt::ControlModifier);
  Press(*dialog, L::kIdAddHuka);
  EXPECT_EQ(Output(), (Rows{R("H1", "001", "K", "0"), R("H2", "001", "コード", "1"), R("N", "001", "A", "0"),
                            R("H2", "002", "名称", "0")}));
  ClickRow(huka, 0, Qt::ControlModifier);
  Press(*dialog, L::kIdAddHuka);
  EXPECT_EQ(Output(), (Rows{R("H1", "001", "K", "0"), R("N", "001", "A", "0"), R("H2", "002", "名称", "0")}));
}

// An item of an unused file still preselects its row (position 3 selects row 2), and the path is
// still filled in. Only the tab, path and list are disabled; the add button stays enabled.
TEST_F(LayoutDialogTest, AdditionalFilesNotInUseAreShownButDisabled) {
  job.m_bAddHukaItems = 0;
  job.SetOutputItems({OutputItem("H1", 3, "Y")});
  Open();
  for (int id : {L::kIdHukaTab, L::kIdHukaPath, L::kIdHukaList}) EXPECT_FALSE(QtOf(*dialog).Control(id)->isEnabled());
  EXPECT_TRUE(QtOf(*dialog).Control(L::kIdAddHuka)->isEnabled());
  EXPECT_EQ(List(L::kIdHukaList)->GetItemCount(), 3);
  EXPECT_EQ(List(L::kIdHukaList)->SelectedRows(), std::vector<int>{2});
  EXPECT_FALSE(QtOf(*dialog).Edit(L::kIdHukaPath)->text().isEmpty());
}

// With no additional files, pressing AddHuka leaves the stored H1 item in place even though no tab
// shows it.
TEST_F(LayoutDialogTest, WithoutAdditionalFilesThereAreNoTabsAndTheButtonDoesNothing) {
  huka_files.clear();
  job.SetOutputItems({OutputItem("H1", 1, "K")});
  Open();
  EXPECT_EQ(QtOf(*dialog).Tab(L::kIdHukaTab)->GetItemCount(), 0);
  EXPECT_EQ(List(L::kIdHukaList)->GetItemCount(), 0);
  EXPECT_TRUE(QtOf(*dialog).Edit(L::kIdHukaPath)->text().isEmpty());
  Press(*dialog, L::kIdAddHuka);
  EXPECT_EQ(Output(), Rows{R("H1", "001", "K", "0")});
}

// Serial is the default choice, and each press appends another O 000 row, so duplicates are
// allowed. Constant rows take position 001 and the box's text. The half-width ｱ passes because it
// has a CP932 form.
TEST_F(LayoutDialogTest, OtherItems) {
  Open();
  EXPECT_TRUE(Checked(*dialog, L::kIdSerial));
  Press(*dialog, L::kIdAddOther);
  Press(*dialog, L::kIdAddOther);
  Press(*dialog, L::kIdConstantChoice);
  Press(*dialog, L::kIdAddOther);  // an empty constant is allowed
  TypeText(QtOf(*dialog).Edit(L::kIdConstant), QString::fromUtf8("定数ｱ"));
  Press(*dialog, L::kIdAddOther);
  EXPECT_EQ(Output(), (Rows{R("O", "000", "連番", "0"), R("O", "000", "連番", "0"), R("O", "001", "", "0"),
                            R("O", "001", "定数ｱ", "0")}));
  EXPECT_TRUE(ui.messages.empty());

  // A constant with a character that has no CP932 form is refused, and the
  // text stays in its box for the user to correct.
  QtOf(*dialog).Edit(L::kIdConstant)->setText(QString::fromUtf8("caf\u00e9"));
  // In "café", é is the fourth character, which is where the message's 4文字目 and U+00E9 come from.
  Press(*dialog, L::kIdAddOther);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, Sjis("警告"));
  EXPECT_EQ(ui.messages[0].text,
            Sjis("入力された文字列に Shift-JIS で表せない文字が含まれています。\r\n4文字目: U+00E9"));
  EXPECT_EQ(Output().size(), 4u);
  EXPECT_EQ(QtOf(*dialog).Edit(L::kIdConstant)->text(), QString::fromUtf8("caf\u00e9"));

  // Deleting takes the selected other rows only.
  QtOf(*dialog).Edit(L::kIdConstant)->clear();
  job.SetOutputItems({OutputItem("N", 1, "A"), OutputItem("O", 1, "k")});
  Open();
  // Row 0 is the N item and row 1 is the O item. Deleting removes only the O row, and the N row is
  // left selected at index 0.
  ClickRow(List(L::kIdOutputList), 0);
  ClickRow(List(L::kIdOutputList), 1, Qt::ControlModifier);
  Press(*dialog, L::kIdDeleteOther);
  EXPECT_EQ(Output(), Rows{R("N", "001", "A", "0")});
  EXPECT_EQ(List(L::kIdOutputList)->SelectedRows(), std::vector<int>{0});
}

// The fixture opens on five O rows named r0 to r4. Order strips the leading "r", so the layout
// reads as a string of digits such as "01234".
class LayoutMoveTest : public LayoutDialogTest {
 protected:
  void SetUp() override {
    std::vector<CShuturyokuKoumokuData> items;
    for (const char* name : {"r0", "r1", "r2", "r3", "r4"}) items.push_back(OutputItem("O", 1, name));
    job.SetOutputItems(items);
    Open();
  }
  void Select(std::initializer_list<int> rows) {
    // The selection is cleared first, so it ends up being exactly the listed rows.
    List(L::kIdOutputList)->ClearSelection();
    for (int r : rows) ClickRow(List(L::kIdOutputList), r, Qt::ControlModifier);
  }
  std::string Order() const {
    std::string order;
    for (const LayoutRow& row : Output()) order += row.name.substr(1);
    return order;
  }
  std::vector<int> Selected() const { return List(L::kIdOutputList)->SelectedRows(); }
};

// Moving up swaps each selected row with the one above it. With rows 1 and 3 selected, 01234
// becomes 10324, and the selection follows to 0 and 2. A selected row already at the edge stops
// the whole move.
TEST_F(LayoutMoveTest, NonContiguousSelectionMovesAsAWhole) {
  Select({1, 3});
  Press(*dialog, L::kIdMoveUp);
  EXPECT_EQ(Order(), "10324");
  EXPECT_EQ(Selected(), (std::vector<int>{0, 2}));
  Press(*dialog, L::kIdMoveUp);  // row 0 is selected: nothing moves
  EXPECT_EQ(Order(), "10324");

  Select({2, 4});
  Press(*dialog, L::kIdMoveDown);  // the last row is selected: nothing moves
  EXPECT_EQ(Order(), "10324");
  Select({1, 2});
  // On 10324, rows 1 and 2 hold 0 and 3. Moving them down as a block lifts the 2 from row 3 above
  // them, giving 12034 with rows 2 and 3 selected.
  Press(*dialog, L::kIdMoveDown);
  EXPECT_EQ(Order(), "12034");
  EXPECT_EQ(Selected(), (std::vector<int>{2, 3}));
}

// The radio buttons show the conversion when one row is selected and are cleared for two or more.
// 変換設定 writes the checked button's value to every selected row.
TEST_F(LayoutMoveTest, ConversionShownForOneRowClearedForTwoSetOnAllSelected) {
  auto* none = qobject_cast<QRadioButton*>(QtOf(*dialog).Control(L::kIdConvertNone));
  auto* full = qobject_cast<QRadioButton*>(QtOf(*dialog).Control(L::kIdConvertFullWidth));
  ListView* output = List(L::kIdOutputList);

  // With no button on, "変換設定" changes nothing.
  ClickRow(output, 2);
  ClickRow(output, 3, Qt::ControlModifier);
  EXPECT_FALSE(none->isChecked() || full->isChecked());
  Press(*dialog, L::kIdConvertSetting);
  for (const LayoutRow& row : Output()) EXPECT_EQ(row.convert, "0");

  // Three rows, the last of the list among them, get conversion 1.
  ClickRow(output, 4, Qt::ControlModifier);
  // Rows 2, 3 and 4 are selected and full width stores 1, so the conversions read 00111.
  Press(*dialog, L::kIdConvertFullWidth);
  Press(*dialog, L::kIdConvertSetting);
  std::string converts;
  for (const LayoutRow& row : Output()) converts += row.convert;
  EXPECT_EQ(converts, "00111");

  ClickRow(output, 3);
  EXPECT_TRUE(full->isChecked());
  ClickRow(output, 0, Qt::ControlModifier);
  EXPECT_FALSE(none->isChecked() || full->isChecked());
  ClickRow(output, 0);
  EXPECT_TRUE(none->isChecked());

  // A key shows the conversion of the row it moves to, not of the one it
  // leaves.
  ClickRow(output, 1);
  EXPECT_TRUE(none->isChecked());
  QTest::keyClick(output, Qt::Key_Down);
  // This lets queued events run, so the selection change reaches the radio buttons before they are
  // read.
  QCoreApplication::processEvents();
  EXPECT_EQ(output->SelectedRows(), std::vector<int>{2});
  EXPECT_TRUE(full->isChecked());
}

// base.csv has only column A here. Comparing against the copy in before shows whether the dialog
// wrote anything to the record.
TEST_F(LayoutDialogTest, ConfirmReplacesTheItemsCancelLeavesTheRecord) {
  dir.Write("base.csv", "A\r\n");
  job.SetOutputItems({OutputItem("N", 1, "A"), OutputItem("O", 0, "連番"),
                      OutputItem("H1", 2, "X", 1)});
  const CGyoumuData before = job;

  // Cancel after edits: the record is as it was.
  Open();
  Press(*dialog, L::kIdAddOther);
  List(L::kIdBaseList)->ClearSelection();
  Press(*dialog, L::kIdAddBase);
  QTest::keyClick(&QtOf(*dialog), Qt::Key_Escape);
  EXPECT_EQ(QtOf(*dialog).result(), QDialog::Rejected);
  EXPECT_EQ(job, before);

  Open();
  Press(*dialog, kIdConfirm);
  EXPECT_EQ(QtOf(*dialog).result(), QDialog::Accepted);
  EXPECT_EQ(job, before);  // the rows were the items: confirming changes nothing

  // An empty list is an empty layout.
  Open();
  // Ctrl-clicking all three output rows selects the O row for DeleteOther. The N and H1 rows leave
  // through their own add buttons, each pressed with an empty selection.
  for (int i = 0; i < 3; ++i) ClickRow(List(L::kIdOutputList), i, Qt::ControlModifier);
  List(L::kIdBaseList)->ClearSelection();
  Press(*dialog, L::kIdAddBase);
  QtOf(*dialog).Tab(L::kIdHukaTab)->setCurrentIndex(0);
  List(L::kIdHukaList)->ClearSelection();
  Press(*dialog, L::kIdAddHuka);
  Press(*dialog, L::kIdDeleteOther);
  ASSERT_EQ(Output().size(), 0u);
  Press(*dialog, kIdConfirm);
  EXPECT_TRUE(job.m_arrOutputItems.empty());
  EXPECT_EQ(job.m_nOutputItemCount, 0);
  // Confirming an empty layout clears the items and the count but leaves the input file path
  // alone.
  EXPECT_EQ(job.m_szInputFile, before.m_szInputFile);
}

// A sort key is stored as a position: when the layout changes, each key
// stays on its item, and a key whose item left is cleared with a word to
// the user before the dialog closes.
TEST_F(LayoutDialogTest, SortKeysStayOnTheirItemsAsOnEveryFrontEnd) {
  // huka_files is cleared in each case, so only base rows exist. The base line, jobs and expected
  // keys come from layout_sort_cases.h.
  dir.Write("base.csv", kLayoutSortBaseLine);
  for (const LayoutSortCase& c : LayoutSortCases()) {
    SCOPED_TRACE(c.what);
    job = LayoutSortCaseJob(dir.File("base.csv"));
    huka_files.clear();
    ui.messages.clear();
    Open();
    // These rows start preselected, so a Ctrl-click takes each one out of the layout.
    for (int row : c.rows_taken_out) ClickRow(List(L::kIdBaseList), row, Qt::ControlModifier);
    Press(*dialog, L::kIdAddBase);
    Press(*dialog, kIdConfirm);
    EXPECT_EQ(QtOf(*dialog).result(), QDialog::Accepted);
    EXPECT_EQ(StoredKeysOf(job), StoredKeysOf(c));
    // An empty told means no sort key was lost, so no message may appear.
    if (c.told.empty()) {
      EXPECT_TRUE(ui.messages.empty());
    } else {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_NE(ui.messages[0].text.find(Sjis(c.told)), std::string::npos);
      EXPECT_EQ(ui.messages[0].caption, Sjis("警告"));
    }
  }
}

TEST_F(LayoutDialogTest, LongNamesAreCutAtACharacterBoundaryOnConfirmation) {
  std::string long_name = "a";
  for (int i = 0; i < 80; ++i) long_name += Sjis("表");  // 161 bytes; byte 127 ends a character
  const std::string longer = std::string("ab").append(long_name, 1);  // byte 127 starts a character
  dir.Write("base.csv", long_name + "," + longer + "\r\n");
  Open();
  ClickRow(List(L::kIdBaseList), 0);
  ClickRow(List(L::kIdBaseList), 1, Qt::ControlModifier);
  Press(*dialog, L::kIdAddBase);
  // Before confirmation, the output list holds all 162 bytes of the longer name.
  EXPECT_EQ(Output()[1].name, longer);  // the list holds the whole name
  Press(*dialog, kIdConfirm);
  ASSERT_EQ(job.m_nOutputItemCount, 2);
  // Names are cut to 127 bytes. In long_name, byte 127 completes a double-byte character, so all
  // 127 bytes are kept.
  EXPECT_EQ(job.m_arrOutputItems[0].m_szItemName.str(), long_name.substr(0, 127));
  // In longer, byte 127 is a lead byte, so cutting at 127 would split a character. The name stops
  // one byte earlier, at 126.
  EXPECT_EQ(job.m_arrOutputItems[1].m_szItemName.str(), longer.substr(0, 126));
  EXPECT_EQ(job.m_arrOutputItems[1].m_nItemPos, 2);
}

TEST_F(LayoutDialogTest, EnterMovesTheFocusEscCloses) {
  job.SetOutputItems({OutputItem("N", 1, "A")});
  const CGyoumuData before = job;
  dialog = std::make_unique<L>(&job, &huka_files, ui);
  bool open_after_enter = false;
  // RunModal runs the lambda while the dialog is modal and returns its exit code. Return must move
  // the focus without closing the dialog, and Escape must cancel even after an O row was added.
  const int result = RunModal(*dialog, [&] {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused, Qt::Key_Return);
    open_after_enter = QtOf(*dialog).isVisible() && QApplication::focusWidget() != focused;
    Press(*dialog, L::kIdAddOther);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  EXPECT_TRUE(open_after_enter);
  EXPECT_EQ(result, kIdCancel);
  EXPECT_EQ(job, before);
}

}  // namespace
}  // namespace colvane::test
