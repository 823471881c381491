// 業務の確認 on the example job, driven as a person would: the window opens,
// its three sections fill as the work ends, コピー copies the report, 実行
// ends it for the run and 閉じる without one. Nothing is written.
#include "dialogs/dlg_kakunin.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

#include "dialogs/qt/list_view.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "job/run_history.h"
#include "job/store.h"
#include "platform/text/cp932.h"
#include "run/job_runner.h"
#include "scripted_ui.h"
#include "support/test_support.h"
#include "widget_test_util.h"

namespace colvane::test {
namespace {

class KakuninTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(COLVANE_SOURCE_DIR) / "examples")) {
      if (e.path().extension() != ".json") std::filesystem::copy(e.path(), dir.path() / e.path().filename());
    }
    CGyoumuStore store(dir.Dir(), ui);
    ASSERT_EQ(store.ReadJobList(), 1);
    entry = store.m_arrJobList.at(0);
  }

  // Opens the window and lets its work end.
  CDlgKakunin& Open() {
    dialog = std::make_unique<CDlgKakunin>(dir.Dir(), entry, ui);
    dialog->Create();
    ShowActive(*dialog);
    QElapsedTimer waited;
    waited.start();
    while (!dialog->Finished() && waited.elapsed() < 20000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_TRUE(dialog->Finished());
    return *dialog;
  }

  ListView* List(int id) const { return QtOf(*dialog).List(id); }
  // The rows of a list as "column 0 | column 1 | …" in UTF-8.
  std::vector<std::string> Rows(int id, int columns) const {
    std::vector<std::string> rows;
    ListView* list = List(id);
    for (int r = 0; r < list->GetItemCount(); ++r) {
      std::string row;
      for (int c = 0; c < columns; ++c) {
        if (c > 0) row += " | ";
        row += cp932::ToUtf8(list->GetItemText(r, c));
      }
      rows.push_back(row);
    }
    return rows;
  }
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      files[PathUtf8(e.path().filename())] = dir.Read(PathUtf8(e.path().filename()));
    }
    return files;
  }

  TempDir dir;
  ScriptedUi ui;
  CGyoumumeiListData entry;
  std::unique_ptr<CDlgKakunin> dialog;
};

TEST_F(KakuninTest, ShowsTheExampleJobsFindingsPreviewAndJoins) {
  const auto before = Files();
  CDlgKakunin& d = Open();
  EXPECT_EQ(Files(), before);

  EXPECT_EQ(Rows(kIdKakuninFindings, 2),
            std::vector<std::string>{"問題なし | 実行を妨げる問題は見つかりませんでした。"});
  EXPECT_EQ(Rows(kIdKakuninJoins, 2), (std::vector<std::string>{
                                          "付加ファイル1 | products.csv",
                                          "　索引にした行 | 4 行",
                                          "　複数の行にあるキー | 1 件（最初の行を使います。後の 1 行は使われません）",
                                          "　　A100 | 2, 4 行目",
                                          "　一致する行のないベースの行 | 1 行",
                                          "　　Z999 | ベースファイルの 5 行目",
                                          "付加ファイル2 | customers.csv",
                                          "　索引にした行 | 4 行",
                                          "　複数の行にあるキー | 1 件（最初の行を使います。後の 1 行は使われません）",
                                          "　　C02 | 3, 5 行目",
                                          "　一致する行のないベースの行 | 1 行",
                                          "　　C04 | ベースファイルの 6 行目",
                                      }));

  // The grid: the layout's item names over the output's lines.
  ListView* preview = List(kIdKakuninPreview);
  const char* headers[] = {"行", "連番", "伝票番号", "日付", "商品名", "得意先名", "数量", "単価", "2026年11月分"};
  ASSERT_EQ(preview->columnCount(), 9);
  for (int c = 0; c < 9; ++c) EXPECT_EQ(preview->HeaderText(c).toStdString(), headers[c]);
  ASSERT_EQ(preview->GetItemCount(), 9);
  // The rows as the output file has them (title line first, then sorted).
  CGyoumuStore store(dir.Dir(), ui);
  ASSERT_EQ(store.LoadJob(store.JobFileOf(entry)), 1);
  ASSERT_TRUE(RunJob(store, ui));
  const std::string output = dir.Read("売上レポート.csv");
  std::string grid;
  for (int r = 0; r < preview->GetItemCount(); ++r) {
    for (int c = 1; c < 9; ++c) {
      if (c > 1) grid += ',';
      grid += preview->GetItemText(r, c);
    }
    grid += "\r\n";
  }
  EXPECT_EQ(grid, output);

  // Nothing of the example is cut: every header and cell fits its column.
  for (int id : {kIdKakuninFindings, kIdKakuninPreview, kIdKakuninJoins}) {
    ListView* list = List(id);
    for (int c = 0; c < list->columnCount(); ++c) {
      for (int r = 0; r < list->GetItemCount(); ++r) {
        const std::string cell = cp932::ToUtf8(list->GetItemText(r, c));
        EXPECT_LE(list->CellWidthFor(c, cell), list->ColumnWidth(c)) << id << " row " << r << ": " << cell;
      }
    }
  }

  // コピー: the report as text, with what the window shows.
  QTest::mouseClick(QtOf(d).Button(kIdKakuninCopy), Qt::LeftButton);
  ASSERT_EQ(ui.copied.size(), 1u);
  const std::string copied = cp932::ToUtf8(ui.copied[0]);
  for (const char* part : {"業務の確認: 月次売上", "［確認結果］", "［出力プレビュー］ 先頭 9 行（全 9 行）",
                           "　　A100\t2, 4 行目", "　　C04\tベースファイルの 6 行目"}) {
    EXPECT_NE(copied.find(part), std::string::npos) << part << "\n" << copied;
  }
  EXPECT_NE(copied.find(cp932::ToUtf8(output)), std::string::npos) << copied;
}

