#include "job/job_name_rules.h"

#include <array>
#include <cstdio>
#include <optional>

#include "job/records.h"
#include "job/store.h"
#include "platform/files/file.h"
#include "platform/files/native_path.h"
#include "platform/text/cp932.h"
#include "platform/text/sjis.h"
#include "util/failure_text.h"
#include "util/my_tool.h"

namespace colvane {
namespace {

// Names Windows takes for a device in any folder, with or without an
// extension: "NUL.dats" is no file but the null device.
constexpr std::array<std::string_view, 24> kDeviceNames = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3",   "COM4",
    "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2",   "LPT3",
    "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9", "CONIN$", "CONOUT$",
};

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The device a file name is taken for: Windows looks at the name before its
// first dot, its trailing spaces dropped ("nul .dats", "COM1.backup.dats").
std::string_view DeviceOf(std::string_view file_name) {
  std::string_view base = file_name.substr(0, file_name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  for (std::string_view device : kDeviceNames) {
    if (SameIgnoringAsciiCase(base, device)) return device;
  }
  return {};
}

// The first character a Windows file name may not hold, as it is shown in
// the message; "" when there is none. "\\" and "/" are JobNameProblem's.
std::string ForbiddenCharacter(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (sjis::IsDoubleByteAt(name, i)) {
      ++i;  // a trail byte such as the 0x7C of a kanji is no "|"
      continue;
    }
    const auto b = static_cast<unsigned char>(name[i]);
    if (b < 0x20) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", b);
      return cp932::Text("制御文字 ") + hex;
    }
    if (std::string_view(":*?\"<>|").find(name[i]) != std::string_view::npos) {
      return std::string(1, name[i]);
    }
  }
  return {};
}

std::string Quoted(const char* before_utf8, std::string_view cp932_name, const char* after_utf8) {
  std::string text = cp932::Text(before_utf8);
  text.append(cp932_name);
  text += cp932::Text(after_utf8);
  return text;
}

// Why a file cannot be made or replaced, as the one who may mend it reads it.
const char* ReplaceReasonUtf8(int cause) {
  switch (cause) {
    case kFileAccessDenied:
      return "書き込みが許可されていません (読み取り専用)";
    case kFileNotFound:
    case kFileBadPath:
      return "フォルダがありません";
    case kFileSharingViolation:
    case kFileLockViolation:
      return "ほかのプログラムが使用中です";
    case kFileDiskFull:
      return "ディスクがいっぱいです";
    default:
      return "開けません";
  }
}

}  // namespace

std::string JobFilePathIn(std::string_view job_dir, std::string_view job_name) {
  std::string path(job_dir);
  path.append(job_name);
  path.append(kJobFileExtension);
  return path;
}

std::string JobNameProblem(std::string_view job_dir, std::string_view job_name) {
  if (!FixedText<kJobNameSize>::Fits(job_name)) {
    return cp932::Text("業務名が長すぎます（255バイトまで）");
  }
  // CountOf never starts a match on the second byte of a double-byte
  // character, so the 0x5C inside 表 or ソ is not taken for a separator.
  if (CMyTool::CountOf(job_name, "\\") > 0 || CMyTool::CountOf(job_name, "/") > 0) {
    return cp932::Text("業務名に「\\」や「/」は使えません");
  }
  if (job_name == "." || job_name == "..") {
    return cp932::Text("業務名に「.」や「..」は使えません");
  }
  if (!FixedText<kPathSize>::Fits(JobFilePathIn(job_dir, job_name))) {
    return cp932::Text("業務ファイルのパスが長すぎます（1023バイトまで）。業務名を短くしてください");
  }
  return {};
}

