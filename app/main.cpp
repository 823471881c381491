// colvane: the desktop application.
#include <QApplication>
#include <cstdio>

#include <string>
#include <vector>

#include "app/colvane_app.h"
#include "dialogs/qt/japanese_ui.h"
#include "dialogs/qt/qt_text.h"
#include "dialogs/qt/qt_ui_services.h"
#include "platform/files/file.h"
#include "platform/system/terminal.h"

int main(int argc, char** argv) {
  // Before anything is opened: a closed standard stream's number is no
  // file's (terminal.h).
  (void)colvane::KeepClosedStandardStreamsClosed();
  colvane::InstallFileSignalHandlers();
  QApplication application(argc, argv);
  // Lets a desktop match the windows to the installed desktop entry (its
  // name, its icon) rather than guess from the program's name.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.colvane.Colvane"));
  if (!colvane::PrepareJapaneseUi(application)) {
    std::fprintf(stderr, "colvane: Qt's Japanese translation (qtbase_ja) is not installed; "
                         "the file chooser speaks English\n");
  }
  // The profile key is set, as it always was; nothing is stored under it.
  QCoreApplication::setOrganizationName(
      colvane::Lit("アプリケーション ウィザードで生成されたローカル アプリケーション"));
  std::vector<std::string> arguments;
  for (const QString& argument : QApplication::arguments()) arguments.push_back(argument.toStdString());
  colvane::QtUiServices ui;
  colvane::CColvaneApp app;
  app.InitInstance(arguments, ui);
  return 0;
}
