// The application as a Japanese user sees it. ctest runs these tests twice,
// under LANG=C and under LANG=ja_JP.UTF-8 (the locale of every user we
// have): the dialog font is found in both, no text of any window is cut in
// any candidate font, and Qt's own dialogs speak Japanese.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <gtest/gtest.h>

#include "app/about_dlg.h"
#include "app/colvane_dlg.h"
#include "dialogs/control_texts.h"
#include "dialogs/dlg_settei_huka_file.h"
#include "dialogs/dlg_settei_layout.h"
#include "dialogs/dlg_settei_sort.h"
#include "dialogs/dlg_shousai.h"
#include "dialogs/qt/dialog_units.h"
#include "dialogs/qt/fit_texts.h"
#include "dialogs/qt/japanese_ui.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "dialogs/qt/qt_text.h"
#include "dialogs/qt/qt_ui_services.h"
#include "main_window_fixture.h"
#include "widget_test_util.h"

namespace colvane::test {
namespace {

bool JapaneseLocaleAsked() { return qgetenv("LANG").startsWith("ja_JP"); }

// The names a candidate font goes by in the locales we test: fontconfig
// names a font in the user's language where it has such a name.
const std::set<QString>& NamesOf(const QString& candidate) {
  static const std::map<QString, std::set<QString>> kNames = {
      {"MS UI Gothic", {"MS UI Gothic", QString::fromUtf8("ＭＳ ＵＩ ゴシック")}},
      {"IPAPGothic", {"IPAPGothic", QString::fromUtf8("IPA Pゴシック")}},
      {"Noto Sans CJK JP", {"Noto Sans CJK JP"}},
  };
  return kNames.at(candidate);
}

TEST(JapaneseUi, TheDialogFontIsFoundByWhatItIsInThisLocale) {
  if (JapaneseLocaleAsked()) {
    // A locale that is not generated leaves the C library in "C" and tests
    // nothing of what a Japanese user sees.
    const char* ctype = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_TRUE(ctype != nullptr && std::string(ctype).rfind("ja_JP", 0) == 0)
        << "the ja_JP.UTF-8 locale is not generated here (scripts/install-deps.sh generates it)";
    EXPECT_EQ(QLocale::system().name(), "ja_JP");
  }
  const QStringList installed = InstalledDialogFontFamilies();
  ASSERT_FALSE(installed.isEmpty()) << "no Japanese UI font (fonts-ipafont-gothic) is installed";
  const QFontInfo chosen(DialogFont());
  std::printf("LANG=%s: the dialogs are drawn in \"%s\" %d pt\n", qgetenv("LANG").constData(),
              chosen.family().toUtf8().constData(), chosen.pointSize());
  ::testing::Test::RecordProperty("dialog_font", chosen.family().toStdString());
  EXPECT_EQ(NamesOf(installed.front()).count(chosen.family()), 1u) << chosen.family().toStdString();
  EXPECT_FALSE(chosen.fixedPitch()) << chosen.family().toStdString();
  EXPECT_EQ(chosen.pointSize(), 11);
  // Every candidate found is the font it names, not a stand-in for it.
  for (const QString& family : installed) {
    EXPECT_EQ(NamesOf(family).count(QFontInfo(QFont(family)).family()), 1u) << family.toStdString();
  }
}

// Every window of the application, each built the way its opener builds it
// and filled as a user meets it, in the font asked for.
class EveryWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    WriteJobs({"月次売上", "得意先別売上"});
    dir.Write("base.csv", Sjis("伝票番号,日付,得意先コード,商品コード,数量,金額\r\n"));
    dir.Write("huka.csv", Sjis("得意先コード,得意先名,住所\r\n"));
    entry.m_szJobName = Sjis("月次売上");
    job.m_szInputFile = dir.File("base.csv");
    job.m_szOutputFile = dir.File("out.csv");
    job.m_bAddHukaItems = 1;
    CHukaFileData huka;
    huka.m_szFileName = dir.File("huka.csv");
    huka_files = {huka, huka};
  }

