// Every window without a mouse, and as a screen reader reads it: the keys
// of the shared dialog machinery (Enter on a focused button, access keys,
// Home and End in lists, the window menu's keys) tried window by window,
// and every control a user can reach checked for a spoken name.
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableWidgetItem>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/about_dlg.h"
#include "dialogs/dlg_kakunin.h"
#include "dialogs/dlg_settei_huka_file.h"
#include "dialogs/dlg_settei_layout.h"
#include "dialogs/dlg_settei_sort.h"
#include "dialogs/dlg_shousai.h"
#include "dialogs/qt/list_view.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "keyboard_cases.h"
#include "main_window_fixture.h"
#include "widget_test_util.h"

namespace colvane::test {
namespace {

// The job folder and the working objects every window of the table opens
// over: three jobs, a base file, one additional file.
class KeyboardTest : public MainWindowTest {
 protected:
  KeyboardTest() {
    WriteJobs({"甲", "乙", "丙"});
    test::WriteKeyWindowFiles(dir, entry, record, huka);
  }

  using Window = KeyWindow;

  // The window, made and shown as its opener shows it (without a modal
  // loop of its own, so that the test can drive it).
  DialogBase& Show(Window which) {
    switch (which) {
      case Window::kMain:
        return Open();
      case Window::kDetail:
        dialog = std::make_unique<CDlgShousai>(&entry, &record, &huka, dir.Dir(), ui);
        break;
      case Window::kHukaFile:
        dialog = std::make_unique<CDlgSetteiHukaFile>(&huka.front(), Sjis("コード,品名,数量"), ui);
        break;
      case Window::kLayout:
        dialog = std::make_unique<CDlgSetteiLayout>(&record, &huka, ui);
        break;
      case Window::kSort:
        dialog = std::make_unique<CDlgSetteiSort>(&record, ui);
        break;
      case Window::kAbout:
        dialog = std::make_unique<CAboutDlg>(dir.Dir(), ui, nullptr);
        break;
    }
    dialog->Create();
    ShowActive(*dialog);
    return *dialog;
  }

  static int FocusedId(DialogBase& d) {
    QWidget* focus = QApplication::focusWidget();
    for (const ControlSpec& spec : d.Template().controls) {
      QWidget* control = QtOf(d).Control(spec.id);
      if (control != nullptr && (control == focus || control->isAncestorOf(focus))) return spec.id;
    }
    return -1;
  }

