// The job detail dialog's additional-file commands and the layout and sort
// dialogs opened from it, each nested dialog driven as a user would.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "dialogs/dlg_settei_huka_file.h"
#include "dialogs/dlg_settei_layout.h"
#include "dialogs/dlg_settei_sort.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "dialogs/qt/qt_text.h"
#include "dialogs/qt/tab_control.h"
#include "shousai_fixture.h"
#include "when_open.h"

namespace colvane::test {
namespace {

constexpr int kHukaPath = 1034, kHukaBaseKey = 1036, kHukaKey = 1037, kHukaBaseName = 1039;

TEST_F(ShousaiTest, NewAdditionalFileUpToFive) {
  GiveExistingJob(4);
  D& d = Make();
  RunModal(d, [&] {
    ui.chosen_files.push_back(dir.File("h5.csv"));
    WhenOpen<CDlgSetteiHukaFile>(&d, [&](CDlgSetteiHukaFile& h) {
      EXPECT_EQ(QtOf(h).Edit(kHukaPath)->text(), "");
      EXPECT_TRUE(QtOf(h).Button(1035)->isChecked());
      // The base file's first line, cut before its CR.
      EXPECT_EQ(h.m_strBaseFirstLine, Sjis("コード,品名,数量"));
      EXPECT_EQ(QtOf(h).Edit(kHukaBaseName)->text(), QString::fromUtf8("コード"));
      Press(h, 1041);
      QtOf(h).Edit(kHukaKey)->setText("2");
      Press(h, kIdConfirm);
    });
    Press(d, D::kIdHukaNew);
    ASSERT_EQ(Rows().GetItemCount(), 5);
    EXPECT_EQ(Cell(4, 0), dir.File("h5.csv"));
    EXPECT_EQ(Cell(4, 1), "TRUE");
    EXPECT_EQ(Cell(4, 2), "1");
    EXPECT_EQ(Cell(4, 3), "2");

    // A sixth is refused before any dialog opens.
    Press(d, D::kIdHukaNew);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{Sjis("付加ファイルは５個を超えることができません")});
    EXPECT_EQ(ui.messages[0].caption, Sjis("警告"));
    EXPECT_EQ(Rows().GetItemCount(), 5);

    // Deleting one makes room again; a cancelled new file adds nothing.
    ClickRow(&Rows(), 0);
    ui.answers.push_back(MsgResult::kYes);
    Press(d, D::kIdHukaDelete);
    EXPECT_EQ(Rows().GetItemCount(), 4);
    WhenOpen<CDlgSetteiHukaFile>(&d, [](CDlgSetteiHukaFile& h) { Press(h, kIdCancel); });
    Press(d, D::kIdHukaNew);
    EXPECT_EQ(Rows().GetItemCount(), 4);
    QtOf(d).reject();
  });
  EXPECT_EQ(huka.size(), 4u);  // the working list changes at once
  EXPECT_EQ(huka[3], Huka("h5.csv", 1, 1, 2));
}

TEST_F(ShousaiTest, AdditionalFileCommandsNeedABaseFileText) {
  GiveExistingJob(2);
  record.m_szInputFile.clear();
  D& d = Make();
  RunModal(d, [&] {
    ClickRow(&Rows(), 0);
    // No dialog and no question opens: the commands end at once.
    Press(d, D::kIdHukaNew);
    Press(d, D::kIdHukaChange);
    Press(d, D::kIdHukaDelete);
    EXPECT_EQ(Rows().GetItemCount(), 2);
    QtOf(d).reject();
  });
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ShousaiTest, ChangeVisitsSelectedRowsUntilOneIsConfirmed) {
  GiveExistingJob(3);
  D& d = Make();
  std::vector<std::string> shown;
  RunModal(d, [&] {
    ClickRow(&Rows(), 0);
    ClickRow(&Rows(), 1, Qt::ControlModifier);
    ClickRow(&Rows(), 2, Qt::ControlModifier);
    // First selected row: cancelled. Second: key changed and confirmed.
    WhenOpen<CDlgSetteiHukaFile>(&d, [&](CDlgSetteiHukaFile& h) {
      shown.push_back(*FromQString(QtOf(h).Edit(kHukaPath)->text()));
      WhenOpen<CDlgSetteiHukaFile>(&d, [&](CDlgSetteiHukaFile& h2) {
        shown.push_back(*FromQString(QtOf(h2).Edit(kHukaPath)->text()));
        EXPECT_EQ(QtOf(h2).Edit(kHukaBaseKey)->text(), "2");
        QtOf(h2).Edit(kHukaBaseKey)->setText("9");
        Press(h2, kIdConfirm);
      });
      Press(h, kIdCancel);
    });
    Press(d, D::kIdHukaChange);
    EXPECT_EQ(Cell(1, 2), "9");
    EXPECT_TRUE(Rows().SelectedRows().empty());
    // Back in the list, on the file just changed (the window's focus: it
    // becomes active again once the closed dialog's window is gone).
    QWidget* focus = QtOf(d).focusWidget();
    EXPECT_TRUE(focus == &Rows() || Rows().isAncestorOf(focus));
    EXPECT_EQ(Rows().CurrentRow(), 1);
    QtOf(d).reject();
  });
  EXPECT_EQ(shown, (std::vector<std::string>{dir.File("h1.csv"), dir.File("h2.csv")}));
  EXPECT_EQ(huka[0], Huka("h1.csv", 1, 1, 2));
  EXPECT_EQ(huka[1], Huka("h2.csv", 0, 9, 3));
  EXPECT_EQ(huka[2], Huka("h3.csv", 1, 3, 4));
}

TEST_F(ShousaiTest, DeleteAsksForEachSelectedRowUntilYes) {
  GiveExistingJob(3);
  D& d = Make();
  RunModal(d, [&] {
    ClickRow(&Rows(), 0);
    ClickRow(&Rows(), 1, Qt::ControlModifier);
    ClickRow(&Rows(), 2, Qt::ControlModifier);
    ui.answers = {MsgResult::kNo, MsgResult::kYes};
    Press(d, D::kIdHukaDelete);
    // On the file that took the deleted one's place, not on the disabled 削除.
    EXPECT_TRUE(Rows().isAncestorOf(QApplication::focusWidget()) || Rows().hasFocus());
    EXPECT_EQ(Rows().CurrentRow(), 1);
    EXPECT_FALSE(Enabled(D::kIdHukaDelete));
    QtOf(d).reject();
  });
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, dir.File("h1.csv") + "\r\n" + Sjis("本当に削除してよろしいか？"));
  EXPECT_EQ(ui.messages[1].text, dir.File("h2.csv") + "\r\n" + Sjis("本当に削除してよろしいか？"));
  EXPECT_EQ(ui.messages[1].caption, Sjis("確認"));
  EXPECT_EQ(ui.messages[1].buttons, MsgButtons::kYesNo);
  EXPECT_EQ(ui.messages[1].icon, MsgIcon::kQuestion);
  ASSERT_EQ(huka.size(), 2u);
  EXPECT_EQ(huka[0].m_szFileName.str(), dir.File("h1.csv"));
  EXPECT_EQ(huka[1].m_szFileName.str(), dir.File("h3.csv"));
}

