/*
 * Turns the plain values the command-line tests spell out into stored bytes by running them
 * through the storage tests' Bytes builder and JobFile, so both sets of tests rest on one
 * encoding.
 */
#include "support/job_file_bytes.h"

#include <utility>

#include "support/stored_bytes.h"

namespace colvane::test {

// The encoding itself lives once, in the storage tests' byte builder; this
// file only adapts the plain spelling the command-line tests use.

std::string ArchiveInt(int value) { return Bytes().Int(value).str(); }

std::string ArchiveString(std::string_view cp932) { return Bytes().Str(cp932).str(); }

// The entry count as a 4-byte integer, then each entry's name and path as strings; an empty list
// is just four zero bytes.
std::string JobListBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
  Bytes out;
  out.Int(static_cast<int>(entries.size()));
  for (const auto& [name, path] : entries) out.Str(name).Str(path);
  return out.str();
}

// The spec is copied field by field into a CGyoumuData, with array index 0 to 2 filling sort
// fields 1 to 3. The additional files go to JobFile on their own, and the result is always a
// Ver1.02 file.
std::string JobFileBytes(const JobFileSpec& j) {
  CGyoumuData d;
  d.m_szJobName = j.job_name;
  d.m_szInputFile = j.input_file;
  d.m_bInputTitleRow = j.input_title_row;
  d.m_bAddHukaItems = j.add_huka_items;
  d.m_szOutputFile = j.output_file;
  d.m_bInsertTitleRow = j.insert_title_row;
  d.m_bSort = j.sort;
  d.m_szSortKeyName1 = j.sort_names[0];
  d.m_szSortKeyName2 = j.sort_names[1];
  d.m_szSortKeyName3 = j.sort_names[2];
  d.m_nSortKeyPos1 = j.sort_pos[0];
  d.m_nSortKeyPos2 = j.sort_pos[1];
  d.m_nSortKeyPos3 = j.sort_pos[2];
  d.m_nSortOrder1 = j.sort_order[0];
  d.m_nSortOrder2 = j.sort_order[1];
  d.m_nSortOrder3 = j.sort_order[2];
  std::vector<CShuturyokuKoumokuData> items;
  for (const auto& item : j.items) items.push_back({item.kind, item.name, item.pos, item.convert});
  d.SetOutputItems(std::move(items));
  std::vector<CHukaFileData> files;
  for (const auto& h : j.huka_files) {
    files.push_back({h.file, h.title_row, h.base_key, h.huka_key});
  }
  return JobFile(JobVersion::k102, d, files).str();
}

}  // namespace colvane::test