namespace {

std::string CharacterOrDeviceProblem(std::string_view job_name) {
  if (const std::string c = ForbiddenCharacter(job_name); !c.empty()) {
    std::string text = Quoted("業務名「", job_name, "」には、ファイル名に使えない文字「");
    text += c;
    text += cp932::Text("」があります。業務名に : * ? \" < > | と制御文字は使えません");
    return text;
  }
  const std::string file_name = std::string(job_name) + std::string(kJobFileExtension);
  if (const std::string_view device = DeviceOf(file_name); !device.empty()) {
    std::string text = Quoted("業務名「", job_name, "」は、業務ファイル名が Windows の装置名 ");
    text.append(device);
    text += cp932::Text(" になるため使えません。別の業務名にしてください");
    return text;
  }
  return {};
}

std::string LengthProblem(std::string_view job_name) {
  const std::string file_name = std::string(job_name) + std::string(kJobFileExtension);
  const std::optional<std::size_t> length = NativeNameLength(file_name);
  if (!length || *length <= kMaxNativeNameLength) return {};
  std::string text =
      Quoted("業務名「", job_name, "」は長すぎます。業務ファイル名 (業務名と .dats) は ");
  text += cp932::Text(std::to_string(kMaxNativeNameLength) + " " +
                      std::string(NativeNameUnitUtf8()));
  text += cp932::Text(" までです (" + std::to_string(*length) + ")。業務名を短くしてください");
  return text;
}

// The line a message adds to name the file and what writing it would meet,
// in the words the write itself would use ("…\月次.datsOpen:不正パス").
std::string WriteWouldMeet(std::string_view path, int cause) {
  std::string line = "\n";
  line.append(path);
  line += "Open";
  line += failure_text::FileCauseText(cause);
  return line;
}

}  // namespace

std::string JobFileNameProblem(std::string_view job_name) {
  if (std::string problem = CharacterOrDeviceProblem(job_name); !problem.empty()) return problem;
  return LengthProblem(job_name);
}

std::string SameJobFileText(std::string_view other_name, std::string_view job_file) {
  std::string text = Quoted("業務ファイルが業務「", other_name,
                            "」の業務ファイルと同じファイルになるため、保存できません。"
                            "別の業務名にしてください。\n業務ファイル:");
  text.append(job_file);
  return text;
}

std::string JobSaveProblem(std::string_view job_dir, std::string_view job_name,
                           std::string_view list_path, const std::vector<OtherJob>& others) {
  if (std::string problem = JobNameProblem(job_dir, job_name); !problem.empty()) return problem;
  if (std::string problem = CharacterOrDeviceProblem(job_name); !problem.empty()) return problem;
  const std::string job_file = JobFilePathIn(job_dir, job_name);
  if (std::string problem = LengthProblem(job_name); !problem.empty()) {
    return problem + WriteWouldMeet(job_file, kFileBadPath);
  }
  for (const OtherJob& other : others) {
    if (!other.job_file.empty() && IsSameFile(other.job_file, job_file)) {
      return SameJobFileText(other.name, job_file);
    }
  }
  for (const std::string_view file : {std::string_view(job_file), list_path}) {
    const ReplaceCheck check = CheckReplace(file);
    if (check.cause == kFileNone) continue;
    // A folder standing where the job file goes is left to the save, which
    // has always told it (and then leaves the list as it was).
    if (file == job_file && !check.in_folder && GetFileKind(file) == FileKind::kDirectory) continue;
    const char* what = file == list_path ? "業務名リスト " : "業務ファイル ";
    std::string text = Quoted("業務「", job_name, "」を保存できません。");
    if (check.in_folder) {
      text += Quoted("ジョブ フォルダ ", check.folder.empty() ? job_dir : check.folder,
                     " に新しいファイルを作れません (");
      text += cp932::Text(ReplaceReasonUtf8(check.cause));
      text += cp932::Text(")");
    } else if (GetFileKind(file) == FileKind::kDirectory) {
      text += Quoted(what, file, " と同じ名前のフォルダがあります");
    } else {
      text += Quoted(what, file, " を書き換えられません (");
      text += cp932::Text(ReplaceReasonUtf8(check.cause));
      text += cp932::Text(")");
    }
    return text + WriteWouldMeet(file, check.cause);
  }
  return {};
}

}  // namespace colvane
