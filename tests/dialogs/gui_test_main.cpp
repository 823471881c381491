// The main of the widget test executables: one QApplication for all tests,
// on whatever platform QT_QPA_PLATFORM names (offscreen under ctest).
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // Listing the tests at build time runs this without ctest's environment:
  // never reach for a display unless one is asked for.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
