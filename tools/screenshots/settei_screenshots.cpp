// Pictures of the layout and sort dialogs as a user meets them: a job with
// three additional files and a layout of a dozen items. Writes
// layout.png, layout-tab03.png, layout-keep-selection.png and sort.png into
// the folder it is given.
// Run by scripts/screenshots.sh (mode settings) under a virtual display.
#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <cstdio>
#include <string>
#include <vector>

#include "dialogs/dlg_settei_layout.h"
#include "dialogs/dlg_settei_sort.h"
#include "dialogs/qt/list_view.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "dialogs/qt/tab_control.h"
#include "scripted_ui.h"
#include "settei_test_util.h"
#include "support/test_support.h"
#include "tools/screenshots/qt_screenshots.h"

namespace colvane::test {
namespace {

int Run(const QString& out_dir) {
  TempDir dir;
  dir.Write("売上明細.csv", Sjis("伝票番号,日付,得意先コード,商品コード,数量,単価,金額,担当者コード,備考") + "\r\n");
  dir.Write("得意先マスタ.csv", Sjis("得意先コード,得意先名,住所,電話番号") + "\r\n");
  dir.Write("商品マスタ.csv", Sjis("商品コード,商品名,分類") + "\r\n");
  dir.Write("担当者マスタ.csv", Sjis("担当者コード,担当者名,部署") + "\r\n");

  CGyoumuData job;
  job.m_szJobName = Sjis("月次売上");
  job.m_szInputFile = dir.File("売上明細.csv");
  job.m_bAddHukaItems = 1;
  std::vector<CHukaFileData> huka_files;
  for (const char* name : {"得意先マスタ.csv", "商品マスタ.csv", "担当者マスタ.csv"}) {
    CHukaFileData huka;
    huka.m_szFileName = dir.File(name);
    huka_files.push_back(huka);
  }
  job.SetOutputItems({OutputItem("O", 0, "連番"), OutputItem("N", 1, "伝票番号"),
                      OutputItem("N", 2, "日付"), OutputItem("N", 3, "得意先コード"),
                      OutputItem("H1", 2, "得意先名"), OutputItem("H1", 4, "電話番号", 1),
                      OutputItem("N", 4, "商品コード"), OutputItem("H2", 2, "商品名"),
                      OutputItem("N", 5, "数量", 1), OutputItem("N", 7, "金額", 1),
                      OutputItem("H3", 2, "担当者名"), OutputItem("O", 1, "東京本社")});
  job.m_bSort = 1;
  job.m_szSortKeyName1 = Sjis("日付");
  job.m_nSortOrder1 = kSortAscending;
  job.m_szSortKeyName2 = Sjis("金額");
  job.m_nSortOrder2 = kSortDescending;

  ScriptedUi ui;
  bool ok = true;
  {
    CDlgSetteiLayout layout(&job, &huka_files, ui);
    layout.Create();
    // One row selected, so the conversion choice shows its value.
    ClickRow(QtOf(layout).List(CDlgSetteiLayout::kIdOutputList), 5);
    ok &= SavePicture(QtOf(layout), out_dir + "/layout.png");
    QtOf(layout).Tab(CDlgSetteiLayout::kIdHukaTab)->setCurrentIndex(2);
    ok &= SavePicture(QtOf(layout), out_dir + "/layout-tab03.png");
    // The guide's example of the selection rule: in the first additional
    // file's list, Ctrl+Down from 得意先名 to 住所 and Ctrl+Space select
    // 住所 too, the selection of 得意先名 and 電話番号 kept.
    QtOf(layout).Tab(CDlgSetteiLayout::kIdHukaTab)->setCurrentIndex(0);
    ListView* huka = QtOf(layout).List(CDlgSetteiLayout::kIdHukaList);
    std::vector<bool> selected;
    for (int row = 0; row < huka->GetItemCount(); ++row) selected.push_back(huka->IsSelected(row));
    huka->SetRowStates(selected, 1);
    huka->setFocus(Qt::TabFocusReason);
    QTest::keyClick(huka, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(huka, Qt::Key_Space, Qt::ControlModifier);
    ok &= SavePicture(QtOf(layout), out_dir + "/layout-keep-selection.png");
  }
  {
    CDlgSetteiSort sort(&job, ui);
    sort.Create();
    ok &= SavePicture(QtOf(sort), out_dir + "/sort.png");
  }
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace colvane::test

int main(int argc, char** argv) { return colvane::test::ScreenshotMain(argc, argv, colvane::test::Run); }
