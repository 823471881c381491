// The checks of a job's files: what the run would fail to open, and an
// output that would replace a file the job or the folder needs.
#include <string>

#include "check/job_check.h"
#include "platform/files/file.h"
#include "platform/text/cp932.h"
#include "util/my_tool.h"

namespace colvane {

namespace {

CheckFinding Error(std::string text, std::string text_ja) {
  return {CheckFinding::kError, std::move(text), std::move(text_ja)};
}

std::string Ja(std::string_view utf8) { return cp932::Text(utf8); }

constexpr std::string_view kHeldOpen =
    " is open in another program that shares it with nobody (sharing violation); close it there";
constexpr std::string_view kHeldOpenJa =
    " をほかのプログラム (Excel など) が開いていて、読み書きできません (共有違反)。"
    "そのプログラムでファイルを閉じてください。";

// The field names of the JSON form of a job, so that a finding names the
// value a user would change.
std::string AdditionalField(std::size_t i) {
  return "hukaFiles[" + std::to_string(i + 1) + "].fileName";
}

// `label_ja`: the file as the window names it (ベースファイル, 付加ファイル1).
void CheckInput(std::string_view field, const std::string& label_ja, const std::string& path,
                std::vector<CheckFinding>& findings) {
  const std::string named = std::string(field) + ": ";
  const std::string file_ja = label_ja + " " + path;
  if (path.empty()) {
    findings.push_back(Error(named + "no file is named",
                             label_ja + Ja("が指定されていません。業務の設定でファイルを選んでください。")));
    return;
  }
  const FileKind kind = GetFileKind(path);
  if (kind == FileKind::kMissing) {
    findings.push_back(Error(named + path + " not found",
                             file_ja + Ja(" が見つかりません。ファイルの場所を確かめるか、業務の設定で選び直してください。")));
  } else if (kind != FileKind::kRegular) {
    findings.push_back(Error(named + path + " is not a regular file",
                             file_ja + Ja(" は通常のファイルではありません。業務の設定で CSV ファイルを選び直してください。")));
  } else if (!MayRead(path)) {
    findings.push_back(Error(named + path + " cannot be read",
                             file_ja + Ja(" を読み込めません。ファイルの読み取りの権限を確かめてください。")));
  } else if (FileReader reader; reader.Open(path) == kFileSharingViolation) {
    // Opened as the run opens it: a program holding the file without
    // sharing it (a spreadsheet with the file open) makes the run fail.
    findings.push_back(Error(named + path + std::string(kHeldOpen),
                             file_ja + Ja(kHeldOpenJa)));
  }
}

std::string AdditionalLabelJa(std::size_t i) { return Ja("付加ファイル") + std::to_string(i + 1); }

}  // namespace

void CheckInputsReadable(const CheckedJob& job, std::vector<CheckFinding>& findings) {
  CheckInput("inputFile", Ja("ベースファイル"), job.base, findings);
  for (std::size_t i = 0; i < job.additional.size(); ++i) {
    CheckInput(AdditionalField(i), AdditionalLabelJa(i), job.additional[i], findings);
  }
}

void CheckOutputFolderWritable(const CheckedJob& job, std::vector<CheckFinding>& findings) {
  if (job.output.empty()) {
    findings.push_back(Error("outputFile: no file is named",
                             Ja("出力ファイルが指定されていません。業務の設定で出力ファイルを指定してください。")));
    return;
  }
  if (GetFileKind(job.output) == FileKind::kDirectory) {
    findings.push_back(Error("outputFile: " + job.output + " is a folder",
                             Ja("出力ファイル ") + job.output +
                                 Ja(" はフォルダーです。業務の設定でファイル名を指定してください。")));
    return;
  }
  std::string folder = CMyTool::GetDirPart(job.output);
  if (folder.empty()) folder = "./";
  if (GetFileKind(folder) != FileKind::kDirectory) {
    findings.push_back(Error("outputFile: the folder " + folder + " does not exist",
                             Ja("出力ファイルのフォルダー ") + folder +
                                 Ja(" がありません。フォルダーを作るか、業務の設定で出力ファイルを指定し直してください。")));
  } else if (!MayWriteIn(folder)) {
    findings.push_back(Error("outputFile: the folder " + folder + " cannot be written",
                             Ja("出力ファイルのフォルダー ") + folder +
                                 Ja(" に書き込めません。書き込みの権限を確かめるか、別のフォルダーを指定してください。")));
  }
  // The output file itself, as the run's writer looks at it before it
  // writes anything.
  const int cause = ReplaceCause(job.output);
  if (cause == kFileSharingViolation || cause == kFileLockViolation) {
    findings.push_back(Error("outputFile: " + job.output + std::string(kHeldOpen),
                             Ja("出力ファイル ") + job.output + Ja(kHeldOpenJa)));
  } else if (cause == kFileAccessDenied && GetFileKind(job.output) == FileKind::kRegular) {
    findings.push_back(Error("outputFile: " + job.output +
                                 " may not be replaced (marked read-only, or no right to write it)",
                             Ja("出力ファイル ") + job.output +
                                 Ja(" は読み取り専用か、書き込みの権限がないため置き換えられません。"
                                    "読み取り専用を外すか、権限を確かめてください。")));
  }
}

void CheckOutputOverwritesNothing(const CheckedJob& job, std::vector<CheckFinding>& findings) {
  struct Named {
    std::string what;
    std::string what_ja;
    const std::string* path;
  };
  std::vector<Named> needed = {{"the base file", Ja("ベースファイル"), &job.base}};
  for (std::size_t i = 0; i < job.additional.size(); ++i) {
    needed.push_back(
        {"additional file " + std::to_string(i + 1), AdditionalLabelJa(i), &job.additional[i]});
  }
  needed.push_back({"the job file", Ja("業務ファイル"), &job.job_file});
  needed.push_back({"the job list", Ja("業務名リスト"), &job.list_path});
  for (const Named& n : needed) {
    // The same test the run makes before it writes (run/run_files.cpp).
    if (!n.path->empty() && IsSameFile(job.output, *n.path)) {
      findings.push_back(Error("outputFile: " + job.output + " is " + n.what +
                                   "; the run would replace it",
                               Ja("出力ファイル ") + job.output + Ja(" は") + n.what_ja +
                                   Ja("と同じファイルです。実行すると置き換えられてしまいます。業務の設定で別の出力ファイルを指定してください。")));
    }
  }
}

}  // namespace colvane
