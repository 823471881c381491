// Pictures of New as a user goes through it: the empty job detail dialog,
// the additional-file dialog with its key names, the filled job detail
// dialog, and the main window with the new job. Writes shousai-new.png,
// huka-file.png, shousai.png and main-after-new.png into the folder it is
// given. Run by scripts/screenshots.sh (mode detail) under a virtual display.
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <cstdio>
#include <string>

#include "app/colvane_dlg.h"
#include "dialogs/dlg_settei_huka_file.h"
#include "dialogs/dlg_shousai.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "dialogs/qt/qt_text.h"
#include "scripted_ui.h"
#include "settei_test_util.h"
#include "support/test_support.h"
#include "tools/screenshots/qt_screenshots.h"
#include "when_open.h"

namespace colvane::test {
namespace {

using D = CDlgShousai;

void Type(QLineEdit* box, const std::string& cp932) {
  box->setFocus();
  box->setText(ToQString(cp932));
}

// One additional file through its dialog; `picture` names the shot taken
// once the key names show, or is empty.
void AddHukaFile(D& d, const QString& picture, bool& ok) {
  WhenOpen<CDlgSetteiHukaFile>(&d, [&ok, picture](CDlgSetteiHukaFile& h) {
    Press(h, 1041);
    QtOf(h).Edit(1036)->setFocus();
    QtOf(h).Edit(1036)->setText("3");
    QtOf(h).Edit(1037)->setFocus();  // the base key box loses the focus: its name shows
    if (!picture.isEmpty()) ok &= SavePicture(QtOf(h), picture);
    Press(h, kIdConfirm);
  });
  Press(d, D::kIdHukaNew);
}

int Run(const QString& out) {
  TempDir dir;
  dir.Write("売上明細.csv", Sjis("伝票番号,日付,得意先コード,商品コード,数量,金額\r\n"));
  dir.Write("得意先マスタ.csv", Sjis("得意先コード,得意先名,住所\r\n"));
  dir.Write("商品マスタ.csv", Sjis("商品コード,商品名,分類\r\n"));
  dir.Write("GyoumumeiList.dat", std::string(4, '\0'));

  ScriptedUi ui;
  CColvaneDlg window(dir.Dir(), ui);
  window.Create();
  QtOf(window).show();
  ui.chosen_files = {dir.File("売上明細.csv"), dir.File("得意先マスタ.csv"), dir.File("商品マスタ.csv")};
  bool ok = true;
  WhenOpen<D>(&window, [&](D& d) {
    ok &= SavePicture(QtOf(d), out + "/shousai-new.png");
    Type(QtOf(d).Edit(D::kIdJobName), Sjis("月次売上"));
    Press(d, D::kIdBrowseInput);
    Type(QtOf(d).Edit(D::kIdOutputFile), dir.File("月次売上レポート.csv"));
    Press(d, D::kIdAddHukaItems);
    AddHukaFile(d, out + "/huka-file.png", ok);
    AddHukaFile(d, QString(), ok);
    ClickRow(QtOf(d).List(D::kIdHukaList), 1);
    QtOf(d).Edit(D::kIdJobName)->setFocus();
    QtOf(d).Edit(D::kIdOutputFile)->setFocus();  // the job name box loses the focus
    ok &= SavePicture(QtOf(d), out + "/shousai.png");
    Press(d, kIdConfirm);
  });
  Press(window, kIdNewJob);
  ok &= SavePicture(QtOf(window), out + "/main-after-new.png");
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace colvane::test

int main(int argc, char** argv) { return colvane::test::ScreenshotMain(argc, argv, colvane::test::Run); }