  // Builds each window in `font`, its controls made as for a modal run,
  // and hands it to `check` with its name.
  void ForEachWindow(const QFont& font, const std::function<void(const char*, DialogBase&)>& check) {
    auto visit = [&](const char* name, DialogBase& w) {
      QtOf(w).UseFont(font);
      w.Create();
      check(name, w);
    };
    CColvaneDlg main_window(dir.Dir(), ui);
    visit("main window", main_window);
    CAboutDlg about(dir.Dir(), ui, &main_window);
    visit("About", about);
    CDlgShousai shousai(&entry, &job, &huka_files, dir.Dir(), ui, &main_window);
    visit("job detail", shousai);
    CDlgSetteiHukaFile huka(&huka_files[0], Sjis("伝票番号,日付,得意先コード"), ui, &shousai);
    visit("additional file", huka);
    CDlgSetteiLayout layout(&job, &huka_files, ui, &shousai);
    visit("layout", layout);
    CDlgSetteiSort sort(&job, ui, &shousai);
    visit("sort", sort);
  }

  CGyoumumeiListData entry;
  CGyoumuData job;
  std::vector<CHukaFileData> huka_files;
};

bool HasText(CtlKind kind) {
  return kind == CtlKind::kLabel || kind == CtlKind::kCheckBox || kind == CtlKind::kRadioButton ||
         kind == CtlKind::kPushButton || kind == CtlKind::kGroupBox;
}

TEST_F(EveryWindowTest, EveryTextFitsItsControlInEveryCandidateFont) {
  const QStringList installed = InstalledDialogFontFamilies();
  ASSERT_FALSE(installed.isEmpty());
  int windows = 0;
  for (const QString& family : installed) {
    QFont font(family);
    font.setPointSize(11);
    ForEachWindow(font, [&](const char* name, DialogBase& w) {
      ++windows;
      const std::string where = std::string(name) + " in " + QFontInfo(font).family().toStdString();
      std::set<QString> seen;
      int headers = 0;
      for (const ControlText& t : ControlTexts(QtOf(w))) {
        seen.insert(t.text);
        headers += qobject_cast<const QAbstractItemView*>(t.control) != nullptr;
        EXPECT_LE(t.missing, 0) << where << ": \"" << t.text.toStdString() << "\" lacks " << t.missing
                                << " pixels";
        // Widened controls stay inside the window.
        EXPECT_LE(t.control->geometry().right(), QtOf(w).width() - 1) << where << ": " << t.text.toStdString();
      }
      // A widened control covers no control that the template keeps apart
      // from it.
      const auto& rows = w.Template().controls;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
          const ControlSpec& a = rows[i];
          const ControlSpec& b = rows[j];
          if (DluToPixels(QtOf(w).Units(), a.x, a.y, a.w, a.h).intersects(DluToPixels(QtOf(w).Units(), b.x, b.y, b.w, b.h))) {
            continue;
          }
          EXPECT_FALSE(QtOf(w).ControlOfRow(i)->geometry().intersects(QtOf(w).ControlOfRow(j)->geometry()))
              << where << ": rows " << i << " and " << j << " (" << std::string(a.text) << ", "
              << std::string(b.text) << ")";
        }
      }
      // Every text of the template was looked at, whatever its kind.
      for (const ControlSpec& spec : w.Template().controls) {
        if (HasText(spec.kind) && !spec.text.empty()) {
          // As shown: an access key's "&" is read, not drawn.
          EXPECT_EQ(seen.count(Lit(ShownText(spec.text))), 1u) << where << ": " << std::string(spec.text);
        }
        if (spec.kind == CtlKind::kListView) {
          EXPECT_GT(headers, 0) << where;
        }
      }
    });
  }
  EXPECT_EQ(windows, 6 * installed.size());
}

// The choice buttons are radio buttons to screen readers, in every window.
TEST_F(EveryWindowTest, RadioButtonsAreRadioButtonsToAccessibility) {
  int radios = 0;
  ForEachWindow(DialogFont(), [&](const char* name, DialogBase& w) {
    for (QRadioButton* radio : QtOf(w).findChildren<QRadioButton*>()) {
      ++radios;
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(radio);
      ASSERT_NE(accessible, nullptr) << name;
      EXPECT_EQ(accessible->role(), QAccessible::RadioButton) << name << ": " << radio->text().toStdString();
    }
  });
  EXPECT_EQ(radios, 2 + 2 + 6);  // 連続番号/定数, 変換しない/全角, 昇順/降順 of three keys
}

