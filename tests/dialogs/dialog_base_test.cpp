// The machinery: templates become widgets in pixels, ids name controls,
// Enter moves the focus, Esc / close box / button 2 cancel, 1001 confirms.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "dialogs/qt/dialog_units.h"
#include "dialogs/qt/list_view.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "dialogs/qt/tab_control.h"
#include "sample_dialog.h"
#include "scripted_ui.h"
#include "support/test_support.h"
#include "widget_test_util.h"

namespace colvane::test {
namespace {

TEST(DialogUnits, MapEachEdgeWithRoundingToNearest) {
  // Fixed units keep the expected pixels independent of the fonts installed on the machine.
  const BaseUnits units{7, 15};
  struct Case {
    int x, y, w, h;
    QRect expected;
  } const cases[] = {
      {0, 0, 4, 8, QRect(0, 0, 7, 15)},
      {6, 6, 306, 162, QRect(11, 11, 546 - 11, 315 - 11)},  // 10.5 -> 11, 11.25 -> 11
      {2, 1, 2, 1, QRect(4, 2, 7 - 4, 4 - 2)},              // 3.5 -> 4, 1.875 -> 2
      {320, 208, 0, 0, QRect(560, 390, 0, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DluToPixels(units, c.x, c.y, c.w, c.h), c.expected) << c.x << "," << c.y;
  }
}

// The horizontal unit is half the average width of the 52 letters, rounded: an advance of 364
// gives 364/26 = 14 and then (14 + 1)/2 = 7. The vertical unit is the full line height.
TEST(DialogUnits, BaseUnitsComeFromTheFont) {
  const QFont font = DialogFont();
  const BaseUnits units = BaseUnitsOf(font);
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  EXPECT_EQ(units.cx, (letters / 26 + 1) / 2);
  EXPECT_EQ(units.cy, metrics.height());
  EXPECT_EQ(font.pointSize(), 11);
  // A larger font gives a larger dialog.
  QFont bigger = font;
  // Doubling the point size must raise both units, so the whole dialog grows with its font.
  bigger.setPointSize(22);
  EXPECT_GT(BaseUnitsOf(bigger).cx, units.cx);
  EXPECT_GT(BaseUnitsOf(bigger).cy, units.cy);
}

// The fixture builds the dialog on the scripted UI without creating its widgets; tests that
// inspect widgets before a modal run call Create themselves.
class DialogBaseTest : public ::testing::Test {
 protected:
  ScriptedUi ui;
  SampleDialog dialog{ui};
};

TEST_F(DialogBaseTest, ControlsArePlacedInPixelsAndNamedByTheirIds) {
  dialog.Create();
  const BaseUnits& units = QtOf(dialog).Units();
  // The window size comes from the template's 240 × 200 units through the same mapping as the
  // controls.
  EXPECT_EQ(QtOf(dialog).size(), QSize(DluToPixelsX(units, 240), DluToPixelsY(units, 200)));
  EXPECT_EQ(QtOf(dialog).windowTitle(), QString::fromUtf8("見本"));
  for (const ControlSpec& spec : kSampleControls) {
    // The static id and etched lines are not looked up by name; every other template control must
    // be found by its id.
    if (spec.id == kIdStatic || spec.kind == CtlKind::kEtchedLine) continue;
    // The object name is the id in decimal, so findChild and Control must return the same widget.
    QWidget* by_name = QtOf(dialog).findChild<QWidget*>(QString::number(spec.id));
    ASSERT_NE(by_name, nullptr) << spec.id;
    EXPECT_EQ(by_name, QtOf(dialog).Control(spec.id));
    EXPECT_EQ(by_name->geometry(), DluToPixels(units, spec.x, spec.y, spec.w, spec.h)) << spec.id;
  }
  EXPECT_NE(QtOf(dialog).Edit(1010), nullptr);
  EXPECT_NE(qobject_cast<QCheckBox*>(QtOf(dialog).Control(1011)), nullptr);
  EXPECT_NE(QtOf(dialog).List(1017), nullptr);
  EXPECT_NE(QtOf(dialog).Tab(1019), nullptr);
  EXPECT_NE(QtOf(dialog).Progress(1020), nullptr);
  EXPECT_NE(qobject_cast<QPushButton*>(QtOf(dialog).Control(kIdConfirm)), nullptr);
  // An unknown id gives null, and a typed accessor gives null when the id names a control of
  // another kind.
  EXPECT_EQ(QtOf(dialog).Control(4242), nullptr);
  EXPECT_EQ(QtOf(dialog).List(1010), nullptr);  // an edit is no list
  EXPECT_EQ(QtOf(dialog).Button(kIdCancel)->text(), QString::fromUtf8("キャンセル"));
  // No push button takes Enter for itself.
  for (QPushButton* button : QtOf(dialog).findChildren<QPushButton*>()) {
    EXPECT_FALSE(button->autoDefault());
    EXPECT_FALSE(button->isDefault());
  }
  // The read-only box without tab stop is skipped by Tab and Enter.
  EXPECT_FALSE(QtOf(dialog).Edit(1018)->focusPolicy() & Qt::TabFocus);
  EXPECT_TRUE(QtOf(dialog).Edit(1018)->isReadOnly());
}

TEST_F(DialogBaseTest, RadioButtonsAreExclusiveWithinTheirTemplateGroupOnly) {
  dialog.Create();
  ShowActive(dialog);
  // Each template group holds exactly two buttons; exclusivity must not spread across groups.
  ASSERT_EQ(QtOf(dialog).RadioGroup(1013).size(), 2u);
  ASSERT_EQ(QtOf(dialog).RadioGroup(1015).size(), 2u);
  auto* b = qobject_cast<QRadioButton*>(QtOf(dialog).Control(1014));
  auto* c = qobject_cast<QRadioButton*>(QtOf(dialog).Control(1015));
  // On the indicator: Qt takes clicks on the button's indicator and text.
  QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
  // Clicking 1015 in the second group and then 1014 in the first leaves both checked, and only
  // 1013 is unchecked by the second click.
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  EXPECT_TRUE(b->isChecked());
  EXPECT_TRUE(c->isChecked());
  EXPECT_FALSE(qobject_cast<QRadioButton*>(QtOf(dialog).Control(1013))->isChecked());
  QtOf(dialog).hide();
}

TEST_F(DialogBaseTest, EnterMovesTheFocusToTheNextControlOutsideButtons) {
  dialog.Create();
  ShowActive(dialog);
  // From the name box, Enter walks the tab order: check box, number box.
  QtOf(dialog).Edit(1010)->setFocus();
  QTest::keyClick(QtOf(dialog).Edit(1010), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), QtOf(dialog).Control(1011));
  // Keypad Enter carries KeypadModifier and must behave like Return.
  QTest::keyClick(QtOf(dialog).Control(1011), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(QApplication::focusWidget(), QtOf(dialog).Control(1012));
  EXPECT_TRUE(QtOf(dialog).isVisible());
  QtOf(dialog).hide();
}

TEST_F(DialogBaseTest, EnterPressesAFocusedPushButton) {
  // The focused push button is the default button while it has the focus:
  // 設定 confirms, キャンセル cancels.
  dialog.Create();
  ShowActive(dialog);
  QtOf(dialog).Control(kIdConfirm)->setFocus();
  QTest::keyClick(QtOf(dialog).Control(kIdConfirm), Qt::Key_Return);
  // Enter on the focused confirm button runs the confirm handler once and accepts the dialog.
  EXPECT_EQ(dialog.confirm_clicks, 1);
  EXPECT_FALSE(QtOf(dialog).isVisible());
  EXPECT_EQ(QtOf(dialog).result(), QDialog::Accepted);
  // The same dialog object is created again after it has closed, so the cancel case starts from a
  // visible window.
  dialog.Create();
  ShowActive(dialog);
  QtOf(dialog).Control(kIdCancel)->setFocus();
  QTest::keyClick(QtOf(dialog).Control(kIdCancel), Qt::Key_Return);
  // The count stays at 1: cancelling never runs the confirm handler.
  EXPECT_EQ(dialog.confirm_clicks, 1);
  EXPECT_FALSE(QtOf(dialog).isVisible());
  EXPECT_EQ(QtOf(dialog).result(), QDialog::Rejected);
}

TEST_F(DialogBaseTest, EscCloseBoxAndButtonTwoCancel) {
  // Each way of leaving runs in its own modal session and must end with button 2's result.
  const std::function<void()> ways[] = {
      [this] { QTest::keyClick(QtOf(dialog).Edit(1010), Qt::Key_Escape); },
      [this] { QtOf(dialog).close(); },
      [this] { QTest::mouseClick(QtOf(dialog).Button(kIdCancel), Qt::LeftButton); },
  };
  for (const auto& way : ways) {
    EXPECT_EQ(RunModal(dialog, way), kIdCancel);
    EXPECT_FALSE(QtOf(dialog).isVisible());
  }
}

TEST_F(DialogBaseTest, ConfirmReadsTheControlsAndEndsWithOk) {
  const int result = RunModal(dialog, [this] {
    // Text typed through key events reaches the member as CP932 bytes after confirm reads the
    // controls.
    TypeText(QtOf(dialog).Edit(1010), QString::fromUtf8("業務Ａ"));
    QTest::mouseClick(QtOf(dialog).Button(kIdConfirm), Qt::LeftButton);
  });
  EXPECT_EQ(result, kIdOk);
  EXPECT_EQ(dialog.m_strName, Sjis("業務Ａ"));
}

TEST_F(DialogBaseTest, ConfirmStaysOpenWhenAControlIsRefused) {
  // The first confirm is refused by the number box, which keeps the dialog open with the focus on
  // it; the second confirm, after the fix, ends the run with OK.
  int result = RunModal(dialog, [this] {
    QtOf(dialog).Edit(1012)->setText(QStringLiteral("x1"));
    QTest::mouseClick(QtOf(dialog).Button(kIdConfirm), Qt::LeftButton);
    EXPECT_TRUE(QtOf(dialog).isVisible());
    EXPECT_EQ(QApplication::focusWidget(), QtOf(dialog).Control(1012));
    QtOf(dialog).Edit(1012)->setText(QStringLiteral("7"));
    QTest::mouseClick(QtOf(dialog).Button(kIdConfirm), Qt::LeftButton);
  });
  EXPECT_EQ(result, kIdOk);
  EXPECT_EQ(dialog.m_nNumber, 7);
  // Only the refused attempt produced a message.
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, Sjis("整数を入力してください。"));
}

TEST_F(DialogBaseTest, EveryModalRunStartsFromFreshControls) {
  RunModal(dialog, [this] {
    // The list contents, the column and the disabled check box from the first run must not be seen
    // by the second run.
    QtOf(dialog).List(1017)->InsertColumn(0, "列", 50);
    QtOf(dialog).List(1017)->InsertItem(0, "a");
    dialog.EnableControl(1011, false);
    QtOf(dialog).reject();
  });
  RunModal(dialog, [this] {
    EXPECT_EQ(QtOf(dialog).List(1017)->GetItemCount(), 0);
    EXPECT_EQ(QtOf(dialog).List(1017)->columnCount(), 0);
    EXPECT_TRUE(QtOf(dialog).Control(1011)->isEnabled());
    QtOf(dialog).reject();
  });
}

TEST_F(DialogBaseTest, FocusHandlersSeeTheControlLeftAndEntered) {
  std::vector<std::string> seen;
  // Handlers are registered before Create, and 1011 has none, so only the listed notifications are
  // recorded.
  dialog.On(1010, Notify::kSetFocus, [&] { seen.push_back("in 1010"); });
  dialog.On(1010, Notify::kKillFocus, [&] { seen.push_back("out 1010"); });
  dialog.On(1012, Notify::kKillFocus, [&] { seen.push_back("out 1012"); });
  dialog.Create();
  ShowActive(dialog);
  QtOf(dialog).Control(1011)->setFocus();
  // The events from showing the dialog and focusing 1011 are dropped, leaving only the three moves
  // that follow.
  seen.clear();
  QtOf(dialog).Edit(1010)->setFocus();
  QtOf(dialog).Edit(1012)->setFocus();
  QtOf(dialog).Control(kIdConfirm)->setFocus();
  // Entering 1012 has no handler, so its entry is absent from the list.
  EXPECT_EQ(seen, (std::vector<std::string>{"in 1010", "out 1010", "out 1012"}));
  QtOf(dialog).hide();
}

TEST_F(DialogBaseTest, TabSelChangeFiresOnlyForTheUsersChoice) {
  int changes = 0;
  dialog.On(1019, Notify::kSelChange, [&] { ++changes; });
  dialog.Create();
  TabControl* tab = QtOf(dialog).Tab(1019);
  tab->InsertItem(0, "01");
  tab->InsertItem(1, "02");
  // Selecting by code changes the current tab without a notification.
  tab->SetCurSel(1);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(tab->GetCurSel(), 1);
  // A mouse click on the first tab is the user's choice and fires exactly one selection change.
  QTest::mouseClick(tab->tabBar(), Qt::LeftButton, {}, tab->tabBar()->tabRect(0).center());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(tab->GetCurSel(), 0);
  tab->DeleteAllItems();
  // Emptying the tab control leaves no selection, shown as −1, and fires nothing.
  EXPECT_EQ(tab->GetCurSel(), -1);
  EXPECT_EQ(changes, 1);
}

TEST_F(DialogBaseTest, PictureShowsOurArtwork) {
  dialog.Create();
  bool found = false;
  // Only labels holding a pixmap are checked; text labels are skipped.
  for (QLabel* label : QtOf(dialog).findChildren<QLabel*>()) {
    if (label->pixmap().isNull()) continue;
    const QImage image = label->pixmap().toImage();
    // The artwork is drawn at the label's own pixel size, not scaled from a fixed image.
    EXPECT_EQ(image.size(), label->size());
    // Red in the middle of the shaft, transparent in the corner.
    const QColor middle = image.pixelColor(image.width() / 2, image.height() / 3);
    EXPECT_GT(middle.red(), 150);
    EXPECT_LT(middle.green(), 60);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    found = true;
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace colvane::test
