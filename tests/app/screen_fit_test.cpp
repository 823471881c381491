// Every window fits the room a 1280×1024 screen leaves for windows, at the
// scale ctest runs this program with (QT_SCALE_FACTOR 1, 1.5 and 2): a
// window too large for it is drawn in a smaller font, and no control runs
// past the window's edge.
#include <QApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/about_dlg.h"
#include "dialogs/dlg_kakunin.h"
#include "dialogs/dlg_settei_huka_file.h"
#include "dialogs/dlg_settei_layout.h"
#include "dialogs/dlg_settei_sort.h"
#include "dialogs/dlg_shousai.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "keyboard_cases.h"
#include "main_window_fixture.h"
#include "widget_test_util.h"

namespace colvane::test {
namespace {

class ScreenFitTest : public MainWindowTest {};

void ExpectFits(DialogBase& d) {
  QtDialogHost& window = QtOf(d);
  SCOPED_TRACE(window.windowTitle().toStdString());
  const QRect room = window.screen()->availableGeometry();
  EXPECT_LE(window.width(), room.width());
  EXPECT_LE(window.height(), room.height());
  const QRect inside = window.rect();
  for (std::size_t row = 0; row < d.Template().controls.size(); ++row) {
    QWidget* control = window.ControlOfRow(row);
    EXPECT_TRUE(inside.contains(control->geometry())) << "row " << row;
  }
}

TEST_F(ScreenFitTest, EveryWindowFitsTheScreenAtThisScale) {
  WriteJobs({"甲", "乙"});
  CGyoumumeiListData entry;
  CGyoumuData record;
  std::vector<CHukaFileData> huka;
  WriteKeyWindowFiles(dir, entry, record, huka);
  ExpectFits(Open());
  std::vector<std::unique_ptr<DialogBase>> windows;
  windows.push_back(std::make_unique<CDlgShousai>(&entry, &record, &huka, dir.Dir(), ui));
  windows.push_back(std::make_unique<CDlgSetteiHukaFile>(&huka.front(), Sjis("コード,品名,数量"), ui));
  windows.push_back(std::make_unique<CDlgSetteiLayout>(&record, &huka, ui));
  windows.push_back(std::make_unique<CDlgSetteiSort>(&record, ui));
  windows.push_back(std::make_unique<CAboutDlg>(dir.Dir(), ui, nullptr));
  windows.push_back(std::make_unique<CDlgKakunin>(dir.Dir(), window->m_store.m_arrJobList.at(0), ui));
  for (auto& d : windows) {
    d->Create();
    ShowActive(*d);
    ExpectFits(*d);
    QtOf(*d).hide();
  }
}

}  // namespace
}  // namespace colvane::test
