// The job detail dialog: what it shows of the working objects, its enabling
// rules, the checks of "設定して戻る" and what confirming writes.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidgetItem>

#include "dialogs/qt/qt_dialog_host.h"
#include "dialogs/qt/qt_text.h"
#include "shousai_fixture.h"

namespace colvane::test {
namespace {

// Opens an existing job with two additional files under the caption passed to Make, and checks
// that each box, check box, header and cell shows the working objects set up beforehand.
TEST_F(ShousaiTest, ShowsTheWorkingObjectsUnderTheCallersCaption) {
  GiveExistingJob(2);
  // Cleared so the first check box is seen unticked while the other two stay ticked, which shows
  // that each box follows its own flag.
  record.m_bInputTitleRow = 0;
  D& d = Make("変更処理");
  RunModal(d, [&] {
    EXPECT_EQ(QtOf(d).windowTitle(), QString::fromUtf8("変更処理"));
    EXPECT_EQ(Box(D::kIdJobName)->text(), QString::fromUtf8("月次"));
    EXPECT_EQ(Box(D::kIdInputFile)->text(), ToQString(dir.File("base.csv")));
    EXPECT_EQ(Box(D::kIdOutputFile)->text(), ToQString(dir.File("out.csv")));
    EXPECT_FALSE(Checked(d, D::kIdInputTitleRow));
    EXPECT_TRUE(Checked(d, D::kIdInsertTitleRow));
    EXPECT_TRUE(Checked(d, D::kIdAddHukaItems));

    const char* headers[] = {"ファイル名", "１行目タイトル扱い", "ベースファイルキー位置", "付加ファイルキー位置"};
    ASSERT_EQ(Rows().columnCount(), 4);
    int total = 0;
    // Each of the four headers is checked by column, and the widths are summed in total for the
    // scroll check after the loop.
    for (int col = 0; col < 4; ++col) {
      EXPECT_EQ(Rows().horizontalHeaderItem(col)->text(), QString::fromUtf8(headers[col]));
      // No header is cut...
      EXPECT_GE(Rows().columnWidth(col), Rows().HeaderWidthNeeded(col)) << col;
      total += Rows().columnWidth(col);
    }
    // ...and the columns fit into the list: no horizontal scroll.
    EXPECT_LE(total, Rows().ClientWidth());
    // The rows come from the two files GiveExistingJob made. Column 1 shows the title flag as TRUE
    // or FALSE, and columns 2 and 3 show the base and additional key positions as decimal text.
    ASSERT_EQ(Rows().GetItemCount(), 2);
    EXPECT_EQ(Cell(0, 0), dir.File("h1.csv"));
    EXPECT_EQ(Cell(0, 1), "TRUE");
    EXPECT_EQ(Cell(0, 2), "1");
    EXPECT_EQ(Cell(0, 3), "2");
    EXPECT_EQ(Cell(1, 1), "FALSE");
    EXPECT_EQ(Cell(1, 3), "3");

    // The red arrow between the base file and the output file.
    bool arrow = false;
    // Any label that holds a pixmap counts, so the arrow is found by its image alone and not by
    // its name or place.
    for (const QLabel* label : QtOf(d).findChildren<QLabel*>()) arrow |= !label->pixmap().isNull();
    EXPECT_TRUE(arrow);
    QtOf(d).reject();
  });
}

// In a new job, layout and sort start disabled. They follow whether job name, base file and output
// file are all non-empty, and that check runs only when an edit loses the focus.
TEST_F(ShousaiTest, LayoutAndSortWaitForTheThreeTextsAndAFocusLoss) {
  D& d = Make();
  RunModal(d, [&] {
    EXPECT_FALSE(Enabled(D::kIdLayout));
    EXPECT_FALSE(Enabled(D::kIdSort));
    Type(D::kIdJobName, "日次");
    Type(D::kIdOutputFile, "/tmp/out.csv");
    // The base file chosen through "参照" alone: nothing recomputes yet.
    ui.chosen_files.push_back(dir.File("base.csv"));
    // 参照 fills the base file box from the scripted file choice. That is no focus loss, so layout
    // stays disabled until the tab out of the output box.
    Press(d, D::kIdBrowseInput);
    EXPECT_EQ(Box(D::kIdInputFile)->text(), ToQString(dir.File("base.csv")));
    EXPECT_FALSE(Enabled(D::kIdLayout));
    // Leaving the output box is the focus loss that makes the dialog read the three texts again.
    TabOutOf(D::kIdOutputFile);
    EXPECT_TRUE(Enabled(D::kIdLayout));
    EXPECT_TRUE(Enabled(D::kIdSort));
    // Emptying a text takes them away again at the next focus loss.
    Box(D::kIdJobName)->clear();
    TabOutOf(D::kIdJobName);
    EXPECT_FALSE(Enabled(D::kIdLayout));
    EXPECT_FALSE(Enabled(D::kIdSort));
    QtOf(d).reject();
  });
  // The busy pointer depth is back at zero once the dialog has ended, so each wait that was begun
  // was also ended.
  EXPECT_EQ(ui.wait_depth, 0);
}

// The list and 新規 follow the 付加 check box alone. 変更 and 削除 need that box ticked and a selected row
// as well.
TEST_F(ShousaiTest, AdditionalFileControlsFollowTheCheckBoxAndTheSelection) {
  GiveExistingJob(2);
  record.m_bAddHukaItems = 0;
  D& d = Make();
  RunModal(d, [&] {
    const int list_and_new[] = {D::kIdHukaList, D::kIdHukaNew};
    const int change_and_delete[] = {D::kIdHukaChange, D::kIdHukaDelete};
    for (int id : list_and_new) EXPECT_FALSE(Enabled(id)) << id;
    for (int id : change_and_delete) EXPECT_FALSE(Enabled(id)) << id;
    // Ticking enables the list and new, but not change and delete, because no row is selected yet.
    Press(d, D::kIdAddHukaItems);
    for (int id : list_and_new) EXPECT_TRUE(Enabled(id)) << id;
    for (int id : change_and_delete) EXPECT_FALSE(Enabled(id)) << id;
    ClickRow(&Rows(), 1);
    for (int id : change_and_delete) EXPECT_TRUE(Enabled(id)) << id;
    Press(d, D::kIdAddHukaItems);  // off again, with a row still selected
    for (int id : list_and_new) EXPECT_FALSE(Enabled(id)) << id;
    for (int id : change_and_delete) EXPECT_FALSE(Enabled(id)) << id;
    QtOf(d).reject();
  });
}

// Each case leaves one required input missing. Confirming must show one OK-only warning, keep the
// dialog open with the focus on the faulty control, and write nothing.
TEST_F(ShousaiTest, MissingInputIsRefusedAndNothingIsWritten) {
  struct Case {
    const char* what;
    const char* name;
    const char* base;
    const char* output;
    bool add_without_rows;
    int at_fault;  // the control that has the focus after the message
  } const cases[] = {
      {"no name", "", "/b.csv", "/o.csv", false, D::kIdJobName},
      {"no base file", "a", "", "/o.csv", false, D::kIdInputFile},
      {"no output file", "a", "/b.csv", "", false, D::kIdOutputFile},
      {"add items without a file", "a", "/b.csv", "/o.csv", true, D::kIdHukaList},
  };
  // The messages are cleared for each case, so the count check covers only this case's dialog.
  for (const Case& c : cases) {
    ui.messages.clear();
    D& d = Make();
    const int result = RunModal(d, [&] {
      Type(D::kIdJobName, c.name);
      Type(D::kIdInputFile, c.base);
      Type(D::kIdOutputFile, c.output);
      // The fourth case ticks 付加 in a new job that has no rows, so the list itself is the control
      // at fault.
      if (c.add_without_rows) Press(d, D::kIdAddHukaItems);
      Press(d, kIdConfirm);
      EXPECT_TRUE(QtOf(d).isVisible()) << c.what;
      QWidget* at_fault = QtOf(d).Control(c.at_fault);
      QWidget* focus = QApplication::focusWidget();
      // The focus may sit on a child of the faulty control, such as the list's viewport, hence the
      // ancestor test.
      EXPECT_TRUE(focus == at_fault || at_fault->isAncestorOf(focus)) << c.what;
      QtOf(d).reject();
    });
    // The dialog is ended by reject after the refusal, so the result is the cancel id: a refused
    // confirmation never ends it with OK.
    EXPECT_EQ(result, kIdCancel);
    ASSERT_EQ(ui.messages.size(), 1u) << c.what;
    EXPECT_EQ(ui.messages[0].text, Sjis("入力データが正しくありません")) << c.what;
    EXPECT_EQ(ui.messages[0].caption, Sjis("警告")) << c.what;
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::kOk) << c.what;
    // Compared with default-constructed objects, so not even a part of the input was written.
    EXPECT_EQ(entry, CGyoumumeiListData{}) << c.what;
    EXPECT_EQ(record, CGyoumuData{}) << c.what;
  }
}

// Each case breaks one storage rule of the name or a path. The name may hold up to 255 bytes and a
// path up to 1023, so the long cases use 256 and 1024 bytes.
TEST_F(ShousaiTest, NamesAndPathsThatCannotBeStoredAreRefused) {
  // 256 ASCII letters are 256 bytes in CP932, one past the name's limit. The long path is "/" plus
  // 1023 letters, 1024 bytes.
  const QString long_name(256, 'n');
  const QString long_path = "/" + QString(1023, 'p');
  struct Case {
    const char* what;
    QString name, base, output;
    const char* warning;
    int focus;
  } const cases[] = {
      {"slash", "a/b", "/b.csv", "/o.csv", "業務名に「\\」や「/」は使えません", D::kIdJobName},
      {"backslash", QString::fromUtf8("月\\次"), "/b.csv", "/o.csv", "業務名に「\\」や「/」は使えません",
       D::kIdJobName},
      {"dot", ".", "/b.csv", "/o.csv", "業務名に「.」や「..」は使えません", D::kIdJobName},
      {"dot dot", "..", "/b.csv", "/o.csv", "業務名に「.」や「..」は使えません", D::kIdJobName},
      {"name of 256 bytes", long_name, "/b.csv", "/o.csv", "業務名が長すぎます（255バイトまで）", D::kIdJobName},
      {"base path of 1024 bytes", "a", long_path, "/o.csv", "ベースファイルのパスが長すぎます（1023バイトまで）",
       D::kIdInputFile},
      {"output path of 1024 bytes", "a", "/b.csv", long_path, "出力ファイルのパスが長すぎます（1023バイトまで）",
       D::kIdOutputFile},
      {"no CP932 form", QString::fromUtf8("業務\xF0\x9F\x98\x80"), "/b.csv", "/o.csv",
       "入力された文字列に Shift-JIS で表せない文字が含まれています。\r\n3文字目: U+1F600", D::kIdJobName},
  };
  // For each case the texts are set with setText while the focus is elsewhere, so only the
  // confirmation reads them.
  for (const Case& c : cases) {
    ui.messages.clear();
    D& d = Make();
    RunModal(d, [&] {
      Press(d, D::kIdInputTitleRow);  // the focus off the edits: only the confirmation reads them
      Box(D::kIdJobName)->setText(c.name);
      Box(D::kIdInputFile)->setText(c.base);
      Box(D::kIdOutputFile)->setText(c.output);
      Press(d, kIdConfirm);
      EXPECT_TRUE(QtOf(d).isVisible()) << c.what;
      // Here the focus must be on the edit itself, not on a child of it.
      EXPECT_EQ(QApplication::focusWidget(), QtOf(d).Control(c.focus)) << c.what;
      QtOf(d).reject();
    });
    ASSERT_EQ(ui.messages.size(), 1u) << c.what;
    // The last case's warning gives the place and code point of the first character with no CP932
    // form: the emoji, third after two kanji.
    EXPECT_EQ(ui.messages[0].text, Sjis(c.warning)) << c.what;
    EXPECT_EQ(ui.messages[0].caption, Sjis("警告")) << c.what;
    EXPECT_EQ(entry, CGyoumumeiListData{}) << c.what;
    EXPECT_EQ(record, CGyoumuData{}) << c.what;
  }
}

// What saving would meet is met while the dialog is open: the warning says
// why, the focus is on the name and everything typed is still there.
TEST_F(ShousaiTest, NamesThatSavingWouldRefuseKeepTheDialogOpenWithEverythingTyped) {
  QString a126;  // 252 bytes in CP932: fits the list, not a UTF-8 file name
  // あ takes 2 bytes in CP932 and 3 in UTF-8, so 126 of them are 252 bytes in the list but 378 as a
  // UTF-8 file name.
  for (int i = 0; i < 126; ++i) a126 += QString::fromUtf8("あ");
  // A job file already exists under the UTF-8 name a≒.dats. The taken name set below is the same
  // name in other bytes, so a new job a≒ would land on that file.
  dir.Write("a≒.dats", "another job's file");
  struct Case {
    const char* what;
    QString name;
    const char* reason;  // a part of the warning
    bool read_only_list = false;
  } const cases[] = {
      {"a star", QString::fromUtf8("売上*"), "ファイル名に使えない文字「*」"},
      {"a stream", QString::fromUtf8("売上:月次"), "ファイル名に使えない文字「:」"},
      {"a bar", QString::fromUtf8("売上|x"), "文字「|」"},
      {"a device", "NUL", "Windows の装置名 NUL"},
      {"a device with an extension", "aux.old", "Windows の装置名 AUX"},
      {"251 letters", QString(251, 'a'), "は長すぎます。"},
      {"126 × あ", a126, "は長すぎます。"},
      {"another job's file by another code of ≒", QString::fromUtf8("a≒"),
       "業務ファイルが業務「a≒」の業務ファイルと同じファイルになるため"},
      {"a read-only job list", QString::fromUtf8("売上"), "業務名リスト ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.messages.clear();
    // The last case makes the job list read-only for its owner, so saving could not write it. The
    // file is removed at the end of the case, so later cases find no list file.
    if (c.read_only_list) {
      dir.Write("GyoumumeiList.dat", "");
      std::filesystem::permissions(dir.Path("GyoumumeiList.dat"), std::filesystem::perms::owner_read);
    }
    D& d = Make();
    // The taken names are replaced in each case, so this one name alone belongs to another job.
    d.m_arrTakenNames = {"a\x87\x90"};  // ≒ as a Windows program may have stored it
    RunModal(d, [&] {
      // The expected state is the opposite of the first one, because the press below toggles the
      // box.
      const bool title_row = !Checked(d, D::kIdInputTitleRow);
      Press(d, D::kIdInputTitleRow);  // a choice made, to be kept as well
      Box(D::kIdJobName)->setText(c.name);
      Box(D::kIdInputFile)->setText("/b.csv");
      Box(D::kIdOutputFile)->setText("/o.csv");
      Press(d, kIdConfirm);
      EXPECT_TRUE(QtOf(d).isVisible());
      EXPECT_EQ(QApplication::focusWidget(), QtOf(d).Control(D::kIdJobName));
      EXPECT_EQ(Box(D::kIdJobName)->text(), c.name);
      EXPECT_EQ(Box(D::kIdInputFile)->text(), "/b.csv");
      EXPECT_EQ(Box(D::kIdOutputFile)->text(), "/o.csv");
      EXPECT_EQ(Checked(d, D::kIdInputTitleRow), title_row);
      QtOf(d).reject();
    });
    ASSERT_EQ(ui.messages.size(), 1u);
    // The message is converted back to UTF-8, so the reason, only a part of the text, can be
    // searched as a UTF-8 literal.
    const std::string text = cp932::ToUtf8(ui.messages[0].text);
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    EXPECT_EQ(ui.messages[0].caption, Sjis("警告"));
    EXPECT_EQ(entry, CGyoumumeiListData{});
    EXPECT_EQ(record, CGyoumuData{});
    if (c.read_only_list) std::filesystem::remove(dir.Path("GyoumumeiList.dat"));
  }
}

// Confirming an existing job writes the job list entry and only the record fields the dialog
// shows. Layout, sort and the record's inner name stay as set, and the additional files are
// rebuilt from the list's cells.
TEST_F(ShousaiTest, ConfirmWritesTheEntryTheRecordsOwnFieldsAndTheRows) {
  GiveExistingJob(2);
  record.m_bSort = 1;
  record.m_szSortKeyName1 = "K";
  CShuturyokuKoumokuData item;
  item.m_szKind = "N";
  item.m_nItemPos = 2;
  record.AppendOutputItem(item);
  record.m_szJobName = "inner";
  // Copied before the dialog is made, so the expectation holds every field the dialog must leave
  // alone.
  CGyoumuData expected = record;
  D& d = Make("変更処理");
  const int result = RunModal(d, [&] {
    Type(D::kIdJobName, "表");  // its second byte is 0x5C, and still no separator
    Type(D::kIdOutputFile, "/tmp/new.csv");
    Press(d, D::kIdInputTitleRow);
    Press(d, D::kIdInsertTitleRow);
    Rows().SetItemText(1, 1, "true");  // only the exact text TRUE is a title row
    // The cell " 7x" is stored as base key 7: the leading space is skipped and the trailing letter
    // is dropped, as the expected huka[1] shows.
    Rows().SetItemText(1, 2, " 7x");
    Press(d, kIdConfirm);
  });
  ASSERT_EQ(result, kIdOk);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(entry.m_szJobName.str(), Sjis("表"));
  // The job file is the job folder, then the name in CP932, then ".dats".
  EXPECT_EQ(entry.m_szJobFileName.str(), dir.Dir() + Sjis("表") + ".dats");
  expected.m_szOutputFile = "/tmp/new.csv";
  expected.m_bInputTitleRow = 0;
  expected.m_bInsertTitleRow = 0;
  EXPECT_EQ(record, expected);  // name field, layout and sort untouched
  ASSERT_EQ(huka.size(), 2u);
  EXPECT_EQ(huka[0], Huka("h1.csv", 1, 1, 2));
  EXPECT_EQ(huka[1], Huka("h2.csv", 0, 7, 3));
}

// A stored flag other than 0 or 1 is off for the runner: the boxes show it
// as off, and a confirmation that leaves the boxes alone keeps it as stored
// (saved as 1, it would change the job's later runs).
TEST_F(ShousaiTest, FlagsOtherThanZeroOrOneShowAsOffAndAreKeptUntouched) {
  // Three flags that are neither 0 nor 1. The job has no additional files, so only the check boxes
  // are in play.
  GiveExistingJob(0);
  record.m_bInputTitleRow = 2;
  record.m_bInsertTitleRow = -1;
  record.m_bAddHukaItems = 7;
  const CGyoumuData expected = record;
  D& d = Make("変更処理");
  const int result = RunModal(d, [&] {
    EXPECT_FALSE(Checked(d, D::kIdInputTitleRow));
    EXPECT_FALSE(Checked(d, D::kIdInsertTitleRow));
    EXPECT_FALSE(Checked(d, D::kIdAddHukaItems));
    EXPECT_FALSE(Enabled(D::kIdHukaList));
    Press(d, kIdConfirm);
  });
  ASSERT_EQ(result, kIdOk);
  // Confirming without touching a box leaves all three odd values exactly as they were stored.
  EXPECT_EQ(record, expected);

  // A box the user changes stores its own 1 or 0.
  D& again = Make("変更処理");
  // A second opening on the same record: the input box is pressed once, which ticks it, and the
  // insert box twice.
  ASSERT_EQ(RunModal(again, [&] {
              Press(again, D::kIdInputTitleRow);
              Press(again, D::kIdInsertTitleRow);
              Press(again, D::kIdInsertTitleRow);
              Press(again, kIdConfirm);
            }),
            kIdOk);
  EXPECT_EQ(record.m_bInputTitleRow, 1);
  EXPECT_EQ(record.m_bInsertTitleRow, -1) << "ticked and cleared again before confirming";
  // The 付加 box was never pressed, so its odd 7 stays too.
  EXPECT_EQ(record.m_bAddHukaItems, 7);
}

// Unticking 付加 leaves the rows on view, but confirming stores 0 and empties the additional files.
TEST_F(ShousaiTest, WithoutAddItemsTheJobKeepsNoAdditionalFiles) {
  GiveExistingJob(3);
  D& d = Make();
  const int result = RunModal(d, [&] {
    Press(d, D::kIdAddHukaItems);
    EXPECT_EQ(Rows().GetItemCount(), 3);  // still shown
    Press(d, kIdConfirm);
  });
  ASSERT_EQ(result, kIdOk);
  EXPECT_EQ(record.m_bAddHukaItems, 0);
  EXPECT_TRUE(huka.empty());
}

// Unticking 付加 drops the additional files on confirmation; while layout
// items still take their columns, the dialog asks first, naming how many,
// and No keeps it open with the files and the items as they were.
TEST_F(ShousaiTest, DroppingAdditionalFilesThatItemsUseIsAskedFirst) {
  GiveExistingJob(2);
  // Two of the three items are of kinds H1 and H2, which matches the count of 2 in the question;
  // the N item is not counted.
  record.SetOutputItems({OutputItem("N", 1, "コード"), OutputItem("H1", 2, "単価"), OutputItem("H2", 2, "単価2")});
  const std::vector<CHukaFileData> before = huka;
  D& d = Make();
  const int result = RunModal(d, [&] {
    Press(d, D::kIdAddHukaItems);
    // The first answer is No: the dialog stays open, the focus goes back to the check box, and the
    // additional files equal the copy taken before.
    ui.answers = {MsgResult::kNo};
    Press(d, kIdConfirm);
    EXPECT_TRUE(QtOf(d).isVisible());
    EXPECT_EQ(QApplication::focusWidget(), QtOf(d).Control(D::kIdAddHukaItems));
    EXPECT_EQ(huka, before);
    ui.answers = {MsgResult::kYes};
    Press(d, kIdConfirm);
  });
  EXPECT_EQ(result, kIdOk);
  // The question is asked once for each confirmation, with the same text both times.
  ASSERT_EQ(ui.messages.size(), 2u);
  const std::string question = Sjis(
      "レイアウト設定の 2 項目が付加ファイルの項目を使っています。\r\n"
      "付加ファイルを使わない設定にすると、これらの項目の付加ファイルはなくなります。よろしいですか？");
  EXPECT_EQ(ui.messages[0].text, question);
  EXPECT_EQ(ui.messages[0].buttons, MsgButtons::kYesNo);
  EXPECT_EQ(ui.messages[1].text, question);
  EXPECT_TRUE(huka.empty());
  EXPECT_EQ(record.m_nOutputItemCount, 3) << "the items are the layout's to change";
}

// Return in the name box moves the focus to the base file box instead of confirming. The Cancel
// that follows leaves entry, record and additional files as they were.
TEST_F(ShousaiTest, EnterNeverConfirmsAndCancelWritesNothing) {
  GiveExistingJob(1);
  const CGyoumumeiListData entry_before = entry;
  const CGyoumuData record_before = record;
  D& d = Make();
  const int result = RunModal(d, [&] {
    Type(D::kIdJobName, "別名");
    QTest::keyClick(Box(D::kIdJobName), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), QtOf(d).Control(D::kIdInputFile));
    EXPECT_TRUE(QtOf(d).isVisible());
    Press(d, kIdCancel);
  });
  EXPECT_EQ(result, kIdCancel);
  EXPECT_EQ(entry, entry_before);
  EXPECT_EQ(record, record_before);
  EXPECT_EQ(huka.size(), 1u);
}

// The taken names include this job's own name 月次. Its own name and an unused name are both
// accepted; only another job's name is refused.
TEST_F(ShousaiTest, NameOfAnotherJobIsRefusedItsOwnNameIsKept) {
  GiveExistingJob(0);
  record.m_bAddHukaItems = 0;
  struct Case {
    const char* name;
    bool refused;
  } const cases[] = {{"週次", true}, {"月次", false}, {"年次", false}};
  for (const Case& c : cases) {
    ui.messages.clear();
    D& d = Make("変更処理");
    d.m_arrTakenNames = {Sjis("日次"), Sjis("月次"), Sjis("週次")};
    const int result = RunModal(d, [&] {
      Type(D::kIdJobName, c.name);
      Press(d, kIdConfirm);
      // A refused confirmation leaves the dialog open, so it is rejected here; an accepted one has
      // already closed it.
      if (QtOf(d).isVisible()) QtOf(d).reject();
    });
    EXPECT_EQ(result, c.refused ? kIdCancel : kIdOk) << c.name;
    EXPECT_EQ(MessageTexts().size(), c.refused ? 1u : 0u) << c.name;
    if (c.refused) {
      EXPECT_EQ(ui.messages[0].text, Sjis("同じ名前の業務がすでにあります。別の業務名を入力してください"));
      // A refused name leaves the entry with the name it had.
      EXPECT_EQ(entry.m_szJobName.str(), Sjis("月次"));
    } else {
      EXPECT_EQ(entry.m_szJobName.str(), Sjis(c.name));
    }
    // The entry's name is reset, so each case starts from the same job.
    entry.m_szJobName = Sjis("月次");
  }
}

}  // namespace
}  // namespace colvane::test
