#include "dialogs/qt/japanese_ui.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "dialogs/qt/dialog_units.h"

namespace colvane {

namespace {

// Texts of the file chooser that Qt's Japanese translation does not carry
// (Qt 6 moved them to a class of its own and the translation kept the old
// one): the type of a folder or a drive would read "Folder" among Japanese
// column names.
class ChooserTypeTexts final : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
    if (qstrcmp(source, "Folder") == 0) return QString::fromUtf8("フォルダー");
    if (qstrcmp(source, "Drive") == 0) return QString::fromUtf8("ドライブ");
    return {};
  }
};

}  // namespace

bool PrepareJapaneseUi(QApplication& application) {
  QApplication::setFont(DialogFont());
  // Japanese whatever the locale: the system's own texts are Japanese, and
  // Qt's must match them even when LANG is C.
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QApplication::installTranslator(translator);
  QApplication::installTranslator(new ChooserTypeTexts(&application));
  return true;
}

}  // namespace colvane
