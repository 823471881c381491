// CDlgShousai: the additional-file commands. They change the working list
// of additional files at once; the rows are refilled from it afterwards,
// which leaves no row selected, so each command ends after its first
// confirmed change.
#include "dialogs/dlg_shousai.h"

#include "dialogs/dlg_settei_huka_file.h"
#include "dialogs/messages.h"
#include "dialogs/ui_services.h"
#include "job/job_validation.h"
#include "job/stored_paths.h"
#include "platform/text/cp932.h"
#include "run/input_decoding.h"
#include "util/my_tool.h"

namespace colvane {
namespace {

// The base file's first line without its final LF (a CR before it stays);
// "" when the file cannot be opened. A relative path is taken from the job
// folder, where the job file is saved.
std::string BaseFirstLine(const std::string& job_dir, const std::string& path) {
  std::string line;
  if (!ReadInputFirstLine(ResolveDataPath("", job_dir, path), line)) line.clear();
  return line;
}

}  // namespace

int CDlgShousai::FindHukaFile(std::string_view file_name) const {
  for (std::size_t i = 0; i < m_pHukaFiles->size(); ++i) {
    if ((*m_pHukaFiles)[i].m_szFileName.view() == file_name) return static_cast<int>(i);
  }
  return -1;
}

void CDlgShousai::OnHukaNew() {
  UpdateData(true);
  if (const std::optional<JobRefusal> refusal = CheckRoomForHukaFile(m_pHukaFiles->size())) {
    Ui().ShowMessage(refusal->text, cp932::Text(kCaptionWarning), MsgButtons::kOk, MsgIcon::kWarning);
    return;
  }
  if (m_strInputFile.empty()) return;
  CHukaFileData element;  // no path yet, title row on, both key positions 1
  CDlgSetteiHukaFile dialog(&element, CMyTool::LineContent(BaseFirstLine(job_dir_, m_strInputFile)), Ui(),
                            this);
  dialog.m_strDataDir = job_dir_;
  if (dialog.DoModal() != kIdOk) return;
  m_pHukaFiles->push_back(element);
  FillHukaList();
  UpdateControls();
}

void CDlgShousai::OnHukaChange() {
  UpdateData(true);
  if (m_strInputFile.empty()) return;
  // Here the line keeps a CR before its end, as it always has.
  CHukaFileData working;
  CDlgSetteiHukaFile dialog(&working, BaseFirstLine(job_dir_, m_strInputFile), Ui(), this);
  dialog.m_strDataDir = job_dir_;
  const ListHandle& list = HukaList();
  for (int row = list.GetNextSelected(-1); row >= 0; row = list.GetNextSelected(row)) {
    const int index = FindHukaFile(list.GetItemText(row, 0));
    if (index < 0) continue;
    CHukaFileData& element = (*m_pHukaFiles)[static_cast<std::size_t>(index)];
    working = element;
    if (dialog.DoModal() != kIdOk) continue;
    element = working;
    FillHukaList();
    UpdateControls();
    // The refill leaves no row selected: the loop ends, the focus back on
    // the file just changed.
    FocusListRow(kIdHukaList, index);
  }
}

void CDlgShousai::OnHukaDelete() {
  UpdateData(true);
  if (m_strInputFile.empty()) return;
  const ListHandle& list = HukaList();
  for (int row = list.GetNextSelected(-1); row >= 0; row = list.GetNextSelected(row)) {
    const std::string text = list.GetItemText(row, 0);
    const int index = FindHukaFile(text);
    if (index < 0) continue;
    if (!AskDelete(Ui(), text)) continue;
    m_pHukaFiles->erase(m_pHukaFiles->begin() + index);
    FillHukaList();
    UpdateControls();
    // On the file that took its place (the list itself when none is left),
    // never on the 削除 just disabled.
    FocusListRow(kIdHukaList, index);
  }
}

}  // namespace colvane
