// A job folder in a fresh temporary folder, and small helpers to fill it.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/cli_runner.h"
#include "support/job_file_bytes.h"
#include "support/test_support.h"

namespace colvane::test {

class CliTest : public ::testing::Test {
 protected:
  // The job folder as the --dir argument (UTF-8).
  std::string DirArg() const { return dir_.Utf8(); }
  // CP932 path of a file in the job folder, as a job or the list holds it.
  std::string SjisPath(std::string_view name_utf8) const { return dir_.File(name_utf8); }
  // A text file whose content is written here in UTF-8 and stored as Shift-JIS.
  void WriteSjis(std::string_view name_utf8, std::string_view text_utf8) const {
    dir_.Write(name_utf8, Sjis(text_utf8));
  }
  // A job list of (name, job file name in the folder) pairs, both UTF-8.
  void WriteList(const std::vector<std::pair<std::string, std::string>>& entries) const {
    std::vector<std::pair<std::string, std::string>> sjis;
    for (const auto& [name, file] : entries) sjis.emplace_back(Sjis(name), SjisPath(file));
    dir_.Write("GyoumumeiList.dat", JobListBytes(sjis));
  }
  // Everything in the job folder with its bytes, to see that nothing changed;
  // but the run history and its lock: a run's row there, done or stopped, is
  // the one change every run makes on purpose (history_test.cpp).
  std::vector<std::pair<std::string, std::string>> Snapshot() const {
    std::vector<std::pair<std::string, std::string>> files;
    std::set<std::pair<std::string, bool>> names;  // (name, is a folder)
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
      const std::string name = PathUtf8(e.path().filename());
      if (name == "実行履歴.csv" || name == "実行履歴.csv.lock") continue;
      names.emplace(name, e.is_directory());
    }
    // A folder is there or not; its bytes are no one's to read (Windows refuses).
    for (const auto& [n, folder] : names) files.emplace_back(n, folder ? "<folder>" : dir_.Read(n));
    return files;
  }

  TempDir dir_;
};

}  // namespace colvane::test
