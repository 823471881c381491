// The stored bytes of job lists and job files, spelled out by the tests
// themselves so that what colvane-cli reads and writes is checked against
// the format, not against the core's own writer.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/stored_bytes.h"  // Example82Bytes

namespace colvane::test {

// A 4-byte little-endian integer.
std::string ArchiveInt(int value);
// A string with its length prefix (one byte below 255, else FF and 2 bytes).
std::string ArchiveString(std::string_view cp932);

// A job list: count, then name and job file path per entry (CP932).
std::string JobListBytes(const std::vector<std::pair<std::string, std::string>>& entries);

// A "Ver1.02" job file. Texts are CP932.
struct JobFileSpec {
  struct Huka {
    std::string file;
    int title_row = 1, base_key = 1, huka_key = 1;
  };
  struct Item {
    std::string kind, name;
    int pos = 0, convert = 0;
  };
  std::string job_name;
  std::string input_file;
  int input_title_row = 1;
  int add_huka_items = 0;
  std::vector<Huka> huka_files;
  std::string output_file;
  int insert_title_row = 1;
  int sort = 0;
  std::string sort_names[3];
  int sort_pos[3] = {-1, -1, -1};
  int sort_order[3] = {0, 0, 0};
  std::vector<Item> items;
};
std::string JobFileBytes(const JobFileSpec& job);

}  // namespace colvane::test
