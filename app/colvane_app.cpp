#include "app/colvane_app.h"

#include <QCoreApplication>

#include "app/colvane_dlg.h"
#include "dialogs/messages.h"
#include "dialogs/qt/qt_text.h"
#include "dialogs/ui_services.h"
#include "platform/cp932.h"
#include "platform/file.h"
#include "platform/native_path.h"
#include "util/job_folder.h"
#include "util/my_tool.h"

namespace colvane {
namespace {

constexpr std::string_view kProfileKey = "アプリケーション ウィザードで生成されたローカル アプリケーション";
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

std::optional<QString> JobDirFromArguments(const QStringList& arguments) {
  QString dir;
  bool given = false;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    if (arg == QLatin1String("--dir") && i + 1 < arguments.size()) {
      dir = arguments[++i];
      given = true;
    } else if (arg.startsWith(QLatin1String("--dir="))) {
      dir = arg.mid(6);
      given = true;
    }
  }
  if (!given) return std::nullopt;
  return dir;
}

std::optional<std::string> ChooseJobDir(const QStringList& arguments, UiServices& ui) {
  const std::optional<QString> given = JobDirFromArguments(arguments);
  const JobFolderChoice choice = ChooseJobFolder(given ? given->toStdString() : std::string());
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

bool CColvaneApp::InitInstance(const QStringList& arguments, UiServices& ui) {
  // Registering control classes, the platform's own start-up, the socket
  // library and control containment have nothing to do here: QApplication
  // already stands, and nothing uses sockets or embedded controls.
  // The profile key is set, as it always was; nothing is stored under it.
  QCoreApplication::setOrganizationName(Lit(kProfileKey));

  std::optional<std::string> job_dir = ChooseJobDir(arguments, ui);
  if (!job_dir) return false;
  CColvaneDlg dialog(*std::move(job_dir), ui);
  dialog.DoModal();
  return false;
}

}  // namespace colvane
