// The additional-file dialog driven as a user would: the key names beside
// the positions, "参照", the number prompt, validation, OK and cancel.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "dialogs/dlg_settei_huka_file.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "dialogs/qt/qt_text.h"
#include "scripted_ui.h"
#include "support/test_support.h"
#include "widget_test_util.h"

namespace colvane::test {
namespace {

constexpr int kPath = 1034, kTitle = 1035, kBasePos = 1036, kHukaPos = 1037;
constexpr int kBaseName = 1039, kHukaName = 1040, kBrowse = 1041;

QString Shown(const CDlgSetteiHukaFile& d, int id) { return QtOf(d).Edit(id)->text(); }
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

class HukaFileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("items.csv", Sjis("品番,品名,単価\r\nA1,りんご,100\r\n"));
    items = dir.File("items.csv");
  }
  // Leaves `id` with a Tab, so its focus-loss handler runs as for a user.
  void TabOutOf(CDlgSetteiHukaFile& d, int id) {
    QtOf(d).Edit(id)->setFocus();
    QTest::keyClick(QtOf(d).Edit(id), Qt::Key_Tab);
  }
  void Click(CDlgSetteiHukaFile& d, int id) { QTest::mouseClick(QtOf(d).Button(id), Qt::LeftButton); }
  // Puts the focus on the title check box, whose focus loss reads nothing,
  // so that a press of "OK" afterwards shows only the confirmation's own
  // reading of the boxes.
  void FocusCheckBox(CDlgSetteiHukaFile& d) { QtOf(d).Button(kTitle)->setFocus(); }
  std::size_t Count(const std::string& text) const {
    std::size_t n = 0;
    for (const auto& m : ui.messages) n += m.text == text;
    return n;
  }

  TempDir dir;
  std::string items;
  ScriptedUi ui;
  CHukaFileData element;  // fresh: no path, title row, both positions 1
};

TEST_F(HukaFileDialogTest, NewFileShowsTheBaseKeyNameAtOnceAndTheFileItsOnceChosen) {
  CDlgSetteiHukaFile d(&element, Sjis("コード,名称,数量"), ui);
  ui.chosen_files.push_back(items);
  const int result = RunModal(d, [&] {
    EXPECT_EQ(QtOf(d).windowTitle(), U("付加ファイルの設定"));
    EXPECT_EQ(Shown(d, kPath), "");
    EXPECT_TRUE(QtOf(d).Button(kTitle)->isChecked());
    EXPECT_EQ(Shown(d, kBasePos), "1");
    EXPECT_EQ(Shown(d, kHukaPos), "1");
    EXPECT_EQ(Shown(d, kBaseName), U("コード"));
    EXPECT_EQ(Shown(d, kHukaName), "");
    EXPECT_TRUE(QtOf(d).Edit(kBaseName)->isReadOnly());

    Click(d, kBrowse);
    EXPECT_EQ(Shown(d, kPath), ToQString(items));
    EXPECT_EQ(Shown(d, kHukaName), U("品番"));

    // Every focus loss reads the additional file again.
    QtOf(d).Edit(kHukaPos)->setText("2");
    TabOutOf(d, kHukaPos);
    EXPECT_EQ(Shown(d, kHukaName), U("品名"));
    dir.Write("items.csv", Sjis("型番,商品名\r\n"));
    TabOutOf(d, kPath);
    EXPECT_EQ(Shown(d, kHukaName), U("商品名\r"));  // the last item keeps the line's CR
    QtOf(d).Edit(kBasePos)->setText("3");
    TabOutOf(d, kBasePos);
    EXPECT_EQ(Shown(d, kBaseName), U("数量"));
    Click(d, kIdConfirm);
  });
  ASSERT_EQ(result, kIdOk);
  EXPECT_EQ(element.m_szFileName.str(), items);
  EXPECT_EQ(element.m_bTitleRow, 1);
  EXPECT_EQ(element.m_nBaseKeyPos, 3);
  EXPECT_EQ(element.m_nHukaKeyPos, 2);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ui.wait_depth, 0);
}

TEST_F(HukaFileDialogTest, ChooserStartsFromTheBoxAndACancelledChoiceKeepsIt) {
  element.m_szFileName = Sjis("/データ/表/古い.csv");
  CDlgSetteiHukaFile d(&element, "", ui);
  RunModal(d, [&] {
    Click(d, kBrowse);  // nothing scripted: the chooser is cancelled
    EXPECT_EQ(Shown(d, kPath), U("/データ/表/古い.csv"));
    QtOf(d).reject();
  });
  ASSERT_EQ(ui.file_requests.size(), 1u);
  EXPECT_EQ(ui.file_requests[0].initial_dir, Sjis("/データ/表/"));
  EXPECT_EQ(ui.file_requests[0].initial_name, Sjis("古い.csv"));
}

