// Members <-> controls: CP932 text, check boxes, radio groups, numbers.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <limits>

#include "dialogs/data_exchange.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "sample_dialog.h"
#include "scripted_ui.h"
#include "support/test_support.h"

namespace colvane::test {
namespace {

class DataExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override { dialog.Create(); }
  bool Checked(int id) { return QtOf(dialog).Button(id)->isChecked(); }

  ScriptedUi ui;
  SampleDialog dialog{ui};
};

TEST_F(DataExchangeTest, MembersGoIntoTheControlsAndComeBack) {
  dialog.m_strName = Sjis("表示～テスト");  // 0x815F/0x8160 territory and a trail byte 0x5C
  dialog.m_bFlag = 1;
  dialog.m_nNumber = -42;
  dialog.m_nFirstPair = 1;
  dialog.m_nSecondPair = -1;
  ASSERT_TRUE(dialog.UpdateData(false));
  EXPECT_EQ(QtOf(dialog).Edit(1010)->text(), QString::fromUtf8("表示～テスト"));
  EXPECT_TRUE(Checked(1011));
  EXPECT_EQ(QtOf(dialog).Edit(1012)->text(), QStringLiteral("-42"));
  EXPECT_FALSE(Checked(1013));
  EXPECT_TRUE(Checked(1014));
  EXPECT_FALSE(Checked(1015));
  EXPECT_FALSE(Checked(1016));

  dialog.m_strName.clear();
  dialog.m_bFlag = 0;
  dialog.m_nNumber = 0;
  dialog.m_nFirstPair = -1;
  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.m_strName, Sjis("表示～テスト"));
  EXPECT_EQ(dialog.m_bFlag, 1);
  EXPECT_EQ(dialog.m_nNumber, -42);
  EXPECT_EQ(dialog.m_nFirstPair, 1);
  EXPECT_EQ(dialog.m_nSecondPair, -1);
  EXPECT_TRUE(ui.messages.empty());
}

// A stored flag other than 0 or 1 (a job file from elsewhere) is shown as
// off, as the runner treats it, and is kept unless the user changes the box:
// it must neither turn into 1 (which would change later runs) nor be lost.
TEST_F(DataExchangeTest, AFlagIsTickedOnlyWhenOneAndKeptUnlessTheBoxIsChanged) {
  struct Case {
    int stored;
    bool ticked;
  };
  const Case cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}, {255, false}};
  auto* box = QtOf(dialog).Button(1011);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    dialog.m_bFlag = c.stored;
    ASSERT_TRUE(dialog.UpdateData(false));
    EXPECT_EQ(Checked(1011), c.ticked);
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.m_bFlag, c.stored) << "untouched";

    box->click();
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.m_bFlag, c.ticked ? 0 : 1) << "changed";
    box->click();
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.m_bFlag, c.ticked ? 1 : 0) << "changed back";
  }
}

TEST_F(DataExchangeTest, RadioMinusOneTurnsTheWholeGroupOff) {
  dialog.m_nFirstPair = 0;
  dialog.m_nSecondPair = 1;
  dialog.UpdateData(false);
  EXPECT_TRUE(Checked(1013));
  EXPECT_TRUE(Checked(1016));
  dialog.m_nFirstPair = -1;
  dialog.UpdateData(false);
  EXPECT_FALSE(Checked(1013));
  EXPECT_FALSE(Checked(1014));
  EXPECT_TRUE(Checked(1016));  // the other group is untouched
  dialog.UpdateData(true);
  EXPECT_EQ(dialog.m_nFirstPair, -1);
  EXPECT_EQ(dialog.m_nSecondPair, 1);
  // The group is exclusive again afterwards.
  qobject_cast<QRadioButton*>(QtOf(dialog).Control(1013))->click();
  qobject_cast<QRadioButton*>(QtOf(dialog).Control(1014))->click();
  EXPECT_FALSE(Checked(1013));
}

