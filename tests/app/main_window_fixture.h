// A job folder in a temporary directory and the real main window over it,
// with scripted UI services.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/colvane_dlg.h"
#include "dialogs/qt/list_view.h"
#include "scripted_ui.h"
#include "support/test_support.h"

namespace colvane::test {

class MainWindowTest : public ::testing::Test {
 protected:
  // Writes a job named `name_utf8` (job file and base file) without touching
  // the list; its output goes to "<tag>-out.csv".
  void WriteJobFile(const std::string& name_utf8, const std::string& tag);
  // Writes the job list file with these names, each pointing at the job file
  // the naming rule gives.
  void WriteJobList(const std::vector<std::string>& names_utf8);
  // Both of the above, each job tagged "job<i>".
  void WriteJobs(const std::vector<std::string>& names_utf8);
  // The names in the job list file on disk (UTF-8).
  std::vector<std::string> JobListOnDisk();

  // Builds the window as the application does and shows it.
  CColvaneDlg& Open();

  std::vector<std::string> Rows() const;  // UTF-8
  // The job list as the widget it is.
  ListView& JobList() const;
  // Run, Change and Delete share one state; fails the test when they differ.
  bool CommandsEnabled() const;
  void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void ClickBelowRows();
  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void Click(int id);

  TempDir dir;
  ScriptedUi ui;
  std::unique_ptr<CColvaneDlg> window;
};

}  // namespace colvane::test
