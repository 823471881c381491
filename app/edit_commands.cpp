// New (1002) and Change (1003): the commands that edit jobs through the job
// detail dialog. The dialog works on three working objects of the command
// (a list entry, a job record, the additional files); only a confirmed
// dialog reaches the store, and then the job list file and the job file are
// written at once, the list first.
#include <string>
#include <vector>

#include "app/colvane_dlg.h"
#include "dialogs/dlg_shousai.h"
#include "dialogs/list_view.h"
#include "platform/cp932.h"

namespace colvane {
namespace {

std::vector<std::string> JobNames(const CGyoumuStore& store) {
  std::vector<std::string> names;
  names.reserve(store.m_arrJobList.size());
  for (const CGyoumumeiListData& entry : store.m_arrJobList) names.push_back(entry.m_szJobName.str());
  return names;
}

// A confirmed dialog's working job becomes the store's current job and is
// written at once: the job list file first, then the job file.
void StoreAndSave(CGyoumuStore& store, const CGyoumumeiListData& entry, const CGyoumuData& record,
                  const std::vector<CHukaFileData>& huka_files) {
  store.m_data = record;
  store.m_arrHukaFiles = huka_files;
  store.WriteJobList();
  store.SaveJob(entry.m_szJobFileName.view());
}

}  // namespace

void CColvaneDlg::OnNewJob() {
  CGyoumumeiListData entry;
  CGyoumuData record;  // a new job: title rows on, nothing else
  std::vector<CHukaFileData> huka_files;
  CDlgShousai dialog(&entry, &record, &huka_files, m_store.JobDir(), Ui(), this);
  dialog.m_strCaption = cp932::Text("新規作成");
  dialog.m_arrTakenNames = JobNames(m_store);
  if (dialog.DoModal() != kIdOk) return;

  m_store.m_arrJobList.push_back(entry);
  StoreAndSave(m_store, entry, record, huka_files);
  FillJobList();
  UpdateJobButtons();
}

void CColvaneDlg::OnChangeJob() {
  CGyoumumeiListData entry;
  CGyoumuData record;
  std::vector<CHukaFileData> huka_files;
  CDlgShousai dialog(&entry, &record, &huka_files, m_store.JobDir(), Ui(), this);
  dialog.m_strCaption = cp932::Text("変更処理");
  dialog.m_arrTakenNames = JobNames(m_store);

  const ListView& list = JobList();
  for (int row = list.GetNextSelected(-1); row >= 0; row = list.GetNextSelected(row)) {
    const int index = m_store.FindJob(list.GetItemText(row, 0));
    if (index < 0) continue;
    CGyoumumeiListData& element = m_store.m_arrJobList[static_cast<std::size_t>(index)];
    entry = element;
    // A job file that cannot be read at all would leave the job handled
    // before in the store, and the dialog would show, and confirming would
    // save, that other job under this job's name. Starting from a new job's
    // state, the dialog shows what could be read of this job, or nothing.
    m_store.m_data.Reset();
    m_store.m_arrHukaFiles.clear();
    m_store.LoadJob(entry.m_szJobFileName.view());
    record = m_store.m_data;
    huka_files = m_store.m_arrHukaFiles;
    if (dialog.DoModal() != kIdOk) continue;

    element = entry;
    StoreAndSave(m_store, entry, record, huka_files);
    FillJobList();
    UpdateJobButtons();
    // The refill leaves no row selected: the command ends here.
  }
}

}  // namespace colvane