TEST_F(ShousaiTest, LayoutSeesTheFilesJustNamedInTheBoxes) {
  D& d = Make();
  RunModal(d, [&] {
    Type(D::kIdJobName, "新");
    Type(D::kIdInputFile, "");
    TypeText(Box(D::kIdInputFile), ToQString(dir.File("base.csv")));
    Type(D::kIdOutputFile, "/tmp/o.csv");
    Press(d, D::kIdAddHukaItems);
    ui.chosen_files.push_back(dir.File("h1.csv"));
    WhenOpen<CDlgSetteiHukaFile>(&d, [](CDlgSetteiHukaFile& h) {
      Press(h, 1041);
      Press(h, kIdConfirm);
    });
    Press(d, D::kIdHukaNew);
    ASSERT_TRUE(Enabled(D::kIdLayout));
    int wait_depth_while_open = -1;
    WhenOpen<CDlgSetteiLayout>(&d, [&](CDlgSetteiLayout& l) {
      // Busy while the dialog was prepared; the ordinary pointer once its
      // loop runs (seen from an event queued after the dialog is up).
      EXPECT_GT(ui.wait_begins, 0);
      QTimer::singleShot(0, &QtOf(l), [&] {
        wait_depth_while_open = ui.wait_depth;
        Press(l, kIdConfirm);
      });
      ListView* base = QtOf(l).List(CDlgSetteiLayout::kIdBaseList);
      ASSERT_EQ(base->GetItemCount(), 3);
      EXPECT_EQ(base->GetItemText(1, 2), Sjis("品名"));
      EXPECT_TRUE(QtOf(l).Control(CDlgSetteiLayout::kIdHukaTab)->isEnabled());
      EXPECT_EQ(QtOf(l).List(CDlgSetteiLayout::kIdHukaList)->GetItemText(1, 2), Sjis("単価"));
      ClickRow(base, 1);
      Press(l, CDlgSetteiLayout::kIdAddBase);
    });
    Press(d, D::kIdLayout);
    EXPECT_EQ(wait_depth_while_open, 0);
    // The sort dialog offers the layout just confirmed.
    WhenOpen<CDlgSetteiSort>(&d, [&](CDlgSetteiSort& s) {
      ListView* key1 = QtOf(s).List(CDlgSetteiSort::kIdKeyList);
      ASSERT_EQ(key1->GetItemCount(), 1);
      EXPECT_EQ(key1->GetItemText(0, 2), Sjis("品名"));
      Press(s, kIdCancel);
    });
    Press(d, D::kIdSort);
    QtOf(d).reject();
  });
  // Working copies only: the opener discards them on cancel.
  EXPECT_EQ(record.m_szInputFile.str(), dir.File("base.csv"));
  EXPECT_EQ(record.m_szOutputFile.str(), "/tmp/o.csv");
  EXPECT_EQ(record.m_bAddHukaItems, 1);
  ASSERT_EQ(record.m_nOutputItemCount, 1);
  EXPECT_EQ(record.m_arrOutputItems[0].m_szItemName.str(), Sjis("品名"));
  EXPECT_EQ(ui.wait_depth, 0);
}

TEST_F(ShousaiTest, LayoutDoesNotOpenOnAPathThatCannotBeStored) {
  D& d = Make();
  RunModal(d, [&] {
    Type(D::kIdJobName, "a");
    Type(D::kIdOutputFile, "/o.csv");
    Box(D::kIdInputFile)->setText("/" + QString(1023, 'p'));
    TabOutOf(D::kIdInputFile);
    ASSERT_TRUE(Enabled(D::kIdLayout));
    Press(d, D::kIdLayout);  // a dialog opening here would never be closed
    EXPECT_EQ(QApplication::focusWidget(), QtOf(d).Control(D::kIdInputFile));
    QtOf(d).reject();
  });
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{Sjis("ベースファイルのパスが長すぎます（1023バイトまで）")});
  EXPECT_TRUE(record.m_szInputFile.empty());
}

}  // namespace
}  // namespace colvane::test
