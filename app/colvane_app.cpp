#include "app/colvane_app.h"

#include <QCoreApplication>

#include "app/colvane_dlg.h"
#include "dialogs/messages.h"
#include "dialogs/qt_text.h"
#include "dialogs/ui_services.h"
#include "platform/cp932.h"
#include "util/my_tool.h"

namespace colvane {
namespace {

constexpr std::string_view kProfileKey = "アプリケーション ウィザードで生成されたローカル アプリケーション";
constexpr std::string_view kMsgBadJobDir = "指定されたフォルダ名に Shift-JIS で表せない文字が含まれています。";

}  // namespace

std::optional<std::string> JobDirFromArguments(const QStringList& arguments) {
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
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  std::optional<std::string> cp932_dir = FromQString(dir);
  return cp932_dir ? *cp932_dir : std::string();
}

bool CColvaneApp::InitInstance(const QStringList& arguments, UiServices& ui) {
  // Registering control classes, the platform's own start-up, the socket
  // library and control containment have nothing to do here: QApplication
  // already stands, and nothing uses sockets or embedded controls.
  // The profile key is set, as it always was; nothing is stored under it.
  QCoreApplication::setOrganizationName(Lit(kProfileKey));

  std::optional<std::string> job_dir = JobDirFromArguments(arguments);
  if (job_dir && job_dir->empty()) {
    ui.ShowMessage(cp932::Text(kMsgBadJobDir), cp932::Text(kAppName), MsgButtons::kOk, MsgIcon::kWarning);
    return false;
  }
  CColvaneDlg dialog(job_dir ? *job_dir : CMyTool::GetAppDir(), ui);
  dialog.DoModal();
  return false;
}

}  // namespace colvane
