// Stored bytes built value by value for the storage tests, written from the
// format alone (never through the code under test), and remembering where
// each value starts so that corruption tests can name the value they break.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "job/records.h"

namespace colvane::test {

class Bytes {
 public:
  struct Mark {
    std::size_t begin;
    std::size_t end;
    std::string label;  // UTF-8
  };

  Bytes& Int(std::int32_t v, std::string_view label = "");
  // The writer's two forms: one length byte, or FF and two length bytes.
  Bytes& Str(std::string_view cp932, std::string_view label = "");
  Bytes& Raw(std::string_view bytes);

  const std::string& str() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }
  const std::vector<Mark>& marks() const { return marks_; }
  // The label of the value that holds byte `offset`.
  std::string LabelAt(std::size_t offset) const;

 private:
  void Note(std::size_t begin, std::string_view label);

  std::string bytes_;
  std::vector<Mark> marks_;
};

enum class JobVersion { k102, k101, k100, kUnversioned };

// A job file of `version` holding `d` and `files` (the older versions hold
// exactly files[0], or a fresh group when `files` is empty), with the end
// marker where the version has one.
Bytes JobFile(JobVersion version, const CGyoumuData& d, const std::vector<CHukaFileData>& files);

// A job list file of `entries`.
Bytes JobList(const std::vector<CGyoumumeiListData>& entries);

// The 82-byte job file of the format's own example: empty job name, base
// file C:\a.csv with a title row, no additional files, output C:\b.csv with
// a title row, no sorting, no output items.
std::string Example82Bytes();

// A job with something in every field, Japanese texts and two additional
// files, for round trips.
CGyoumuData RichJob();
std::vector<CHukaFileData> RichHukaFiles();

}  // namespace colvane::test
