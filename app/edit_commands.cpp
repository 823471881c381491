// New (1002) and Change (1003): the commands that edit jobs through the job
// detail dialog. The dialog works on three working objects of the command
// (a list entry, a job record, the additional files); only a confirmed
// dialog reaches the store, and then the job file and the job list file are
// written at once, the job file first, under the job folder's lock.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/colvane_dlg.h"
#include "dialogs/dlg_shousai.h"
#include "job/job_list_update.h"
#include "platform/text/cp932.h"

namespace colvane {
namespace {

std::vector<std::string> JobNames(const CGyoumuStore& store) {
  std::vector<std::string> names;
  names.reserve(store.m_arrJobList.size());
  for (const CGyoumumeiListData& entry : store.m_arrJobList) names.push_back(entry.m_szJobName.str());
  return names;
}

// A confirmed dialog's working job becomes the store's current job and is
// written at once, the job file first, into the list as it is on disk now
// (another program may have changed it since the window read it). New
// appends; Change replaces the first job of the name the row had.
void StoreAndSave(CGyoumuStore& store, const CGyoumumeiListData& entry, const CGyoumuData& record,
                  const std::vector<CHukaFileData>& huka_files,
                  std::optional<std::string_view> replace_name) {
  store.m_data = record;
  store.m_arrHukaFiles = huka_files;
  // A failure has been shown; the window goes on as it always has.
  (void)JobListUpdate(store).SaveJobAndList(entry, replace_name);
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

  StoreAndSave(m_store, entry, record, huka_files, std::nullopt);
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

  const ListHandle& list = JobList();
  for (int row = list.GetNextSelected(-1); row >= 0; row = list.GetNextSelected(row)) {
    const int index = m_store.FindJob(list.GetItemText(row, 0));
    if (index < 0) continue;
    entry = m_store.m_arrJobList[static_cast<std::size_t>(index)];
    const std::string row_name = entry.m_szJobName.str();
    // A job file that cannot be read at all would leave the job handled
    // before in the store, and the dialog would show, and confirming would
    // save, that other job under this job's name. Starting from a new job's
    // state, the dialog shows what could be read of this job, or nothing.
    m_store.m_data.Reset();
    m_store.m_arrHukaFiles.clear();
    m_store.LoadJob(m_store.JobFileOf(entry));
    record = m_store.m_data;
    huka_files = m_store.m_arrHukaFiles;
    if (dialog.DoModal() != kIdOk) continue;

    StoreAndSave(m_store, entry, record, huka_files, row_name);
    FillJobList();
    UpdateJobButtons();
    // The refill leaves no row selected: the command ends here, the focus
    // on the changed job's row (not on the next button Tab order gives).
    FocusListRow(kIdJobList, m_store.FindJob(entry.m_szJobName.view()));
  }
}

}  // namespace colvane