TEST_F(KakuninTest, AKeyOneColumnOffShowsTheSuggestion) {
  {
    CGyoumuStore store(dir.Dir(), ui);
    const std::string path = store.JobFileOf(entry);
    ASSERT_EQ(store.LoadJob(path), 1);
    store.m_arrHukaFiles[1].m_nBaseKeyPos = 5;  // 数量, one right of 得意先コード
    ASSERT_EQ(store.SaveJob(path), 1);
  }
  Open();
  const std::vector<std::string> rows = Rows(kIdKakuninFindings, 2);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].find("警告 | 付加ファイル2 "), std::string::npos) << rows[0];
  EXPECT_NE(rows[0].find("キーを ベースファイルの 4 列目「得意先コード」 と付加ファイルの 1 列目「得意先コード」 "
                         "にすると 7 行（87.5 %）が一致します。"),
            std::string::npos)
      << rows[0];
}

// The end of the work reaches a screen reader: the status line's accessible
// text is the final status. (The alert that makes it spoken at once needs a
// live accessibility bridge, which the offscreen platform has not; the
// Win32 window's alert is seen under Wine.)
TEST_F(KakuninTest, TheStatusLineTellsAScreenReaderTheEnd) {
  Open();
  QWidget* status = nullptr;
  for (QLabel* label : QtOf(*dialog).findChildren<QLabel*>()) {
    if (label->text().startsWith(QString::fromUtf8("確認が終わりました。"))) status = label;
  }
  ASSERT_NE(status, nullptr);
  QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(status);
  ASSERT_NE(spoken, nullptr);
  EXPECT_TRUE(spoken->text(QAccessible::Name).startsWith(QString::fromUtf8("確認が終わりました。出力は ")))
      << spoken->text(QAccessible::Name).toStdString();
}

// 実行履歴: the job's last five runs from the job folder's history, the
// newest first; another job's runs are not shown, and a job never run says so.
TEST_F(KakuninTest, ShowsTheJobsLastRunsNewestFirst) {
  Open();
  EXPECT_EQ(Rows(kIdKakuninHistory, 2),
            std::vector<std::string>{"履歴なし | この業務はまだ実行されていません。"});
  dialog.reset();
  const std::string path = dir.File("実行履歴.csv");
  const std::string lock = dir.File("実行履歴.csv.lock");
  for (int i = 1; i <= 7; ++i) {
    RunHistoryRecord r;
    r.when = "2026/11/0" + std::to_string(i) + " 09:00:00";
    r.user = "tanaka@pc01";
    r.job_name = i == 7 ? Sjis("別の業務") : entry.m_szJobName.str();
    r.done = i != 6;
    r.failure = Sjis("ファイルオープンエラー:sales.csv");
    r.output_lines = static_cast<std::uint64_t>(i);
    r.seconds = 0.5;
    ASSERT_EQ(AppendRunHistory(path, lock, r), 0);
  }
  Open();
  EXPECT_EQ(Rows(kIdKakuninHistory, 2), (std::vector<std::string>{
                                            "2026/11/06 09:00:00 | 中断　ファイルオープンエラー:sales.csv　（0.500 秒、tanaka@pc01）",
                                            "2026/11/05 09:00:00 | 完了　出力 5 行　（0.500 秒、tanaka@pc01）",
                                            "2026/11/04 09:00:00 | 完了　出力 4 行　（0.500 秒、tanaka@pc01）",
                                            "2026/11/03 09:00:00 | 完了　出力 3 行　（0.500 秒、tanaka@pc01）",
                                            "2026/11/02 09:00:00 | 完了　出力 2 行　（0.500 秒、tanaka@pc01）",
                                        }));
  ListView* list = List(kIdKakuninHistory);
  for (int r = 0; r < list->GetItemCount(); ++r) {
    const std::string cell = cp932::ToUtf8(list->GetItemText(r, 1));
    EXPECT_LE(list->CellWidthFor(1, cell), list->ColumnWidth(1)) << cell;
  }
  QTest::mouseClick(QtOf(*dialog).Button(kIdKakuninCopy), Qt::LeftButton);
  ASSERT_FALSE(ui.copied.empty());
  EXPECT_NE(cp932::ToUtf8(ui.copied.back()).find("［実行履歴］\r\n2026/11/06 09:00:00\t中断"), std::string::npos);
}

TEST_F(KakuninTest, RunEndsTheWindowForTheRunAndCloseWithoutOne) {
  const struct {
    int button;
    int result;
  } cases[] = {{kIdKakuninRun, kIdOk}, {kIdCancel, kIdCancel}};
  for (const auto& c : cases) {
    CDlgKakunin d(dir.Dir(), entry, ui);
    const int result = RunModal(d, [&] {
      QTest::mouseClick(QtOf(d).Button(c.button), Qt::LeftButton);
    });
    EXPECT_EQ(result, c.result);
  }
  EXPECT_FALSE(dir.Exists("売上レポート.csv"));
}

}  // namespace
}  // namespace colvane::test
