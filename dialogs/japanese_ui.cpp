#include "dialogs/japanese_ui.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "dialogs/dialog_units.h"

namespace colvane {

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
  return true;
}

}  // namespace colvane
