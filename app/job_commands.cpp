// Run and Delete: the commands of the main window that act on jobs that
// already exist. Both find the job behind a selected row by its text (the
// first job of that name) and visit the selected rows in row order.
#include <string>

#include "app/colvane_dlg.h"
#include "dialogs/dlg_kakunin.h"
#include "dialogs/messages.h"
#include "dialogs/ui_services.h"
#include "job/job_list_update.h"
#include "platform/text/cp932.h"
#include "platform/files/file.h"
#include "run/run_history_row.h"

namespace colvane {

void CColvaneDlg::OnRunJob() {
  // Each selected job is loaded in turn; the last one is the job that runs.
  // With no row selected (the button can lag behind the selection) the job
  // the store holds runs, which before any load is a reset job whose empty
  // base file path the runner reports.
  bool loaded = true;
  const ListHandle& list = JobList();
  for (int row : list.SelectedRows()) {
    const int index = m_store.FindJob(list.GetItemText(row, 0));
    if (index < 0) continue;
    const std::string path = m_store.JobFileOf(m_store.m_arrJobList[static_cast<std::size_t>(index)]);
    loaded = m_store.LoadJob(path) != 0;
  }
  // A job whose file could not be read is not run: the store then still
  // holds the job loaded before it (or a half-read one), never the one the
  // user chose. The loader has already said what went wrong.
  if (loaded) {
    // Every run leaves its row in the job folder's history; one that
    // cannot be written is told, and the run stands as it ended.
    double seconds = 0;
    FileCause history_cause = kFileNone;
    RunAndRecord(m_store, Ui(), RunOptions{}, nullptr, seconds, history_cause);
    if (history_cause != kFileNone) {
      Ui().ShowMessage(HistoryWarningText(m_store, history_cause), cp932::Text("警告"), MsgButtons::kOk,
                       MsgIcon::kWarning);
    }
  }
  EndOk();
}

void CColvaneDlg::OnKakunin() {
  const std::vector<int> rows = JobList().SelectedRows();
  const int index = rows.empty() ? -1 : m_store.FindJob(JobList().GetItemText(rows.back(), 0));
  if (index < 0) {
    Ui().ShowMessage(cp932::Text("確認する業務を一覧で選んでください。"), cp932::Text("業務の確認"),
                     MsgButtons::kOk, MsgIcon::kInformation);
    return;
  }
  CDlgKakunin kakunin(m_store.JobDir(), m_store.m_arrJobList[static_cast<std::size_t>(index)], Ui(),
                      this);
  if (kakunin.DoModal() == kIdOk) OnRunJob();
}

void CColvaneDlg::OnDeleteJob() {
  const ListHandle& list = JobList();
  for (int row : list.SelectedRows()) {
    const std::string text = list.GetItemText(row, 0);
    const int index = m_store.FindJob(text);
    if (index < 0) continue;
    // Loading first lets the reader report a damaged or missing job file
    // before the question, as it always has; the deletion goes on anyway.
    const std::string path = m_store.JobFileOf(m_store.m_arrJobList[static_cast<std::size_t>(index)]);
    m_store.LoadJob(path);
    if (!AskDelete(Ui(), text)) continue;
    // From the list as it is on disk now, under the job folder's lock; a
    // failure has been shown, and the list is shown as it now is.
    (void)JobListUpdate(m_store).RemoveJob(text);
    FillJobList();
    UpdateJobButtons();
    // The refill leaves no row selected: one deletion per command. The
    // focus goes to the row that took the job's place (the list itself
    // when it is empty), never stays on the disabled 削除.
    FocusListRow(kIdJobList, row);
    return;
  }
}

}  // namespace colvane