TEST_F(DataExchangeTest, TextWithoutACp932FormIsRefusedAndNothingTypedIsLost) {
  dialog.m_strName = "keep";
  dialog.m_nNumber = 5;
  dialog.UpdateData(false);
  const QString typed = QString::fromUtf8("月次\xF0\x9F\x98\x80集計");
  QtOf(dialog).Edit(1010)->setText(typed);
  QtOf(dialog).Edit(1012)->setText(QStringLiteral("9"));
  QtOf(dialog).Button(1011)->click();
  EXPECT_FALSE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.m_strName, "keep");
  EXPECT_EQ(dialog.m_nNumber, 5);  // reading stopped at the refused box
  EXPECT_EQ(dialog.m_bFlag, 0);
  ASSERT_EQ(ui.messages.size(), 1u);
  // The character is named by its place and code: it has no CP932 form to
  // be shown with.
  EXPECT_EQ(ui.messages[0].text,
            Sjis("入力された文字列に Shift-JIS で表せない文字が含まれています。\r\n3文字目: U+1F600"));
  EXPECT_EQ(ui.messages[0].caption, Sjis("警告"));
  EXPECT_EQ(ui.messages[0].buttons, MsgButtons::kOk);
  EXPECT_EQ(QtOf(dialog).focusWidget(), QtOf(dialog).Control(1010));
  EXPECT_EQ(QtOf(dialog).Edit(1010)->selectedText(), QString::fromUtf8("\xF0\x9F\x98\x80"));

  // A handler ends by writing the members back: what the reading did not
  // take stays as the user left it, the refused text included.
  dialog.UpdateData(false);
  EXPECT_EQ(QtOf(dialog).Edit(1010)->text(), typed);
  EXPECT_EQ(QtOf(dialog).Edit(1012)->text(), QStringLiteral("9"));
  EXPECT_TRUE(Checked(1011));

  // Corrected, everything is read.
  QtOf(dialog).Edit(1010)->setText(QString::fromUtf8("月次集計"));
  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.m_strName, Sjis("月次集計"));
  EXPECT_EQ(dialog.m_nNumber, 9);
  EXPECT_EQ(dialog.m_bFlag, 1);
}

TEST_F(DataExchangeTest, AMemberChangedAfterARefusalIsShown) {
  dialog.m_strName = "old";
  QtOf(dialog).Edit(1010)->setText(QString::fromUtf8("\xF0\x9F\x98\x80"));
  QtOf(dialog).Edit(1012)->setText(QStringLiteral("9"));
  EXPECT_FALSE(dialog.UpdateData(true));
  // A handler that sets the members (a path chosen in the file chooser)
  // shows them.
  dialog.m_strName = "new";
  dialog.m_nNumber = 3;
  dialog.UpdateData(false);
  EXPECT_EQ(QtOf(dialog).Edit(1010)->text(), QStringLiteral("new"));
  EXPECT_EQ(QtOf(dialog).Edit(1012)->text(), QStringLiteral("3"));
  // Only the exchange right after the refusal keeps the boxes.
  dialog.m_strName = "old";
  dialog.UpdateData(false);
  EXPECT_EQ(QtOf(dialog).Edit(1010)->text(), QStringLiteral("old"));
}

// Input methods outside Windows type 〜 (U+301C) where Windows has ～: the
// box takes it as the one CP932 code of the character the user means.
TEST_F(DataExchangeTest, TypedLookAlikesAreTakenAsTheirCp932Codes) {
  QtOf(dialog).Edit(1010)->setText(QString::fromUtf8("月次〜集計−"));
  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.m_strName, "\x8C\x8E\x8E\x9F\x81\x60\x8F\x57\x8C\x76\x81\x7C");
  EXPECT_TRUE(ui.messages.empty());
  // Shown back as the CP932 text reads.
  dialog.UpdateData(false);
  EXPECT_EQ(QtOf(dialog).Edit(1010)->text(), QString::fromUtf8("月次～集計－"));
}

TEST(ParseLeadingInt, TakesTheLeadingNumberOfTheBox) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  } const cases[] = {
      {"3", true, 3},
      {"3a", true, 3},
      {"  -12xyz", true, -12},
      {"+7", true, 7},
      {"0", true, 0},
      {"99999999999", true, std::numeric_limits<int>::max()},
      {"-99999999999", true, std::numeric_limits<int>::min()},
      {"", false, 0},
      {"abc", false, 0},
      {"-", false, 0},
      {" + 1", false, 0},
  };
  for (const Case& c : cases) {
    int value = 123;
    EXPECT_EQ(ParseLeadingInt(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : 123) << c.text;
  }
}

TEST_F(DataExchangeTest, ANumberBoxWithoutANumberPromptsAndKeepsThePreviousValue) {
  dialog.m_nNumber = 8;
  QtOf(dialog).Edit(1012)->setText(QStringLiteral("abc"));
  EXPECT_FALSE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.m_nNumber, 8);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, Sjis("整数を入力してください。"));
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::kWarning);
  // The next exchange into the controls writes the previous number back.
  dialog.UpdateData(false);
  EXPECT_EQ(QtOf(dialog).Edit(1012)->text(), QStringLiteral("8"));
}

}  // namespace
}  // namespace colvane::test