// Qt's translation is loaded whatever the locale: the file chooser and the
// standard buttons are Japanese under LANG=C too.
TEST(JapaneseUi, TheFileChooserSpeaksJapanese) {
  ASSERT_TRUE(PrepareJapaneseUi(*qApp)) << "qtbase_ja is not installed (qt6-translations-l10n)";
  TempDir dir;
  dir.Write("在庫.csv", "a\r\n");
  std::filesystem::create_directory(dir.Path("月次"));
  QtUiServices ui;
  std::map<std::string, QString> texts;
  QStringList buttons, columns;
  QString folder_type;
  WhenModalShown(nullptr, [&](QWidget* modal) {
    auto* chooser = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(chooser, nullptr);
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
      if (auto* label = chooser->findChild<QLabel*>(QString::fromLatin1(name))) texts[name] = label->text();
    }
    for (QAbstractButton* b : chooser->findChild<QDialogButtonBox*>()->buttons()) buttons << b->text();
    auto* tree = chooser->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(tree, nullptr);
    for (int col = 0; col < tree->model()->columnCount(tree->rootIndex()); ++col) {
      columns << tree->model()->headerData(col, Qt::Horizontal).toString();
    }
    // Nothing cut once the folder is read: the detail columns (a Japanese
    // date is wider than Qt's default) and the names of the places.
    auto* places = chooser->findChild<QListView*>(QStringLiteral("sidebar"));
    ASSERT_NE(places, nullptr);
    // (The tree's own measure is protected in QTreeView, public in its base.)
    const QAbstractItemView* view = tree;
    const auto fits = [&] {
      if (tree->model()->rowCount(tree->rootIndex()) == 0) return false;
      for (int col = 1; col < tree->header()->count(); ++col) {
        if (tree->columnWidth(col) < view->sizeHintForColumn(col)) return false;
      }
      return places->viewport()->width() >= places->sizeHintForColumn(0);
    };
    // A folder's type is Japanese too (Qt's translation lacks that text).
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return tree->model()->rowCount(tree->rootIndex()) == 2; }, 5000));
    for (int row = 0; row < 2; ++row) {
      const QModelIndex name = tree->model()->index(row, 0, tree->rootIndex());
      if (name.data().toString() == QString::fromUtf8("月次")) {
        folder_type = tree->model()->index(row, 2, tree->rootIndex()).data().toString();
      }
    }
    EXPECT_TRUE(QTest::qWaitFor(fits, 5000))
        << "date column " << tree->columnWidth(3) << " < " << view->sizeHintForColumn(3)
        << ", places " << places->viewport()->width() << " < " << places->sizeHintForColumn(0);
    chooser->reject();
  });
  ui.ChooseCsvFile(dir.Dir(), Sjis("在庫.csv"));
  EXPECT_EQ(texts["lookInLabel"], QString::fromUtf8("アドレス:"));
  EXPECT_EQ(texts["fileNameLabel"], QString::fromUtf8("ファイル名(&N):"));
  EXPECT_EQ(texts["fileTypeLabel"], QString::fromUtf8("ファイルの種類:"));
  buttons.sort();
  EXPECT_EQ(buttons, QStringList({QString::fromUtf8("キャンセル"), QString::fromUtf8("開く(&O)")}));
  EXPECT_EQ(columns, QStringList({QString::fromUtf8("名前"), QString::fromUtf8("サイズ"), QString::fromUtf8("タイプ"),
                                  QString::fromUtf8("更新日")}));
  EXPECT_EQ(folder_type, QString::fromUtf8("フォルダー"));

  // A message's OK button, from the same translation.
  QString ok;
  WhenModalShown(nullptr, [&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    ok = box->button(QMessageBox::Ok)->text();
    box->button(QMessageBox::Ok)->click();
  });
  ui.ShowMessage(Sjis("処理が終了しました"), Sjis("Colvane"), MsgButtons::kOk, MsgIcon::kInformation);
  EXPECT_EQ(ok, QString::fromUtf8("OK"));
}

}  // namespace
}  // namespace colvane::test
