#include "util/failure_text.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/text/cp932.h"
#include "util/shown_text.h"
#include "util/ui_port.h"

namespace colvane::failure_text {
namespace {

// Index = cause code. Entry 0 is "no error" and has no text.
constexpr std::array<std::string_view, 15> kFileCauseTexts = {
    "",
    ":未定義エラー",
    ":ファイル未定義",
    ":不正パス",
    ":オープン ファイル数超過",
    ":ファイル アクセス禁止",
    ":不正ファイル ハンドル使用",
    ":作業中のカレント ディレクトリの削除不可",
    ":ディレクトリ フル",
    ":ファイル ポインタ設定エラー",
    ":ハードウェア エラー",
    ":SHARE.EXE 未ロードまたは共有領域ロック済み",
    ":ロック済み領域のロック要求",
    ":ディスク フル",
    ":ファイルの終わりに到達",
};

constexpr std::array<std::string_view, 8> kArchiveCauseTexts = {
    "",
    ":特定できないエラーが発生しました。",
    ":入力用に開いたアーカイブへ書き込もうとしました。",
    ":オブジェクトの読み込み中にファイルの終わりに到達しました。",
    ":出力用に開いたアーカイブから読み込もうとしました。",
    ":ファイル フォーマットが正しくありません。",
    ":誤った形式のオブジェクトにオブジェクトを読み込もうとしました。",
    ":クラスのバージョンが異なるオブジェクトを読み込もうとしました。",
};

// Cause 0 and causes the table does not know let the caller go on: they are
// not failures this system can name.
template <std::size_t N>
int CheckCause(const std::array<std::string_view, N>& table, int cause, std::string text,
               int show, UiPort& ui) {
  if (cause <= 0 || static_cast<std::size_t>(cause) >= N) return 1;
  // The description is a path (from a job or the list) and a label.
  text = ShownText(text);
  text.append(cp932::Text(table[static_cast<std::size_t>(cause)]));
  if (show == 1) {
    ui.ShowMessage(text, kAppName, MsgButtons::kOk, MsgIcon::kWarning);
  }
  return 0;
}

}  // namespace

int CheckFileCause(int cause, std::string text, int show, UiPort& ui) {
  return CheckCause(kFileCauseTexts, cause, std::move(text), show, ui);
}

int CheckArchiveCause(int cause, std::string text, int show, UiPort& ui) {
  return CheckCause(kArchiveCauseTexts, cause, std::move(text), show, ui);
}

}  // namespace colvane::failure_text
