// The checks a job passes before it is kept, in one place for every program
// that takes a job from a person: the job detail dialog (業務詳細) when it is
// confirmed, the additional-file dialog (付加ファイルの設定) when one file is,
// and colvane-cli import for a whole job read from JSON.
//
// A refusal says which rule failed, the warning to show (CP932, shown under
// the caption "警告") and the first field at fault, so that a dialog can put
// the focus there and import can name the key.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "job/records.h"

namespace colvane {

enum class JobRule {
  kFieldsMissing,     // "入力データが正しくありません"
  kJobNameUnusable,   // the name can make no job file (job_name_rules.h)
  kPathTooLong,       // "…のパスが長すぎます（1023バイトまで）"
  kTooManyHukaFiles,  // "付加ファイルは５個を超えることができません"
  kHukaFileInvalid,   // "入力データに誤りがあります"
};

enum class JobField {
  kJobName,
  kInputFile,
  kOutputFile,
  kHukaFiles,     // the list of additional files as a whole
  kHukaFileName,  // of one additional file
  kBaseKeyPos,
  kHukaKeyPos,
};

struct JobRefusal {
  JobRule rule;
  JobField field;
  std::string text;    // CP932
  int huka_file = -1;  // the additional file (0-based) of a whole-job check
};

// The job detail dialog's fields at its confirmation, in the order it
// checks them: none of the three texts empty and, when items of other files
// are added, at least one additional file ("入力データが正しくありません",
// the first empty field at fault, else the list); then the job name
// (JobNameProblem); then the base and output paths, each fitting its field.
struct JobDetailFields {
  std::string_view job_dir;  // where the job file is made from the name
  std::string_view job_name;
  std::string_view input_file;
  std::string_view output_file;
  int add_huka_items = 0;
  std::size_t huka_files = 0;
};
[[nodiscard]] std::optional<JobRefusal> CheckJobDetail(const JobDetailFields& fields);

// A new additional file when the job holds `huka_files` already: a sixth is
// refused.
[[nodiscard]] std::optional<JobRefusal> CheckRoomForHukaFile(std::size_t huka_files);

// One additional file at its confirmation: a path, and key positions of 0
// or more ("入力データに誤りがあります", the first field at fault); then the
// path fitting its field.
[[nodiscard]] std::optional<JobRefusal> CheckHukaFile(std::string_view file_name, int base_key_pos,
                                                      int huka_key_pos);

// A path must fit a record's path field (1023 bytes). `label_utf8` names the
// box in the warning, e.g. "ベースファイル". "" when it fits.
[[nodiscard]] std::string PathProblem(std::string_view label_utf8, std::string_view path);

// A whole job, as a person meets the checks who types it into the dialogs:
// the additional files one by one as they are added (a sixth refused; each
// checked as its dialog checks it, which only happens where the job detail
// dialog lets files be added: items of other files on and a base file
// named), then the job detail dialog's confirmation.
[[nodiscard]] std::optional<JobRefusal> CheckJob(std::string_view job_dir, const CGyoumumeiListData& entry,
                                                 const CGyoumuData& data,
                                                 const std::vector<CHukaFileData>& huka_files);

}  // namespace colvane
