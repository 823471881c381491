// The JSON form of a job: one object whose keys mirror the records. Texts
// are UTF-8 strings, flags and numbers are integers.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "job/records.h"

namespace colvane::cli {

// A job as a command sees it: its list entry, its record, its additional files.
struct JobDocument {
  CGyoumumeiListData entry;
  CGyoumuData data;
  std::vector<CHukaFileData> huka_files;
};

// A JSON form that cannot be taken, or a text that cannot be given. The
// message names the key, for example "hukaFiles[1].baseKeyPos: ...".
class JobJsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Keys in the order of the records. A text whose bytes have no Unicode form
// is refused: printed with a replacement character, it would come back from
// an import as a different text.
nlohmann::ordered_json JobToJson(const JobDocument& job);

// The job the JSON describes. A missing key keeps the value of a reset
// record (a fresh element inside the lists); an unknown key, a value of the
// wrong type, a number outside the integer range, a text without a CP932 form
// or a text longer than its field is refused. "jobFile" is checked to be a
// text and otherwise ignored: the entry's job file path is left empty.
JobDocument JobFromJson(const nlohmann::json& json);

}  // namespace colvane::cli
