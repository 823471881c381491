// A job detail dialog on working objects of its own, in a temporary job
// folder with a base file and additional files on disk, for the tests of
// CDlgShousai.
#pragma once

#include <QLineEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/dlg_shousai.h"
#include "dialogs/qt/list_view.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "scripted_ui.h"
#include "settei_test_util.h"
#include "support/test_support.h"
#include "widget_test_util.h"

namespace colvane::test {

class ShousaiTest : public ::testing::Test {
 protected:
  using D = CDlgShousai;

  ShousaiTest() {
    dir.Write("base.csv", Sjis("コード,品名,数量\r\n1,りんご,3\r\n"));
    for (const char* name : {"h1.csv", "h2.csv", "h3.csv", "h4.csv", "h5.csv"}) {
      dir.Write(name, Sjis("コード,単価\r\n1,100\r\n"));
    }
  }

  CHukaFileData Huka(const char* name, int title, int base_key, int huka_key) const {
    CHukaFileData h;
    h.m_szFileName = dir.File(name);
    h.m_bTitleRow = title;
    h.m_nBaseKeyPos = base_key;
    h.m_nHukaKeyPos = huka_key;
    return h;
  }

  // A job as Change hands it over: named, both files, additional files on.
  void GiveExistingJob(int huka_count) {
    entry.m_szJobName = Sjis("月次");
    entry.m_szJobFileName = dir.File("月次.dats");
    record.m_szInputFile = dir.File("base.csv");
    record.m_szOutputFile = dir.File("out.csv");
    record.m_bAddHukaItems = 1;
    const char* names[] = {"h1.csv", "h2.csv", "h3.csv", "h4.csv", "h5.csv"};
    for (int i = 0; i < huka_count; ++i) huka.push_back(Huka(names[i], i % 2 == 0 ? 1 : 0, i + 1, i + 2));
  }

  D& Make(const char* caption_utf8 = "新規作成") {
    dialog = std::make_unique<D>(&entry, &record, &huka, dir.Dir(), ui);
    dialog->m_strCaption = Sjis(caption_utf8);
    return *dialog;
  }

  QLineEdit* Box(int id) const { return QtOf(*dialog).Edit(id); }
  ListView& Rows() const { return *QtOf(*dialog).List(D::kIdHukaList); }
  std::string Cell(int row, int col) const { return Rows().GetItemText(row, col); }
  bool Enabled(int id) const { return QtOf(*dialog).Control(id)->isEnabled(); }
  // Leaves `id` with a Tab, so its focus-loss handler runs as for a user.
  void TabOutOf(int id) {
    QtOf(*dialog).Control(id)->setFocus();
    QTest::keyClick(QtOf(*dialog).Control(id), Qt::Key_Tab);
  }
  void Type(int id, const char* utf8) {
    Box(id)->setFocus();
    Box(id)->clear();
    TypeText(Box(id), QString::fromUtf8(utf8));
  }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : ui.messages) texts.push_back(m.text);
    return texts;
  }

  TempDir dir;
  ScriptedUi ui;
  CGyoumumeiListData entry;
  CGyoumuData record;
  std::vector<CHukaFileData> huka;
  std::unique_ptr<D> dialog;
};

}  // namespace colvane::test
