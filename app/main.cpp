// colvane: the desktop application.
#include <QApplication>

#include "app/colvane_app.h"
#include "dialogs/qt_ui_services.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  colvane::QtUiServices ui;
  colvane::CColvaneApp app;
  app.InitInstance(QApplication::arguments(), ui);
  return 0;
}
