// CDlgShousai: template, loading, enabling rules, confirmation, the "参照"
// buttons and the layout and sort dialogs. The additional-file commands
// are in dlg_shousai_huka.cpp.
#include "dialogs/dlg_shousai.h"

#include <algorithm>

#include "dialogs/csv_file_choice.h"
#include "dialogs/data_exchange.h"
#include "dialogs/dlg_settei_layout.h"
#include "dialogs/dlg_settei_sort.h"
#include "dialogs/fep_ctrl.h"
#include "dialogs/huka_rows.h"
#include "dialogs/messages.h"
#include "dialogs/picture_names.h"
#include "dialogs/ui_services.h"
#include "dialogs/wait_cursor_until_shown.h"
#include "job/job_name_rules.h"
#include "job/job_validation.h"
#include "job/store.h"
#include "platform/text/cp932.h"

namespace colvane {
namespace {

using D = CDlgShousai;
constexpr unsigned kEditStyle = ctl::kBorder | ctl::kAutoHScroll;

constexpr ControlSpec kControls[] = {
    {kIdStatic, CtlKind::kLabel, "業務名", 6, 6, 24, 12},
    {D::kIdJobName, CtlKind::kEdit, "", 36, 6, 276, 12, kEditStyle},
    {kIdStatic, CtlKind::kEtchedLine, "", 6, 24, 306, 1},
    {kIdStatic, CtlKind::kLabel, "ベースファイル", 6, 36, 40, 12},
    {D::kIdInputFile, CtlKind::kEdit, "", 48, 36, 228, 12, kEditStyle},
    // Two 参照 buttons: named for the file each chooses.
    {D::kIdBrowseInput, CtlKind::kPushButton, "参照", 282, 36, 36, 14, ctl::kNone, "ベースファイルの参照"},
    {D::kIdInputTitleRow, CtlKind::kCheckBox, "１行目をタイトル行として処理する", 78, 54, 114, 8},
    {kIdStatic, CtlKind::kPicture, kPictureRedDownArrow, 42, 54, 24, 26},
    {kIdStatic, CtlKind::kLabel, "出力ファイル", 6, 84, 37, 12},
    {D::kIdOutputFile, CtlKind::kEdit, "", 48, 84, 228, 12, kEditStyle},
    {D::kIdBrowseOutput, CtlKind::kPushButton, "参照", 282, 84, 36, 14, ctl::kNone, "出力ファイルの参照"},
    {D::kIdInsertTitleRow, CtlKind::kCheckBox, "１行目にタイトル行を挿入して処理する", 78, 102, 126, 8},
    {D::kIdAddHukaItems, CtlKind::kCheckBox,
     "出力ファイル作成時にベースファイル以外のファイルの項目を付加する", 24, 126, 215, 10},
    {D::kIdHukaList, CtlKind::kListView, "", 42, 139, 234, 78, ctl::kBorder, "付加ファイル"},
    {D::kIdHukaNew, CtlKind::kPushButton, "新規登録", 282, 139, 36, 14},
    {D::kIdHukaChange, CtlKind::kPushButton, "変更", 282, 157, 36, 14},
    {D::kIdHukaDelete, CtlKind::kPushButton, "削除", 282, 174, 36, 14},
    {D::kIdLayout, CtlKind::kPushButton, "レイアウト設定", 12, 229, 50, 14},
    {D::kIdSort, CtlKind::kPushButton, "並び替え設定", 72, 229, 50, 14},
    {kIdConfirm, CtlKind::kPushButton, "設定して戻る", 216, 229, 50, 14},
    {kIdCancel, CtlKind::kPushButton, "キャンセル", 270, 229, 50, 14},
};
constexpr DialogTemplate kTemplate{129, "Dialog", 324, 250, kControls};

void Warn(UiPort& ui, std::string_view text_cp932) {
  ui.ShowMessage(text_cp932, cp932::Text(kCaptionWarning), MsgButtons::kOk, MsgIcon::kWarning);
}

}  // namespace

CDlgShousai::CDlgShousai(CGyoumumeiListData* pListData, CGyoumuData* pGyoumuData,
                         std::vector<CHukaFileData>* pHukaFiles, std::string job_dir, UiServices& ui,
                         DialogBase* owner)
    : DialogBase(kTemplate, ui, owner),
      m_pListData(pListData),
      m_pGyoumuData(pGyoumuData),
      m_pHukaFiles(pHukaFiles),
      job_dir_(std::move(job_dir)) {
  On(kIdConfirm, Notify::kClicked, [this] { OnSetAndReturn(); });
  On(kIdLayout, Notify::kClicked, [this] { OnLayout(); });
  On(kIdSort, Notify::kClicked, [this] { OnSort(); });
  On(kIdBrowseInput, Notify::kClicked, [this] { OnBrowse(kIdInputFile, m_strInputFile); });
  On(kIdBrowseOutput, Notify::kClicked, [this] { OnBrowse(kIdOutputFile, m_strOutputFile); });
  On(kIdHukaNew, Notify::kClicked, [this] { OnHukaNew(); });
  On(kIdHukaChange, Notify::kClicked, [this] { OnHukaChange(); });
  On(kIdHukaDelete, Notify::kClicked, [this] { OnHukaDelete(); });
  On(kIdJobName, Notify::kSetFocus, [this] { OnJobNameSetFocus(); });
  On(kIdJobName, Notify::kKillFocus, [this] { OnJobNameKillFocus(); });
  On(kIdInputFile, Notify::kKillFocus, [this] { OnEditKillFocus(); });
  On(kIdOutputFile, Notify::kKillFocus, [this] { OnEditKillFocus(); });
  On(kIdAddHukaItems, Notify::kClicked, [this] { UpdateControls(); });
  On(kIdHukaList, Notify::kClicked, [this] { UpdateControls(); });
  On(kIdHukaList, Notify::kKeyDown, [this] { UpdateControls(); });
  // The key notification comes before the key moves the selection: the
  // buttons follow every change of the selection, as it is after the key.
  On(kIdHukaList, Notify::kItemChanged, [this] { UpdateControls(); });
}

ListHandle& CDlgShousai::HukaList() const { return *List(kIdHukaList); }

bool CDlgShousai::OnInitDialog() {
  DialogBase::OnInitDialog();
  SetWindowText(m_strCaption);
  InitHukaListColumns();
  LoadFromRecord();
  UpdateControls();
  return true;
}

void CDlgShousai::DoDataExchange(DataExchange& dx) {
  dx.Text(kIdJobName, m_strJobName);
  dx.Text(kIdInputFile, m_strInputFile);
  dx.Text(kIdOutputFile, m_strOutputFile);
  dx.Check(kIdInputTitleRow, m_bInputTitleRow);
  dx.Check(kIdInsertTitleRow, m_bInsertTitleRow);
  dx.Check(kIdAddHukaItems, m_bAddHukaItems);
}

void CDlgShousai::InitHukaListColumns() {
  constexpr struct {
    std::string_view header;
    int width;
  } kColumns[] = {
      {"ファイル名", 300},
      {"１行目タイトル扱い", 50},
      {"ベースファイルキー位置", 50},
      {"付加ファイルキー位置", 50},
  };
  ListHandle& list = HukaList();
  for (int col = 0; col < 4; ++col) list.InsertColumn(col, kColumns[col].header, kColumns[col].width);
  // The widths above were made for a narrower font: the key columns would be
  // cut and the last one out of sight. They get what their headers and
  // values need, the file name the rest of the list.
  int fixed = 0;
  for (int col = 1; col < 4; ++col) {
    const int width = list.CellWidthFor(col, "FALSE");
    list.SetColumnWidth(col, width);
    fixed += width;
  }
  list.SetColumnWidth(0, std::max(list.ClientWidth() - fixed, list.CellWidthFor(0, "")));
}

void CDlgShousai::LoadFromRecord() {
  m_strJobName = m_pListData->m_szJobName.str();
  m_strInputFile = m_pGyoumuData->m_szInputFile.str();
  m_bInputTitleRow = m_pGyoumuData->m_bInputTitleRow;
  m_strOutputFile = m_pGyoumuData->m_szOutputFile.str();
  m_bInsertTitleRow = m_pGyoumuData->m_bInsertTitleRow;
  m_bAddHukaItems = m_pGyoumuData->m_bAddHukaItems;
  UpdateData(false);
  FillHukaList();
}

void CDlgShousai::FillHukaList() {
  ListHandle& list = HukaList();
  list.DeleteAllItems();
  for (std::size_t i = 0; i < m_pHukaFiles->size(); ++i) {
    const HukaRowTexts texts = HukaRowFromData((*m_pHukaFiles)[i]);
    const int row = list.InsertItem(static_cast<int>(i), texts[0]);
    for (int col = 1; col < 4; ++col) list.SetItemText(row, col, texts[static_cast<std::size_t>(col)]);
  }
  UpdateData(false);
}

void CDlgShousai::UpdateControls() {
  UpdateData(true);
  const bool adding = m_bAddHukaItems == 1;
  EnableControl(kIdHukaList, adding);
  EnableControl(kIdHukaNew, adding);
  const bool row_selected = HukaList().GetNextSelected(-1) >= 0;
  EnableControl(kIdHukaChange, row_selected && adding);
  EnableControl(kIdHukaDelete, row_selected && adding);
  const bool named = !m_strJobName.empty() && !m_strInputFile.empty() && !m_strOutputFile.empty();
  EnableControl(kIdLayout, named);
  EnableControl(kIdSort, named);
  UpdateData(false);
}

bool CDlgShousai::Refused(int edit_id, const std::string& problem) {
  if (problem.empty()) return false;
  Warn(Ui(), problem);
  Edit(edit_id)->FocusAsByTab();
  return true;
}

int CDlgShousai::ControlOf(JobField field) {
  switch (field) {
    case JobField::kJobName: return kIdJobName;
    case JobField::kInputFile: return kIdInputFile;
    case JobField::kOutputFile: return kIdOutputFile;
    default: return kIdHukaList;
  }
}

bool CDlgShousai::PathsFit() {
  return !Refused(kIdInputFile, PathProblem("ベースファイル", m_strInputFile)) &&
         !Refused(kIdOutputFile, PathProblem("出力ファイル", m_strOutputFile));
}

void CDlgShousai::OnSetAndReturn() {
  if (!UpdateData(true)) return;
  if (const std::optional<JobRefusal> refusal =
          CheckJobDetail({job_dir_, m_strJobName, m_strInputFile, m_strOutputFile, m_bAddHukaItems,
                          static_cast<std::size_t>(HukaList().GetItemCount())})) {
    // The message may name no field: the focus shows the first at fault.
    Warn(Ui(), refusal->text);
    Control(ControlOf(refusal->field))->FocusAsByTab();
    return;
  }
  // Two jobs of one name share one job file: saving one would silently
  // replace the other's definition. A job keeps its own name freely.
  const bool renamed = m_strJobName != m_pListData->m_szJobName.view();
  const bool taken =
      std::find(m_arrTakenNames.begin(), m_arrTakenNames.end(), m_strJobName) != m_arrTakenNames.end();
  if (renamed && taken) {
    Refused(kIdJobName, cp932::Text("同じ名前の業務がすでにあります。別の業務名を入力してください"));
    return;
  }
  // Whatever saving would meet is met now, while everything typed is still
  // here to mend: the name as a file name of this system, another job's file
  // under another spelling, a folder or list that takes no change. The
  // other jobs' files are those their names make in this folder.
  std::vector<OtherJob> others;
  for (const std::string& name : m_arrTakenNames) {
    if (name == m_pListData->m_szJobName.view() || name == m_strJobName) continue;
    others.push_back({name, JobFilePathIn(job_dir_, name)});
  }
  if (Refused(kIdJobName, JobSaveProblem(job_dir_, m_strJobName,
                                         job_dir_ + std::string(kJobListFileName), others))) {
    return;
  }
  if (!DropOfUsedHukaFilesAgreed()) return;
  SaveToRecord();
  EndOk();
}

bool CDlgShousai::DropOfUsedHukaFilesAgreed() {
  // Confirming without 付加 drops every additional file (SaveToRecord);
  // layout items that take their columns would be left naming nothing.
  if (m_bAddHukaItems == 1 || m_pHukaFiles->empty()) return true;
  const int used = CountItemsOfAdditionalFiles(*m_pGyoumuData);
  if (used == 0) return true;
  const bool agreed = Ui().ShowMessage(HukaDropQuestion(used), cp932::Text(kCaptionConfirm), MsgButtons::kYesNo,
                                       MsgIcon::kQuestion) == MsgResult::kYes;
  if (!agreed) Control(kIdAddHukaItems)->FocusAsByTab();
  return agreed;
}

void CDlgShousai::SaveToRecord() {
  m_pListData->m_szJobName = m_strJobName;
  m_pListData->m_szJobFileName = JobFilePathIn(job_dir_, m_strJobName);
  m_pGyoumuData->m_szInputFile = m_strInputFile;
  m_pGyoumuData->m_bInputTitleRow = m_bInputTitleRow;
  m_pGyoumuData->m_szOutputFile = m_strOutputFile;
  m_pGyoumuData->m_bInsertTitleRow = m_bInsertTitleRow;
  m_pGyoumuData->m_bAddHukaItems = m_bAddHukaItems;
  m_pHukaFiles->clear();
  if (m_bAddHukaItems != 1) return;
  const ListHandle& list = HukaList();
  for (int row = 0; row < list.GetItemCount(); ++row) {
    HukaRowTexts texts;
    for (int col = 0; col < 4; ++col) texts[static_cast<std::size_t>(col)] = list.GetItemText(row, col);
    m_pHukaFiles->push_back(HukaDataFromRow(texts));
  }
}

bool CDlgShousai::PassFilesToRecord() {
  if (!UpdateData(true) || !PathsFit()) return false;
  // Working copies: a cancelled detail dialog still discards all of it.
  m_pGyoumuData->m_szInputFile = m_strInputFile;
  m_pGyoumuData->m_szOutputFile = m_strOutputFile;
  m_pGyoumuData->m_bAddHukaItems = m_bAddHukaItems;
  return true;
}

void CDlgShousai::OnLayout() {
  if (!PassFilesToRecord()) return;
  WaitCursorUntilShown busy(Ui());
  CDlgSetteiLayout dialog(m_pGyoumuData, m_pHukaFiles, Ui(), this);
  dialog.m_strDataDir = job_dir_;
  dialog.DoModal();
}

void CDlgShousai::OnSort() {
  if (!PassFilesToRecord()) return;
  WaitCursorUntilShown busy(Ui());
  CDlgSetteiSort dialog(m_pGyoumuData, Ui(), this);
  dialog.DoModal();
}

void CDlgShousai::OnBrowse(int edit_id, std::string& member) {
  WaitCursorUntilShown busy(Ui());
  UpdateData(true);
  const std::string chosen = SelectCsvFile(Ui(), member, job_dir_);
  if (!chosen.empty()) {
    const std::string problem =
        PathProblem(edit_id == kIdInputFile ? "ベースファイル" : "出力ファイル", chosen);
    if (problem.empty()) {
      member = chosen;
    } else {
      Warn(Ui(), problem);
    }
  }
  UpdateData(false);
}

void CDlgShousai::OnJobNameSetFocus() {
  CFepCtrl fep;
  if (!fep.IsOpen(*this)) fep.Open(*this);
}

void CDlgShousai::OnJobNameKillFocus() {
  CFepCtrl fep;
  if (fep.IsOpen(*this)) fep.Close(*this);
  OnEditKillFocus();
}

void CDlgShousai::OnEditKillFocus() {
  // Closing the dialog takes the focus away too; a closing dialog has
  // nothing to recompute, and must not warn about a box once more.
  if (!IsShown()) return;
  UpdateControls();
}

}  // namespace colvane
