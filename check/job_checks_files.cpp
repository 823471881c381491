// The findings that stop a run: the run's own preparation (what it meets
// before it writes a byte, run/run_preparation.h), each finding worded for
// the user who must mend it and carrying the run's own message. Nothing
// here decides on its own whether a run can go ahead.
#include <string>

#include "check/job_check.h"
#include "job/store.h"
#include "platform/files/file.h"
#include "platform/text/cp932.h"
#include "run/run_preparation.h"

namespace colvane {

namespace {

// The Japanese wording is written here in UTF-8 and turned into CP932, the encoding that
// CheckFinding's text_ja carries.
std::string Ja(std::string_view utf8) { return cp932::Text(utf8); }

// Appended right after the path, so it serves an unopenable input and an output alike.
constexpr std::string_view kHeldOpen =
    " is open in another program that shares it with nobody (sharing violation); close it there";
constexpr std::string_view kHeldOpenJa =
    " をほかのプログラム (Excel など) が開いていて、読み書きできません (共有違反)。"
    "そのプログラムでファイルを閉じてください。";

// A sharing violation and a lock violation are worded alike, as a file another program holds.
bool HeldOpen(int cause) { return cause == kFileSharingViolation || cause == kFileLockViolation; }

// The two texts of one finding; CheckRunPreparation adds the run's own message (stop.text) beside
// them.
struct Worded {
  std::string text;
  std::string text_ja;
};

// An input that the run could not open, by the JSON field that names it
// and the window's label for it (ベースファイル, 付加ファイル1).
Worded InputWords(const std::string& field, const std::string& label_ja, const RunStop& stop) {
  // `field` names the JSON setting in the English text and `label_ja` the window's label in the
  // Japanese, so both point the user to the same setting.
  const std::string& path = stop.path;
  const std::string named = field + ": ";
  const std::string file_ja = label_ja + " " + path;
  // An entry with no path is worded before anything is asked of the file system.
  if (path.empty()) {
    return {named + "no file is named",
            label_ja + Ja("が指定されていません。業務の設定でファイルを選んでください。")};
  }
  // Held open is tested before the kind of the file, so an existing file that another program
  // holds is not worded as unreadable.
  if (HeldOpen(stop.cause)) return {named + path + std::string(kHeldOpen), file_ja + Ja(kHeldOpenJa)};
  // The kind is looked up afresh here, so the wording follows what the path is now; only a regular
  // file goes on to be worded by its cause.
  switch (GetFileKind(path)) {
    case FileKind::kMissing:
      return {named + path + " not found",
              file_ja + Ja(" が見つかりません。ファイルの場所を確かめるか、業務の設定で選び直してください。")};
    case FileKind::kDirectory:
    case FileKind::kOther:
      return {named + path + " is not a regular file",
              file_ja + Ja(" は通常のファイルではありません。業務の設定で CSV ファイルを選び直してください。")};
    case FileKind::kRegular:
      break;
  }
  // Access denied on a regular file points to the read right; any other cause gets the general
  // wording below.
  if (stop.cause == kFileAccessDenied) {
    return {named + path + " cannot be read",
            file_ja + Ja(" を読み込めません。ファイルの読み取りの権限を確かめてください。")};
  }
  return {named + path + " cannot be opened",
          file_ja + Ja(" を開けません。ファイルを確かめてください。")};
}

// "the base file", "additional file 2", ... for the file an output would replace.
std::string KeptFileEnglish(const RunStop& stop) {
  // stop.kept_role holds the Japanese role name, and each known role maps to an English one; e.g.
  // "付加ファイル 2" gives "additional file 2", the part after its last space kept as it stands. A role
  // not listed is worded as the job list's lock file.
  const std::string& role = stop.kept_role;
  if (role == "ベースファイル") return "the base file";
  if (role.rfind("付加ファイル ", 0) == 0) return "additional file " + role.substr(role.rfind(' ') + 1);
  if (role == "業務ファイル") return "the job file";
  if (role == "業務名リスト") return "the job list";
  if (role == "実行履歴") return "the job folder's run history";
  if (role == "実行履歴のロックファイル") return "the run history's lock file";
  return "the job list's lock file";
}

Worded OutputWords(const RunStop& stop) {
  const std::string& output = stop.path;
  // Only the not-regular and kept-file steps have wording of their own; every other output step is
  // worded below from the path, the folder and the cause.
  switch (stop.step) {
    case RunStop::Step::kOutputNotRegular:
      return {"outputFile: " + output + " is not a regular file (a FIFO, a device or a socket); the "
                                        "run does not replace it",
              Ja("出力ファイル ") + output +
                  Ja(" は通常のファイルではない (FIFO やデバイス) ため、置き換えられません。"
                     "業務の設定で出力ファイルを指定し直してください。")};
    case RunStop::Step::kOutputIsKept: {
      // kept_role is UTF-8 like the literals compared in KeptFileEnglish, so it is turned into
      // CP932 only for the Japanese text.
      const std::string kept_ja = cp932::Text(stop.kept_role);
      return {"outputFile: " + output + " is " + KeptFileEnglish(stop) + "; the run would replace it",
              Ja("出力ファイル ") + output + Ja(" は") + kept_ja +
                  Ja("と同じファイルです。実行すると置き換えられてしまいます。"
                     "業務の設定で別の出力ファイルを指定してください。")};
    }
    default:
      break;
  }
  // The tests run in a fixed order and the first that holds wins: an output that is a folder is
  // worded as a folder whatever the cause.
  if (output.empty()) {
    return {"outputFile: no file is named",
            Ja("出力ファイルが指定されていません。業務の設定で出力ファイルを指定してください。")};
  }
  if (GetFileKind(output) == FileKind::kDirectory) {
    return {"outputFile: " + output + " is a folder",
            Ja("出力ファイル ") + output + Ja(" はフォルダーです。業務の設定でファイル名を指定してください。")};
  }
  if (HeldOpen(stop.cause)) {
    return {"outputFile: " + output + std::string(kHeldOpen), Ja("出力ファイル ") + output + Ja(kHeldOpenJa)};
  }
  // in_folder means the stop came from the output's folder, not the file: a folder that is not a
  // directory is worded as missing, else as not writable.
  if (stop.in_folder) {
    if (GetFileKind(stop.folder) != FileKind::kDirectory) {
      return {"outputFile: the folder " + stop.folder + " does not exist",
              Ja("出力ファイルのフォルダー ") + stop.folder +
                  Ja(" がありません。フォルダーを作るか、業務の設定で出力ファイルを指定し直してください。")};
    }
    return {"outputFile: the folder " + stop.folder + " cannot be written",
            Ja("出力ファイルのフォルダー ") + stop.folder +
                Ja(" に書き込めません。書き込みの権限を確かめるか、別のフォルダーを指定してください。")};
  }
  // Access denied is read as read-only only when the output already exists as a regular file.
  if (stop.cause == kFileAccessDenied && GetFileKind(output) == FileKind::kRegular) {
    return {"outputFile: " + output + " may not be replaced (marked read-only, or no right to write it)",
            Ja("出力ファイル ") + output +
                Ja(" は読み取り専用か、書き込みの権限がないため置き換えられません。"
                   "読み取り専用を外すか、権限を確かめてください。")};
  }
  if (stop.cause == kFileBadPath) {
    return {"outputFile: " + output + " cannot be a file name here (a name too long, or a link "
                                      "that leads nowhere)",
            Ja("出力ファイル ") + output +
                Ja(" はこのシステムのファイル名にできません (名前が長すぎるか、リンクの先がありません)。"
                   "業務の設定で出力ファイルを指定し直してください。")};
  }
  // Any cause left unmatched gets this general wording.
  return {"outputFile: " + output + " cannot be created",
          Ja("出力ファイル ") + output + Ja(" を作れません。業務の設定で出力ファイルを確かめてください。")};
}

// stop.additional counts from 0 and is shown from 1: an additional index of 0 gives
// hukaFiles[1].fileName and 付加ファイル1.
Worded Words(const RunStop& stop, const CGyoumuStore& store) {
  switch (stop.step) {
    case RunStop::Step::kBaseOpen:
      return InputWords("inputFile", Ja("ベースファイル"), stop);
    case RunStop::Step::kAdditionalOpen:
      return InputWords("hukaFiles[" + std::to_string(stop.additional + 1) + "].fileName",
                        Ja("付加ファイル") + std::to_string(stop.additional + 1), stop);
    case RunStop::Step::kEmptyBase:
      return {"inputFile: " + stop.path + " is empty, but its first line is to be the title row "
                                          "(inputTitleRow 1)",
              Ja("ベースファイル ") + stop.path +
                  Ja(" が空のため、１行目をタイトル行として処理できません。ファイルを確かめてください。")};
    // The Japanese text is the run's own message as it stands; only the English is built from the
    // store's counts.
    case RunStop::Step::kItemCount:
      return {"outputItemCount: " + std::to_string(store.m_data.m_nOutputItemCount) +
                  " is more than the " + std::to_string(store.m_data.m_arrOutputItems.size()) +
                  " outputItems",
              stop.text};
    case RunStop::Step::kLayout:
      return {"outputItems: an item takes from an additional file that the job does not have "
              "(hukaFiles lists " + std::to_string(store.m_arrHukaFiles.size()) + ")",
              stop.text + Ja("レイアウトの設定で項目を確かめるか、付加ファイルを設定してください。")};
    // Every step not named above is an output step.
    default:
      return OutputWords(stop);
  }
}

}  // namespace

// Each RunStop that PrepareRun returns becomes one error, in the order it returns them; the run's
// message goes into run_text, and no stop means no finding.
void CheckRunPreparation(const CheckedJob& job, std::vector<CheckFinding>& findings) {
  for (const RunStop& stop : PrepareRun(job.store, true)) {
    Worded words = Words(stop, job.store);
    findings.push_back({CheckFinding::kError, std::move(words.text), std::move(words.text_ja), stop.text});
  }
}

}  // namespace colvane
