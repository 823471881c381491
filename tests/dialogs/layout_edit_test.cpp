// The layout dialog's editing rules on rows and selections, without widgets.
#include "dialogs/layout_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/source_items.h"
#include "support/test_support.h"

namespace colvane {
namespace {

using test::Sjis;

// The four texts go in this order: kind, number, name, conversion code; the conversion defaults to
// "0".
LayoutRow Row(std::string kind, std::string number, std::string name, std::string convert = "0") {
  return {std::move(kind), std::move(number), std::move(name), std::move(convert)};
}

// Five distinguishable rows: names "r0".."r4".
OutputListState FiveRows(std::vector<int> selected) {
  OutputListState list;
  // Every row is kind O, number 001; only the names differ, so Order can read the row order back.
  for (int i = 0; i < 5; ++i) {
    list.rows.push_back(Row("O", "001", std::string("r").append(std::to_string(i))));
    list.selected.push_back(false);
  }
  for (int s : selected) list.selected[static_cast<std::size_t>(s)] = true;
  return list;
}

std::string Order(const OutputListState& list) {
  std::string out;
  // Drops the leading "r" of each name, so five rows still in their first order read "01234".
  for (const LayoutRow& r : list.rows) out += r.name.substr(1);
  return out;
}

TEST(LayoutMove, SelectionMovesAsAWholeAndStaysSelected) {
  struct Case {
    std::vector<int> selected;
    bool up;
    std::string order;
    std::vector<int> selected_after;
  };
  // {1,3} up: r1 trades places with r0 and r3 with r2, giving 10324 with rows 0 and 2 selected.
  // {1,2,3} up moves the block as one, so r0 lands below it.
  const Case cases[] = {
      {{1, 3}, true, "10324", {0, 2}},
      {{0, 3}, true, "01234", {0, 3}},  // the first row is selected: nothing moves
      {{2, 4}, false, "01234", {2, 4}},  // the last row is selected: nothing moves
      {{1, 2}, false, "03124", {2, 3}},
      {{1, 2, 3}, true, "12304", {0, 1, 2}},
      {{0, 2}, false, "10324", {1, 3}},
      {{}, true, "01234", {}},
      {{}, false, "01234", {}},
  };
  for (const Case& c : cases) {
    OutputListState list = FiveRows(c.selected);
    (c.up ? MoveSelectionUp : MoveSelectionDown)(list);
    EXPECT_EQ(Order(list), c.order) << (c.up ? "up" : "down") << " from " << c.selected.size();
    EXPECT_EQ(list.SelectedRows(), c.selected_after) << c.order;
  }
}

TEST(LayoutMove, RowsTravelWithAllFourTexts) {
  OutputListState list;
  list.rows = {Row("N", "001", "A", "0"), Row("H2", "003", "X", "1")};
  list.selected = {false, true};
  MoveSelectionUp(list);
  EXPECT_EQ(list.rows[0], Row("H2", "003", "X", "1"));
  EXPECT_EQ(list.rows[1], Row("N", "001", "A", "0"));
  // current follows the moved row to its new index 0.
  EXPECT_EQ(list.current, 0);
}

TEST(LayoutSourceSelection, RemovesDeselectedAppendsNewlySelectedKeepsTheRest) {
  OutputListState list;
  list.rows = {Row("N", "001", "A", "1"), Row("O", "000", Sjis("連番")), Row("N", "002", "B", "0"),
               Row("H1", "002", "X", "1"), Row("N", "003", "C", "1")};
  list.selected = {false, true, false, false, true};
  // Base rows 001, 003 stay selected, 002 is deselected, 004 newly selected.
  const std::vector<LayoutRow> selected = {Row("N", "001", "A", ""), Row("N", "003", "C", ""),
                                           Row("N", "004", "D", "")};
  // Base rows not in the new selection go (002 B), rows kept stay in place with their conversion,
  // new ones come at the end with "0"; other kinds are untouched. The old output selection follows
  // its rows: 連番 and 003 C, at 1 and 4, end up at 1 and 3.
  ApplySourceSelection(list, "N", selected);
  const std::vector<LayoutRow> expected = {Row("N", "001", "A", "1"), Row("O", "000", Sjis("連番")),
                                           Row("H1", "002", "X", "1"), Row("N", "003", "C", "1"),
                                           Row("N", "004", "D", "0")};
  EXPECT_EQ(list.rows, expected);
  EXPECT_EQ(list.SelectedRows(), (std::vector<int>{1, 3}));
}

TEST(LayoutSourceSelection, RenamedColumnIsReplacedAtTheEnd) {
  OutputListState list;
  list.rows = {Row("N", "002", "B"), Row("O", "001", "k")};
  list.selected = {false, false};
  // Rows match on number and name: 002 C is not 002 B, so B goes and C is appended after the O
  // row.
  ApplySourceSelection(list, "N", {Row("N", "002", "C", "")});
  EXPECT_EQ(list.rows, (std::vector<LayoutRow>{Row("O", "001", "k"), Row("N", "002", "C")}));
}

TEST(LayoutSourceSelection, NothingSelectedRemovesOnlyThatKind) {
  OutputListState list;
  list.rows = {Row("N", "001", "A"), Row("H1", "001", "A"), Row("H2", "001", "A"),
               Row("O", "000", "s")};
  list.selected = {false, false, false, false};
  // Only the H1 row goes; the N and H2 rows with the same number and name stay.
  ApplySourceSelection(list, "H1", {});
  EXPECT_EQ(list.rows, (std::vector<LayoutRow>{Row("N", "001", "A"), Row("H2", "001", "A"),
                                               Row("O", "000", "s")}));
}

TEST(LayoutSourceSelection, PreselectsOnlyRowsDenotingTheSameItem) {
  const auto source = SourceRowsOf("N", {"A", "C", "D"});
  const std::vector<LayoutRow> output = {Row("N", "002", "B"), Row("N", "001", "A", "1"),
                                         Row("H1", "003", "D"), Row("N", "003", "D", "7")};
  // A and D match base rows of the same name whatever their conversion code; C is not found, and
  // the H1 row naming D does not count because its kind differs.
  EXPECT_EQ(RowsInLayout(source, output), (std::vector<int>{0, 2}));
}

TEST(LayoutOtherItems, DeleteTakesOnlySelectedOtherRows) {
  OutputListState list;
  list.rows = {Row("N", "001", "A"), Row("O", "000", "s"), Row("O", "001", "k"),
               Row("H1", "001", "X"), Row("O", "001", "m")};
  list.selected = {true, true, false, true, true};
  list.current = 3;
  // Only selected O rows go (s at 1, m at 4); the unselected O row k stays. The selected N and H1
  // rows, at 0 and 3, end up at 0 and 2, and current moves from 3 to 2 with the H1 row.
  DeleteSelectedOtherItems(list);
  EXPECT_EQ(list.rows, (std::vector<LayoutRow>{Row("N", "001", "A"), Row("O", "001", "k"),
                                               Row("H1", "001", "X")}));
  EXPECT_EQ(list.SelectedRows(), (std::vector<int>{0, 2}));
  EXPECT_EQ(list.current, 2);
}

TEST(LayoutOtherItems, SerialAndConstantRows) {
  // The serial row is 000 with name 連番, whatever text is given; the constant row is 001 and
  // carries its text, even an empty one.
  EXPECT_EQ(OtherItemRow(kOtherSerial, "ignored"), Row("O", "000", Sjis("連番")));
  EXPECT_EQ(OtherItemRow(kOtherConstant, ""), Row("O", "001", ""));
  EXPECT_EQ(OtherItemRow(kOtherConstant, Sjis("定数")), Row("O", "001", Sjis("定数")));
}

TEST(LayoutConversion, ShownForOneRowSetOnAllSelected) {
  OutputListState list = FiveRows({3});
  list.rows[3].convert = "1";
  // With one row selected, its code shows as a number.
  EXPECT_EQ(ShownConversion(list), 1);
  list.rows[3].convert = "7";  // a stored code outside the two choices
  EXPECT_EQ(ShownConversion(list), 7);
  list.selected[4] = true;
  // Rows 3 and 4 selected, with codes 7 and 0, show -1.
  EXPECT_EQ(ShownConversion(list), -1);
  list.selected[1] = true;

  // Rows 1, 3 and 4 are selected now, so each of them gets "1".
  SetSelectedConversion(list, 1);
  std::string converts;
  for (const LayoutRow& r : list.rows) converts += r.convert;
  EXPECT_EQ(converts, "01011");
  SetSelectedConversion(list, -1);
  // -1 and 2 leave every code as it was.
  SetSelectedConversion(list, 2);
  converts.clear();
  for (const LayoutRow& r : list.rows) converts += r.convert;
  EXPECT_EQ(converts, "01011");
  EXPECT_EQ(ShownConversion(FiveRows({})), -1);
}

TEST(LayoutConfirm, RowsBecomeOutputItems) {
  const std::vector<LayoutRow> rows = {Row("N", "001", "A", "0"), Row("O", "000", Sjis("連番"), "0"),
                                       Row("H1", "002", "X", "1"), Row("N", "017", "Q", "12")};
  // Numbers and codes become ints: "017" gives 17 and "12" gives 12; OutputRowOf must write them
  // back as the same texts, "017" included.
  const auto items = OutputItemsOf(rows);
  ASSERT_EQ(items.size(), 4u);
  const struct {
    const char* kind;
    int pos;
    std::string name;
    int convert;
  } expected[] = {{"N", 1, "A", 0}, {"O", 0, Sjis("連番"), 0}, {"H1", 2, "X", 1}, {"N", 17, "Q", 12}};
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].m_szKind.str(), expected[i].kind);
    EXPECT_EQ(items[i].m_nItemPos, expected[i].pos);
    EXPECT_EQ(items[i].m_szItemName.str(), expected[i].name);
    EXPECT_EQ(items[i].m_nConvert, expected[i].convert);
    EXPECT_EQ(OutputRowOf(items[i]), rows[i]);
  }
}

TEST(LayoutConfirm, LongNameIsCutAtACharacterBoundary) {
  // 'a' then 70 double-byte characters: a character ends at byte 127.
  std::string name = "a";
  for (int i = 0; i < 70; ++i) name += Sjis("表");
  const auto item = OutputItemOf(Row("N", "001", name));
  // 'a' plus 63 two-byte characters is exactly 127 bytes, so the cut falls between characters.
  EXPECT_EQ(item.m_szItemName.size(), 127u);
  EXPECT_EQ(item.m_szItemName.str(), name.substr(0, 127));

  // With 'ab' in front, byte 127 is the first half of a character.
  const std::string even = std::string("ab").append(name, 1);
  // Bytes 2 to 125 hold 62 whole characters and byte 126 starts the next, so the cut drops that
  // half and keeps 126 bytes.
  EXPECT_EQ(OutputItemOf(Row("N", "001", even)).m_szItemName.str(), even.substr(0, 126));
}

}  // namespace
}  // namespace colvane
