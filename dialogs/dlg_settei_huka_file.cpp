#include "dialogs/dlg_settei_huka_file.h"


#include "dialogs/csv_file_choice.h"
#include "dialogs/data_exchange.h"
#include "dialogs/messages.h"
#include "dialogs/ui_services.h"
#include "dialogs/wait_cursor_until_shown.h"
#include "job/job_validation.h"
#include "job/stored_paths.h"
#include "platform/text/cp932.h"
#include "run/input_decoding.h"
#include "util/my_tool.h"

namespace colvane {
namespace {

using D = CDlgSetteiHukaFile;
constexpr int kIdFileName = D::kIdFileName;
constexpr int kIdTitleRow = D::kIdTitleRow;
constexpr int kIdBaseKeyPos = D::kIdBaseKeyPos;
constexpr int kIdHukaKeyPos = D::kIdHukaKeyPos;
constexpr int kIdBaseKeyName = D::kIdBaseKeyName;
constexpr int kIdHukaKeyName = D::kIdHukaKeyName;
constexpr int kIdBrowse = D::kIdBrowse;

constexpr unsigned kEditStyle = ctl::kBorder | ctl::kAutoHScroll;
constexpr unsigned kShowOnly = ctl::kReadOnly | ctl::kNoTabStop;

constexpr ControlSpec kControls[] = {
    {kIdStatic, CtlKind::kLabel, "付加ファイル", 6, 6, 37, 12},
    {kIdFileName, CtlKind::kEdit, "", 48, 6, 216, 12, kEditStyle},
    {kIdBrowse, CtlKind::kPushButton, "参照", 270, 6, 30, 14},
    {kIdTitleRow, CtlKind::kCheckBox, "１行目をタイトル行として処理する", 48, 24, 114, 10},
    {kIdStatic, CtlKind::kLabel, "ベースファイルと同期するためのキー項目の位置を指定して下さい", 12, 54, 188, 8},
    {kIdStatic, CtlKind::kLabel, "ベースファイルのキー項目位置", 24, 72, 88, 12},
    {kIdBaseKeyPos, CtlKind::kEdit, "", 120, 72, 24, 12, kEditStyle},
    {kIdBaseKeyName, CtlKind::kEdit, "", 168, 72, 96, 12, kShowOnly, "ベースファイルのキー項目名"},
    {kIdStatic, CtlKind::kLabel, "付加ファイルのキー項目位置", 24, 90, 88, 12},
    {kIdHukaKeyPos, CtlKind::kEdit, "", 120, 90, 24, 12, kEditStyle},
    {kIdHukaKeyName, CtlKind::kEdit, "", 168, 90, 96, 12, kShowOnly, "付加ファイルのキー項目名"},
    {kIdConfirm, CtlKind::kPushButton, "OK", 86, 126, 50, 14},
    {kIdCancel, CtlKind::kPushButton, "キャンセル", 170, 126, 50, 14},
};
constexpr DialogTemplate kTemplate{133, "付加ファイルの設定", 306, 154, kControls};

void Warn(UiPort& ui, std::string_view text_cp932) {
  ui.ShowMessage(text_cp932, cp932::Text(kCaptionWarning), MsgButtons::kOk, MsgIcon::kWarning);
}

// The item at `pos` of a first line, as a key name box shows it: the item
// text rule as it stands. The line comes without its LF; a CR before it
// stays with the last item, and so do that item's quotes then.
std::string KeyItemName(std::string_view line, int pos) {
  if (pos <= 0) return "";
  return CMyTool::GetCsvItem(line, pos);
}

}  // namespace

CDlgSetteiHukaFile::CDlgSetteiHukaFile(CHukaFileData* pData, std::string base_first_line, UiServices& ui,
                                       DialogBase* owner)
    : DialogBase(kTemplate, ui, owner), m_pData(pData), m_strBaseFirstLine(std::move(base_first_line)) {
  On(kIdConfirm, Notify::kClicked, [this] { OnConfirm(); });
  On(kIdBrowse, Notify::kClicked, [this] { OnBrowse(); });
  for (int id : {kIdFileName, kIdBaseKeyPos, kIdHukaKeyPos}) {
    On(id, Notify::kKillFocus, [this] { OnKeyFieldKillFocus(); });
  }
}

bool CDlgSetteiHukaFile::OnInitDialog() {
  DialogBase::OnInitDialog();
  LoadFromData();
  return true;
}

void CDlgSetteiHukaFile::DoDataExchange(DataExchange& dx) {
  dx.Text(kIdFileName, m_strFileName);
  dx.Check(kIdTitleRow, m_bTitleRow);
  dx.Int(kIdBaseKeyPos, m_nBaseKeyPos);
  // The item names are shown, never read back: a first line that is not
  // valid CP932 shows stand-in characters, which must not make every
  // reading of the boxes fail.
  if (!dx.Saving()) dx.Text(kIdBaseKeyName, m_strBaseKeyName);
  dx.Int(kIdHukaKeyPos, m_nHukaKeyPos);
  if (!dx.Saving()) dx.Text(kIdHukaKeyName, m_strHukaKeyName);
}

void CDlgSetteiHukaFile::LoadFromData() {
  m_strFileName = m_pData->m_szFileName.str();
  m_bTitleRow = m_pData->m_bTitleRow;
  m_nBaseKeyPos = m_pData->m_nBaseKeyPos;
  m_nHukaKeyPos = m_pData->m_nHukaKeyPos;
  UpdateData(false);
  ShowKeyItemNames();
}

void CDlgSetteiHukaFile::ShowKeyItemNames() {
  // A box that holds no number has been prompted for and keeps its previous
  // value, which the exchange below writes back into it.
  UpdateData(true);
  m_strBaseKeyName = KeyItemName(m_strBaseFirstLine, m_nBaseKeyPos);
  UpdateData(false);
  std::string line;
  if (!ReadInputFirstLine(ResolveDataPath("", m_strDataDir, m_strFileName), line)) return;  // the name keeps its last text
  m_strHukaKeyName = KeyItemName(line, m_nHukaKeyPos);
  UpdateData(false);
}

void CDlgSetteiHukaFile::SaveToData() {
  m_pData->m_szFileName = m_strFileName;
  m_pData->m_bTitleRow = m_bTitleRow;
  m_pData->m_nBaseKeyPos = m_nBaseKeyPos;
  m_pData->m_nHukaKeyPos = m_nHukaKeyPos;
}

void CDlgSetteiHukaFile::OnKeyFieldKillFocus() {
  // Closing the dialog takes the focus away too; a closing dialog has
  // nothing left to show, and must not prompt about a box once more.
  if (!IsShown()) return;
  ShowKeyItemNames();
}

void CDlgSetteiHukaFile::OnBrowse() {
  WaitCursorUntilShown busy(Ui());
  UpdateData(true);
  const std::string chosen = SelectCsvFile(Ui(), m_strFileName, m_strDataDir);
  if (!chosen.empty()) {
    if (const std::string problem = PathProblem("付加ファイル", chosen); !problem.empty()) {
      Warn(Ui(), problem);
    } else {
      m_strFileName = chosen;
    }
  }
  UpdateData(false);
  ShowKeyItemNames();
}

void CDlgSetteiHukaFile::OnConfirm() {
  // One prompt for a box that holds no number is enough: the dialog stays
  // open and nothing is stored.
  if (!UpdateData(true)) return;
  if (const std::optional<JobRefusal> refusal = CheckHukaFile(m_strFileName, m_nBaseKeyPos, m_nHukaKeyPos)) {
    Warn(Ui(), refusal->text);
    // The message may name no box: the focus goes to the first at fault,
    // its text selected for retyping.
    const int at_fault = refusal->field == JobField::kBaseKeyPos   ? kIdBaseKeyPos
                         : refusal->field == JobField::kHukaKeyPos ? kIdHukaKeyPos
                                                                   : kIdFileName;
    Edit(at_fault)->FocusAsByTab();
    return;
  }
  SaveToData();
  EndOk();
}

}  // namespace colvane
