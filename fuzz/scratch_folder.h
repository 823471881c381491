// A private folder for one fuzzing process, on a memory file system when
// there is one: every input is written to a real file and read back, as the
// storage code only works on files.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace colvane::fuzz {

class ScratchFolder {
 public:
  ScratchFolder() {
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string tmpl = std::string(base) + "/colvane-fuzz-XXXXXX";
    if (!::mkdtemp(tmpl.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    path_ = tmpl;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder as path text with a trailing separator (ASCII, so CP932 too).
  std::string Dir() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

}  // namespace colvane::fuzz
