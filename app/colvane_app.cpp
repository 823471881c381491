#include "app/colvane_app.h"

#include "app/colvane_dlg.h"
#include "dialogs/messages.h"
#include "dialogs/ui_services.h"
#include "platform/files/file.h"
#include "platform/files/native_path.h"
#include "platform/text/cp932.h"
#include "util/job_folder.h"
#include "util/my_tool.h"

namespace colvane {
namespace {

constexpr std::string_view kMsgBadJobDir = "指定されたフォルダ名に Shift-JIS で表せない文字が含まれています。";
// The folder the rule chose cannot be named in a message that has to be
// CP932 itself, so these say which folder it was.
constexpr std::string_view kMsgBadProgramDir =
    "プログラムのフォルダ名に Shift-JIS で表せない文字が含まれています。"
    "--dir でジョブ フォルダを指定してください。";
constexpr std::string_view kMsgBadUserDir =
    "ユーザーのデータ フォルダ名に Shift-JIS で表せない文字が含まれています。"
    "--dir でジョブ フォルダを指定してください。";
constexpr std::string_view kMsgNoJobDir =
    "ユーザーのデータ フォルダが分かりません。--dir でジョブ フォルダを指定してください。";

void Warn(UiServices& ui, std::string_view literal) {
  ui.ShowMessage(cp932::Text(literal), cp932::Text(kAppName), MsgButtons::kOk, MsgIcon::kWarning);
}

}  // namespace

std::optional<std::string> JobDirFromArguments(const std::vector<std::string>& arguments) {
  std::optional<std::string> dir;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    if (arg == "--dir" && i + 1 < arguments.size()) {
      dir = arguments[++i];
    } else if (arg.starts_with("--dir=")) {
      dir = arg.substr(6);
    }
  }
  return dir;
}

std::optional<std::string> ChooseJobDir(const std::vector<std::string>& arguments, UiServices& ui) {
  const std::optional<std::string> given = JobDirFromArguments(arguments);
  const JobFolderChoice choice = ChooseJobFolder(given.value_or(std::string()));
  if (choice.path.empty()) {
    Warn(ui, kMsgNoJobDir);
    return std::nullopt;
  }
  // Absolute, so that the paths built from it mean the same from any
  // current folder; refused when it has no CP932 form.
  std::optional<std::string> dir = Cp932FolderOf(choice.path);
  if (!dir) {
    switch (choice.source) {
      case JobFolderSource::kGiven: Warn(ui, kMsgBadJobDir); break;
      case JobFolderSource::kProgramFolder: Warn(ui, kMsgBadProgramDir); break;
      case JobFolderSource::kUserFolder: Warn(ui, kMsgBadUserDir); break;
    }
    return std::nullopt;
  }
  if (choice.cause != kFileNone) {
    CMyTool::CheckFileException(choice.cause, *dir, 1, ui);
    return std::nullopt;
  }
  return dir;
}

bool CColvaneApp::InitInstance(const std::vector<std::string>& arguments, UiServices& ui) {
  // The common controls are registered by the front end's UI services;
  // nothing uses sockets or embedded controls. The profile key of the
  // settings is the toolkit's business (Qt's organisation name); nothing
  // is stored under it.
  std::optional<std::string> job_dir = ChooseJobDir(arguments, ui);
  if (!job_dir) return false;
  CColvaneDlg dialog(*std::move(job_dir), ui);
  dialog.DoModal();
  return false;
}

}  // namespace colvane
