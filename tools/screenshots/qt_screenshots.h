// What the Qt screenshot programs share: a window saved as a picture once
// it is drawn, and the program's start.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdio>

#include "dialogs/qt/japanese_ui.h"

namespace colvane::test {

// Shows `window` in front, waits until it is drawn and saves it to `path`.
inline bool SavePicture(QWidget& window, const QString& path) {
  window.show();
  window.raise();
  window.activateWindow();
  (void)QTest::qWaitForWindowExposed(&window);
  QTest::qWait(200);
  const bool ok = window.grab().save(path);
  std::printf("%s %s\n", ok ? "wrote" : "could not write", path.toLocal8Bit().constData());
  return ok;
}

// The program: the application prepared as colvane's own, then `run` with
// the one argument, the output folder.
inline int ScreenshotMain(int argc, char** argv, int (*run)(const QString& out)) {
  QApplication app(argc, argv);
  PrepareJapaneseUi(app);  // as the application starts
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  return run(QString::fromLocal8Bit(argv[1]));
}

}  // namespace colvane::test
