// The report view: rows as texts, selection in row order, the look every
// list shares, and the order of its notifications.
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/qt/list_view.h"
#include "dialogs/qt/qt_text.h"
#include "support/test_support.h"
#include "widget_test_util.h"

namespace colvane::test {
namespace {

class ListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list.resize(300, 200);
    list.InsertColumn(0, "名前", 120);
    list.InsertColumn(1, "値", 60);
    for (const char* name : {"甲", "乙", "丙"}) list.InsertItem(list.GetItemCount(), Sjis(name));
  }

  ListView list{nullptr, true};
};

TEST_F(ListViewTest, LooksLikeAReportWithGridFullRowSelectAndMovableColumns) {
  EXPECT_TRUE(list.showGrid());
  EXPECT_EQ(list.selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(list.selectionMode(), QAbstractItemView::ExtendedSelection);
  EXPECT_TRUE(list.horizontalHeader()->sectionsMovable());
  EXPECT_FALSE(list.verticalHeader()->isVisible());
  EXPECT_EQ(list.editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(list.columnWidth(0), 120);
  EXPECT_EQ(list.horizontalHeaderItem(1)->text(), QString::fromUtf8("値"));
  EXPECT_EQ(ListView(nullptr, false).selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(ListViewTest, RowTextsAreKeptAsTheirExactBytes) {
  const std::string unmapped("\x85\x40", 2);  // a CP932 gap: shown as U+FFFD
  list.SetItemText(1, 1, unmapped);
  list.InsertItem(1, Sjis("新"));
  EXPECT_EQ(list.GetItemCount(), 4);
  EXPECT_EQ(list.GetItemText(0, 0), Sjis("甲"));
  EXPECT_EQ(list.GetItemText(1, 0), Sjis("新"));
  EXPECT_EQ(list.GetItemText(2, 0), Sjis("乙"));
  EXPECT_EQ(list.GetItemText(2, 1), unmapped);
  EXPECT_EQ(list.GetItemText(3, 1), "");  // never set
  EXPECT_EQ(list.GetItemText(9, 0), "");
  list.DeleteAllItems();
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(list.columnCount(), 2);
}

TEST_F(ListViewTest, SelectedRowsComeInAscendingOrder) {
  list.SelectRow(2);
  list.SelectRow(0);
  EXPECT_EQ(list.SelectedRows(), (std::vector<int>{0, 2}));
  EXPECT_EQ(list.GetNextSelected(-1), 0);
  EXPECT_EQ(list.GetNextSelected(0), 2);
  EXPECT_EQ(list.GetNextSelected(2), -1);
  EXPECT_TRUE(list.IsSelected(2));
  EXPECT_FALSE(list.IsSelected(1));
  EXPECT_EQ(list.currentRow(), 0);
  list.ClearSelection();
  EXPECT_TRUE(list.SelectedRows().empty());

  ListView single(nullptr, false);
  single.InsertColumn(0, "x", 10);
  single.InsertItem(0, "a");
  single.InsertItem(1, "b");
  single.SelectRow(0);
  single.SelectRow(1);
  EXPECT_EQ(single.SelectedRows(), (std::vector<int>{1}));
}

TEST_F(ListViewTest, KeyDownIsReportedBeforeTheKeyMovesTheSelection) {
  ShowActive(list);
  list.setFocus();
  list.SelectRow(0);
  std::vector<int> selection_at_key;
  QObject::connect(&list, &ListView::KeyDown, [&](int) {
    selection_at_key = list.SelectedRows();
  });
  QTest::keyClick(&list, Qt::Key_Down);
  EXPECT_EQ(selection_at_key, (std::vector<int>{0}));
  EXPECT_EQ(list.SelectedRows(), (std::vector<int>{1}));
  // Enter and Esc belong to the dialog: no key-down, and passed on.
  QSignalSpy keys(&list, &ListView::KeyDown);
  QTest::keyClick(&list, Qt::Key_Return);
  QTest::keyClick(&list, Qt::Key_Escape);
  EXPECT_EQ(keys.count(), 0);
  list.hide();
}

TEST_F(ListViewTest, ClickReportsAfterTheSelectionFollowedTheMouse) {
  ShowActive(list);
  std::vector<std::vector<int>> at_click;
  QObject::connect(&list, &ListView::Clicked, [&] { at_click.push_back(list.SelectedRows()); });
  const QPoint row1 = list.visualRect(list.model()->index(1, 0)).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row1);
  const QPoint below(10, list.viewport()->height() - 5);  // empty area under the rows
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, below);
  ASSERT_EQ(at_click.size(), 2u);
  EXPECT_EQ(at_click[0], (std::vector<int>{1}));
  EXPECT_TRUE(at_click[1].empty());
  list.hide();
}

// Tabbing into a list, a screen reader hears its current row (told to
// accessibility as the object with the focus, once the list's own focus
// event is out), not only the list's name and size.
TEST(ListViewFocusTest, TheCurrentRowIsAnnouncedWhenTheListGainsTheFocus) {
  const struct {
    const char* what;
    int current;  // -1: no row touched
    QList<int> announced;
  } cases[] = {
      {"the current row", 1, {1}},
      {"the current row, none selected", 2, {2}},
      {"a list no row of which is current: nothing but the list", -1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(&window);
    auto* list = new ListView(&window, true);
    layout->addWidget(edit);
    layout->addWidget(list);
    list->InsertColumn(0, "名前", 120);
    for (const char* name : {"甲", "乙", "丙"}) list->InsertItem(list->GetItemCount(), Sjis(name));
    if (c.current >= 0) list->SetRowStates({c.current == 1, false, false}, c.current);
    ShowActive(window);
    edit->setFocus(Qt::TabFocusReason);
    QSignalSpy announced(list, &ListView::CurrentRowAnnounced);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(announced.isEmpty()) << "not before the list's own focus event";
    QApplication::processEvents();
    EXPECT_TRUE(list->hasFocus());
    QList<int> rows;
    for (const QList<QVariant>& signal : announced) rows << signal.at(0).toInt();
    EXPECT_EQ(rows, c.announced);
    if (c.current >= 0) {
      // The object with the focus, as a screen reader asks for it: the row's cell.
      QAccessibleInterface* focus = QAccessible::queryAccessibleInterface(list)->focusChild();
      ASSERT_NE(focus, nullptr);
      EXPECT_EQ(focus->text(QAccessible::Name), ToQString(list->GetItemText(c.current, 0)));
    }
  }
}

}  // namespace
}  // namespace colvane::test