  CGyoumumeiListData entry;
  CGyoumuData record;
  std::vector<CHukaFileData> huka;
  std::unique_ptr<DialogBase> dialog;
};

struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

Key QtKey(const Stroke& stroke) {
  switch (stroke.key) {
    case Stroke::kDown: return {Qt::Key_Down};
    case Stroke::kTab: return {Qt::Key_Tab};
    case Stroke::kEnd: return {Qt::Key_End};
    case Stroke::kHome: return {Qt::Key_Home};
    case Stroke::kReturn: return {Qt::Key_Return};
    case Stroke::kSpace: return {Qt::Key_Space};
    case Stroke::kAltLetter: return {static_cast<Qt::Key>(Qt::Key_A + (stroke.letter - 'A')), Qt::AltModifier};
  }
  return {Qt::Key_unknown};
}

// The cases the Windows front end runs too (tests/dialogs/keyboard_cases.h).
TEST_F(KeyboardTest, KeysMoveTheFocusOrActAsTheSharedTableSays) {
  for (const KeyCase& c : SharedKeyCases()) {
    SCOPED_TRACE(c.what);
    ui.file_requests.clear();
    DialogBase& d = Show(c.window);
    if (c.start != 0) QtOf(d).Control(c.start)->setFocus(Qt::TabFocusReason);
    for (const Stroke& stroke : c.keys) {
      QWidget* target = QApplication::focusWidget();
      ASSERT_NE(target, nullptr);
      const Key k = QtKey(stroke);
      QTest::keyClick(target, k.key, k.modifiers);
    }
    if (c.focus != 0) {
      EXPECT_EQ(FocusedId(d), c.focus);
    }
    if (c.list != 0) {
      EXPECT_EQ(QtOf(d).List(c.list)->SelectedRows(), c.selected);
    }
    EXPECT_EQ(QtOf(d).isVisible(), !c.ends);
    if (c.file_requests >= 0) {
      EXPECT_EQ(ui.file_requests.size(), static_cast<std::size_t>(c.file_requests));
    }
    for (int id : c.enabled) EXPECT_TRUE(QtOf(d).Control(id)->isEnabled()) << id;
    for (int id : c.disabled) EXPECT_FALSE(QtOf(d).Control(id)->isEnabled()) << id;
    QtOf(d).hide();
  }
}

// The cases of the Qt front end alone: keys the Windows dialog manager
// handles its own way (Ctrl+Space in a list, the window menu's keys), and
// the result of a dialog closed by Enter.
TEST_F(KeyboardTest, KeysMoveTheFocusOrActAsTheTableSays) {
  using W = Window;
  struct Case {
    const char* what;
    W window;
    int start;  // the control focused first; 0: as the window opens
    std::vector<Key> keys;
    int focus;  // the control focused afterwards; 0: not checked
    std::function<void(DialogBase&)> effect;
  } const cases[] = {
      {"Ctrl+Space leaves no job selected and 実行 off", W::kMain, 0,
       {{Qt::Key_Down}, {Qt::Key_Space, Qt::ControlModifier}}, 1000,
       [this](DialogBase&) {
         EXPECT_TRUE(JobList().SelectedRows().empty());
         EXPECT_FALSE(CommandsEnabled());
       }},
      {"Ctrl+Space that clears the additional-file selection turns 変更 and 削除 off", W::kDetail,
       CDlgShousai::kIdHukaList, {{Qt::Key_Down}, {Qt::Key_Space, Qt::ControlModifier}}, CDlgShousai::kIdHukaList,
       [](DialogBase& d) {
         EXPECT_TRUE(QtOf(d).List(CDlgShousai::kIdHukaList)->SelectedRows().empty());
         EXPECT_FALSE(QtOf(d).Control(CDlgShousai::kIdHukaChange)->isEnabled());
         EXPECT_FALSE(QtOf(d).Control(CDlgShousai::kIdHukaDelete)->isEnabled());
       }},
      {"Shift+F10 opens the window menu", W::kMain, 0, {{Qt::Key_F10, Qt::ShiftModifier}}, 0,
       [](DialogBase& d) {
         QMenu* menu = QtOf(d).WindowMenu();
         EXPECT_TRUE(menu->isVisible());
         menu->close();
       }},
      {"the Menu key opens the window menu", W::kMain, 0, {{Qt::Key_Menu}}, 0,
       [](DialogBase& d) {
         QMenu* menu = QtOf(d).WindowMenu();
         EXPECT_TRUE(menu->isVisible());
         menu->close();
       }},
      {"Enter on a focused 設定 confirms", W::kSort, kIdConfirm, {{Qt::Key_Return}}, 0,
       [](DialogBase& d) {
         EXPECT_FALSE(QtOf(d).isVisible());
         EXPECT_EQ(QtOf(d).result(), QDialog::Accepted);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DialogBase& d = Show(c.window);
    if (c.start != 0) QtOf(d).Control(c.start)->setFocus(Qt::TabFocusReason);
    for (const Key& k : c.keys) {
      QWidget* target = QApplication::focusWidget();
      ASSERT_NE(target, nullptr);
      QTest::keyClick(target, k.key, k.modifiers);
    }
    if (c.focus != 0) {
      EXPECT_EQ(FocusedId(d), c.focus);
    }
    if (c.effect) c.effect(d);
    QtOf(d).hide();
  }
}

// The style draws a focus frame only in a window where the focus has moved
// by key; the first Tab in a fresh window must already count as one, or a
// keyboard user sees no frame until the second.
TEST_F(KeyboardTest, TheFirstTabInEveryWindowShowsTheFocusFrame) {
  for (Window which : {Window::kMain, Window::kDetail, Window::kHukaFile, Window::kLayout, Window::kSort,
                       Window::kAbout}) {
    DialogBase& d = Show(which);
    SCOPED_TRACE(QtOf(d).windowTitle().toStdString());
    QtOf(d).setAttribute(Qt::WA_KeyboardFocusChange, false);
    QWidget* before = QApplication::focusWidget();
    ASSERT_NE(before, nullptr);
    QTest::keyClick(before, Qt::Key_Tab);
    QWidget* after = QApplication::focusWidget();  // the About box's OK is its only stop
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->window()->testAttribute(Qt::WA_KeyboardFocusChange));
    QtOf(d).hide();
  }
}

// Every control a user can reach in `d` (and the progress bar) has a name a
// screen reader speaks, and every list column a header.
void ExpectEveryReachableControlNamed(DialogBase& d) {
  SCOPED_TRACE(QtOf(d).windowTitle().toStdString());
  for (std::size_t row = 0; row < d.Template().controls.size(); ++row) {
    QWidget* control = QtOf(d).ControlOfRow(row);
    const bool reachable = (control->focusPolicy() & Qt::ClickFocus) != 0;
    if (!reachable && d.Template().controls[row].kind != CtlKind::kProgressBar) continue;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(accessible, nullptr);
    EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << "row " << row;
    if (auto* list = qobject_cast<ListView*>(control)) {
      for (int col = 0; col < list->columnCount(); ++col) EXPECT_FALSE(list->HeaderText(col).isEmpty());
    }
  }
}

TEST_F(KeyboardTest, EveryReachableControlOfEveryWindowHasAName) {
  for (Window which : {Window::kMain, Window::kDetail, Window::kHukaFile, Window::kLayout, Window::kSort,
                       Window::kAbout}) {
    DialogBase& d = Show(which);
    ExpectEveryReachableControlNamed(d);
    QtOf(d).hide();
  }
}

// 業務の確認 has its names and access keys from its template, as every
// window: Alt+F, Alt+P, Alt+J and Alt+H reach its four lists.
TEST_F(KeyboardTest, KakuninIsNamedAndReachedByItsAccessKeys) {
  CGyoumuStore store(dir.Dir(), ui);
  ASSERT_EQ(store.ReadJobList(), 1);
  CDlgKakunin kakunin(dir.Dir(), store.m_arrJobList.at(0), ui);
  kakunin.Create();
  ShowActive(kakunin);
  ExpectEveryReachableControlNamed(kakunin);
  EXPECT_EQ(QtOf(kakunin).Control(kIdKakuninPreview)->accessibleName(),
            QString::fromUtf8("出力プレビュー（先頭 100 行）"));
  EXPECT_EQ(QtOf(kakunin).Control(kIdKakuninHistory)->accessibleName(),
            QString::fromUtf8("実行履歴（最近 5 回）"));
  const struct {
    Qt::Key key;
    int focus;
  } keys[] = {{Qt::Key_P, kIdKakuninPreview}, {Qt::Key_J, kIdKakuninJoins}, {Qt::Key_F, kIdKakuninFindings},
              {Qt::Key_H, kIdKakuninHistory}};
  for (const auto& k : keys) {
    QTest::keyClick(QApplication::focusWidget(), k.key, Qt::AltModifier);
    EXPECT_EQ(FocusedId(kakunin), k.focus) << k.focus;
  }
  QtOf(kakunin).hide();
}

// Controls whose shown texts are alike are told apart by their names
// (tests/dialogs/keyboard_cases.h), read through the accessibility
// interface; and no two controls a user can reach in one window share a
// name.
TEST_F(KeyboardTest, AlikeControlsHaveNamesAListenerCanTellApart) {
  for (const SpokenNameCase& c : SpokenNameCases()) {
    DialogBase& d = Show(c.window);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(QtOf(d).Control(c.id));
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.id;
    QtOf(d).hide();
  }
  for (Window which : {Window::kMain, Window::kDetail, Window::kHukaFile, Window::kLayout, Window::kSort,
                       Window::kAbout}) {
    DialogBase& d = Show(which);
    SCOPED_TRACE(QtOf(d).windowTitle().toStdString());
    std::set<QString> names;
    for (std::size_t row = 0; row < d.Template().controls.size(); ++row) {
      QWidget* control = QtOf(d).ControlOfRow(row);
      if ((control->focusPolicy() & Qt::ClickFocus) == 0) continue;
      const QString name = QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
      EXPECT_TRUE(names.insert(name).second) << name.toStdString();
    }
    QtOf(d).hide();
  }
}

TEST_F(KeyboardTest, NamesAreTheLabelsBeforeTheControlsWithoutTheirKeys) {
  DialogBase& layout = Show(Window::kLayout);
  EXPECT_EQ(QtOf(layout).Control(CDlgSetteiLayout::kIdBaseList)->accessibleName(), QString::fromUtf8("ベースファイル"));
  EXPECT_EQ(QtOf(layout).Control(CDlgSetteiLayout::kIdOutputList)->accessibleName(),
            QString::fromUtf8("出力ファイルのレイアウト"));
  // The access key is read from the template; the label shows what it did.
  EXPECT_EQ(qobject_cast<QLabel*>(QtOf(layout).ControlOfRow(0))->text(), QString::fromUtf8("ベースファイル(N)"));
  QtOf(layout).hide();
  DialogBase& about = Show(Window::kAbout);
  EXPECT_EQ(QtOf(about).Control(kIdAboutJobFolder)->accessibleName(), QString::fromUtf8("業務フォルダ"));
  QtOf(about).hide();
}

}  // namespace
}  // namespace colvane::test