// The key names are the item text rule as it stands: the first line comes
// without its LF, so a CR before it stays with the last item, and a quoted
// last item keeps its quotes then (they do not enclose the item's text).
TEST_F(HukaFileDialogTest, KeyNamesForPositionsAtAndBeyondTheEdges) {
  dir.Write("quoted.csv", Sjis("\"品番\",\"品名\",\"単価\"\r\nA1,りんご,100\r\n"));
  dir.Write("lf.csv", Sjis("品番,品名,\"単価\"\nA1\n"));
  struct Case {
    const char* file;
    const char* pos;
    const char* name;
  } const cases[] = {
      {"items.csv", "0", ""},           {"items.csv", "1", "品番"},       {"items.csv", "3", "単価\r"},
      {"items.csv", "9", "単価\r"},     {"items.csv", "2abc", "品名"},    {"items.csv", " 2", "品名"},
      {"quoted.csv", "1", "品番"},      {"quoted.csv", "3", "\"単価\"\r"}, {"lf.csv", "3", "単価"},
  };
  CDlgSetteiHukaFile d(&element, Sjis("a,\"b\"\r"), ui);
  RunModal(d, [&] {
    for (const Case& c : cases) {
      QtOf(d).Edit(kPath)->setText(ToQString(dir.File(c.file)));
      QtOf(d).Edit(kHukaPos)->setText(U(c.pos));
      TabOutOf(d, kHukaPos);
      EXPECT_EQ(Shown(d, kHukaName), U(c.name)) << c.file << " " << c.pos;
    }
    QtOf(d).Edit(kBasePos)->setText("2");
    TabOutOf(d, kBasePos);
    EXPECT_EQ(Shown(d, kBaseName), U("\"b\"\r"));
    QtOf(d).reject();
  });
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(HukaFileDialogTest, NumberBoxWithoutANumberPromptsAndGetsItsValueBack) {
  element.m_nBaseKeyPos = 2;
  CDlgSetteiHukaFile d(&element, Sjis("a,b"), ui);
  RunModal(d, [&] {
    QtOf(d).Edit(kBasePos)->setText("x");
    TabOutOf(d, kBasePos);
    EXPECT_EQ(Shown(d, kBasePos), "2");
    EXPECT_EQ(Count(Sjis("整数を入力してください。")), 1u);

    // On "OK" the prompt comes once and the dialog stays open, also when
    // the click takes the focus from the box that holds no number.
    QtOf(d).Edit(kPath)->setText("a.csv");
    QtOf(d).Edit(kHukaPos)->setFocus();
    QtOf(d).Edit(kHukaPos)->setText("abc");
    Click(d, kIdConfirm);
    EXPECT_TRUE(QtOf(d).isVisible());
    EXPECT_EQ(Count(Sjis("整数を入力してください。")), 2u);
    EXPECT_EQ(ui.messages.back().caption, "Colvane");
    EXPECT_EQ(QApplication::focusWidget(), QtOf(d).Edit(kHukaPos));

    // Esc from a box without a number closes without one more prompt.
    QtOf(d).Edit(kHukaPos)->setText("1");
    QtOf(d).Edit(kBasePos)->setFocus();
    QtOf(d).Edit(kBasePos)->setText("x");
    QTest::keyClick(QtOf(d).Edit(kBasePos), Qt::Key_Escape);
  });
  EXPECT_EQ(Count(Sjis("整数を入力してください。")), 2u);
  EXPECT_EQ(element, CHukaFileData{[] {
              CHukaFileData e;
              e.m_nBaseKeyPos = 2;
              return e;
            }()});
}

TEST_F(HukaFileDialogTest, InvalidInputIsRefusedAndTheDialogStaysOpen) {
  struct Case {
    const char* what;
    QString path, base, huka;
    std::string warning;
    int at_fault;  // the box with the focus afterwards, its text selected
  } const cases[] = {
      {"empty path", "", "1", "1", Sjis("入力データに誤りがあります"), kPath},
      {"negative base key", "a.csv", "-1", "1", Sjis("入力データに誤りがあります"), kBasePos},
      {"negative additional key", "a.csv", "1", "-1", Sjis("入力データに誤りがあります"), kHukaPos},
      {"path over 1023 bytes", QString(1024, 'p'), "1", "1",
       Sjis("付加ファイルのパスが長すぎます（1023バイトまで）"), kPath},
      {"no CP932 form", U("a\xF0\x9F\x98\x80.csv"), "1", "1",
       Sjis("入力された文字列に Shift-JIS で表せない文字が含まれています。\r\n2文字目: U+1F600"), kPath},
  };
  for (const Case& c : cases) {
    ui.messages.clear();
    CDlgSetteiHukaFile d(&element, "", ui);
    const int result = RunModal(d, [&] {
      FocusCheckBox(d);
      QtOf(d).Edit(kPath)->setText(c.path);
      QtOf(d).Edit(kBasePos)->setText(c.base);
      QtOf(d).Edit(kHukaPos)->setText(c.huka);
      Click(d, kIdConfirm);
      EXPECT_TRUE(QtOf(d).isVisible()) << c.what;
      EXPECT_EQ(QApplication::focusWidget(), QtOf(d).Edit(c.at_fault)) << c.what;
      if (!QtOf(d).Edit(c.at_fault)->text().isEmpty() && c.at_fault != kPath) {
        EXPECT_EQ(QtOf(d).Edit(c.at_fault)->selectedText(), QtOf(d).Edit(c.at_fault)->text()) << c.what;
      }
      QtOf(d).reject();
    });
    EXPECT_EQ(result, kIdCancel) << c.what;
    ASSERT_EQ(ui.messages.size(), 1u) << c.what;
    EXPECT_EQ(ui.messages[0].text, c.warning) << c.what;
    EXPECT_EQ(ui.messages[0].caption, Sjis("警告")) << c.what;
    EXPECT_EQ(element, CHukaFileData{}) << c.what;
  }
}

TEST_F(HukaFileDialogTest, ZeroPositionsAndA1023BytePathAreAccepted) {
  CDlgSetteiHukaFile d(&element, "", ui);
  const std::string path(1023, 'p');
  const int result = RunModal(d, [&] {
    QtOf(d).Edit(kPath)->setText(QString::fromStdString(path));
    QtOf(d).Edit(kBasePos)->setText("0");
    QtOf(d).Edit(kHukaPos)->setText("0");
    QTest::mouseClick(QtOf(d).Button(kTitle), Qt::LeftButton);
    Click(d, kIdConfirm);
  });
  ASSERT_EQ(result, kIdOk);
  EXPECT_EQ(element.m_szFileName.str(), path);
  EXPECT_EQ(element.m_bTitleRow, 0);
  EXPECT_EQ(element.m_nBaseKeyPos, 0);
  EXPECT_EQ(element.m_nHukaKeyPos, 0);
}

TEST_F(HukaFileDialogTest, AFirstLineThatIsNotCp932IsShownAndNeverBlocksTheBoxes) {
  dir.Write("utf8.csv", "\xE5\x93\x81\xE7\x95\xAA,x\r\n");  // UTF-8 bytes
  element.m_szFileName = dir.File("utf8.csv");
  CDlgSetteiHukaFile d(&element, "\xFF\xFE,b", ui);
  const int result = RunModal(d, [&] {
    EXPECT_FALSE(Shown(d, kBaseName).isEmpty());
    EXPECT_FALSE(Shown(d, kHukaName).isEmpty());
    QtOf(d).Edit(kHukaPos)->setText("2");
    TabOutOf(d, kHukaPos);
    EXPECT_EQ(Shown(d, kHukaName), "x\r");
    Click(d, kIdConfirm);
  });
  EXPECT_EQ(result, kIdOk);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(element.m_nHukaKeyPos, 2);
}

// A stored title flag other than 0 or 1 shows as off and is kept when the
// box is left alone; changed, the box stores its 1 or 0.
TEST_F(HukaFileDialogTest, ATitleFlagOtherThanZeroOrOneShowsAsOffAndIsKeptUntouched) {
  element.m_szFileName = items;
  for (const bool press : {false, true}) {
    SCOPED_TRACE(press);
    element.m_bTitleRow = 2;
    CDlgSetteiHukaFile d(&element, "", ui);
    const int result = RunModal(d, [&] {
      EXPECT_FALSE(QtOf(d).Button(kTitle)->isChecked());
      if (press) Click(d, kTitle);
      Click(d, kIdConfirm);
    });
    ASSERT_EQ(result, kIdOk);
    EXPECT_EQ(element.m_bTitleRow, press ? 1 : 2);
  }
}

TEST_F(HukaFileDialogTest, CancelLeavesTheElementAsItWas) {
  element.m_szFileName = "keep.csv";
  element.m_nHukaKeyPos = 4;
  const CHukaFileData before = element;
  CDlgSetteiHukaFile d(&element, "", ui);
  const std::function<void()> ways[] = {
      [&] { QTest::keyClick(QtOf(d).Edit(kPath), Qt::Key_Escape); },
      [&] { Click(d, kIdCancel); },
  };
  for (const auto& way : ways) {
    const int result = RunModal(d, [&] {
      QtOf(d).Edit(kPath)->setText("other.csv");
      QtOf(d).Edit(kHukaPos)->setText("7");
      way();
    });
    EXPECT_EQ(result, kIdCancel);
    EXPECT_EQ(element, before);
  }
}

}  // namespace
}  // namespace colvane::test
