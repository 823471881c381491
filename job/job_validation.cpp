#include "job/job_validation.h"

#include "job/job_name_rules.h"
#include "platform/text/cp932.h"

namespace colvane {

namespace {

std::optional<JobRefusal> PathRefusal(JobField field, std::string_view label_utf8, std::string_view path) {
  std::string problem = PathProblem(label_utf8, path);
  if (problem.empty()) return std::nullopt;
  return JobRefusal{JobRule::kPathTooLong, field, std::move(problem)};
}

}  // namespace

std::string PathProblem(std::string_view label_utf8, std::string_view path) {
  if (FixedText<kPathSize>::Fits(path)) return {};
  std::string text(label_utf8);
  text.append("のパスが長すぎます（1023バイトまで）");
  return cp932::Text(text);
}

std::optional<JobRefusal> CheckJobDetail(const JobDetailFields& f) {
  if (f.job_name.empty() || f.input_file.empty() || f.output_file.empty() ||
      (f.add_huka_items == 1 && f.huka_files == 0)) {
    // The message names no field: the first at fault is the one to show.
    const JobField at_fault = f.job_name.empty()      ? JobField::kJobName
                              : f.input_file.empty()  ? JobField::kInputFile
                              : f.output_file.empty() ? JobField::kOutputFile
                                                      : JobField::kHukaFiles;
    return JobRefusal{JobRule::kFieldsMissing, at_fault, cp932::Text("入力データが正しくありません")};
  }
  // The name becomes part of a file path and every text goes into a
  // bounded field: refuse what would leave the job folder or be cut.
  if (std::string problem = JobNameProblem(f.job_dir, f.job_name); !problem.empty()) {
    return JobRefusal{JobRule::kJobNameUnusable, JobField::kJobName, std::move(problem)};
  }
  if (auto refusal = PathRefusal(JobField::kInputFile, "ベースファイル", f.input_file)) return refusal;
  return PathRefusal(JobField::kOutputFile, "出力ファイル", f.output_file);
}

std::optional<JobRefusal> CheckRoomForHukaFile(std::size_t huka_files) {
  if (huka_files < static_cast<std::size_t>(kMaxHukaFiles)) return std::nullopt;
  return JobRefusal{JobRule::kTooManyHukaFiles, JobField::kHukaFiles,
                    cp932::Text("付加ファイルは５個を超えることができません")};
}

std::optional<JobRefusal> CheckHukaFile(std::string_view file_name, int base_key_pos, int huka_key_pos) {
  if (file_name.empty() || base_key_pos < 0 || huka_key_pos < 0) {
    const JobField at_fault = file_name.empty()  ? JobField::kHukaFileName
                              : base_key_pos < 0 ? JobField::kBaseKeyPos
                                                 : JobField::kHukaKeyPos;
    return JobRefusal{JobRule::kHukaFileInvalid, at_fault, cp932::Text("入力データに誤りがあります")};
  }
  return PathRefusal(JobField::kHukaFileName, "付加ファイル", file_name);
}

std::optional<JobRefusal> CheckJob(std::string_view job_dir, const CGyoumumeiListData& entry,
                                   const CGyoumuData& data, const std::vector<CHukaFileData>& huka_files) {
  // The job detail dialog takes new additional files only while items of
  // other files are added and a base file is named; the count holds for
  // every job, as no job keeps more than five.
  const bool files_added = data.m_bAddHukaItems == 1 && !data.m_szInputFile.empty();
  for (std::size_t i = 0; i < huka_files.size(); ++i) {
    std::optional<JobRefusal> refusal = CheckRoomForHukaFile(i);
    if (!refusal && files_added) {
      const CHukaFileData& file = huka_files[i];
      refusal = CheckHukaFile(file.m_szFileName.view(), file.m_nBaseKeyPos, file.m_nHukaKeyPos);
    }
    if (refusal) {
      refusal->huka_file = static_cast<int>(i);
      return refusal;
    }
  }
  return CheckJobDetail({job_dir, entry.m_szJobName.view(), data.m_szInputFile.view(),
                         data.m_szOutputFile.view(), data.m_bAddHukaItems, huka_files.size()});
}

}  // namespace colvane
