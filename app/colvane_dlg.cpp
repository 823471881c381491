#include "app/colvane_dlg.h"

#include "app/about_dlg.h"
#include "dialogs/picture_names.h"
#include "dialogs/ui_services.h"

namespace colvane {
namespace {

constexpr ControlSpec kMainControls[] = {
    {kIdJobList, CtlKind::kListView, "", 6, 6, 306, 162, ctl::kBorder | ctl::kShowSelAlways, "業務一覧"},
    {kIdNewJob, CtlKind::kPushButton, "新規作成", 12, 174, 36, 14},
    {kIdChangeJob, CtlKind::kPushButton, "変更", 54, 174, 36, 14},
    {kIdDeleteJob, CtlKind::kPushButton, "削除", 96, 174, 36, 14},
    {kIdRunJob, CtlKind::kPushButton, "実行", 209, 179, 50, 14},
    {kIdCancel, CtlKind::kPushButton, "終了", 263, 179, 50, 14},
    {kIdProgress, CtlKind::kProgressBar, "", 6, 198, 306, 6, ctl::kBorder, "進行状況"},
};
constexpr DialogTemplate kMainTemplate{102, "Colvane", 320, 208, kMainControls, /*minimize_box=*/true,
                                       kPictureAppIcon};

constexpr std::string_view kAboutEntry = "バージョン情報 Colvane(&A)...";
constexpr int kJobNameColumnWidth = 600;

}  // namespace

CColvaneDlg::CColvaneDlg(std::string job_dir, UiServices& ui)
    : DialogBase(kMainTemplate, ui), m_store(std::move(job_dir), ui) {
  On(kIdJobList, Notify::kClicked, [this] { UpdateJobButtons(); });
  On(kIdJobList, Notify::kKeyDown, [this] { UpdateJobButtons(); });
  // The key notification comes before the key moves the selection: the
  // buttons would follow the selection one key late, and a keyboard user
  // could not reach 実行. They follow every change of the selection.
  On(kIdJobList, Notify::kItemChanged, [this] { UpdateJobButtons(); });
  On(kIdRunJob, Notify::kClicked, [this] { OnRunJob(); });
  On(kIdNewJob, Notify::kClicked, [this] { OnNewJob(); });
  On(kIdChangeJob, Notify::kClicked, [this] { OnChangeJob(); });
  On(kIdDeleteJob, Notify::kClicked, [this] { OnDeleteJob(); });
  // As users expect of a list: a double-clicked job opens for a change.
  On(kIdJobList, Notify::kDblClk, [this] { OnJobDoubleClicked(); });
  // The window menu: the About entry under a separator, as the system
  // menu carries it.
  Host().AddWindowMenuEntry(kIdKakunin, "業務の確認(&K)...\tF5");
  Host().AddFunctionKey(5, kIdKakunin);
  On(kIdKakunin, Notify::kClicked, [this] { OnKakunin(); });
  Host().AddWindowMenuEntry(kIdAbout, kAboutEntry);
  On(kIdAbout, Notify::kClicked, [this] { ShowAbout(); });
}

CColvaneDlg::~CColvaneDlg() = default;

ListHandle& CColvaneDlg::JobList() const { return *List(kIdJobList); }

bool CColvaneDlg::OnInitDialog() {
  DialogBase::OnInitDialog();
  m_store.ReadJobList();
  InitJobListColumns();
  FillJobList();
  UpdateJobButtons();
  ProgressHandle* bar = Progress(kIdProgress);
  bar->SetRange(0, 99);
  bar->SetPos(0);
  Ui().AttachProgress(bar);
  UpdateData(false);
  return true;
}

void CColvaneDlg::InitJobListColumns() { JobList().InsertColumn(0, "業務名", kJobNameColumnWidth); }

void CColvaneDlg::FillJobList() {
  ListHandle& list = JobList();
  list.DeleteAllItems();
  for (const CGyoumumeiListData& entry : m_store.m_arrJobList) {
    list.InsertItem(list.GetItemCount(), entry.m_szJobName.view());
  }
}

void CColvaneDlg::UpdateJobButtons() {
  const bool any = JobList().GetNextSelected(-1) >= 0;
  EnableControl(kIdRunJob, any);
  EnableControl(kIdChangeJob, any);
  EnableControl(kIdDeleteJob, any);
}

void CColvaneDlg::OnJobDoubleClicked() {
  ListHandle& list = JobList();
  const int row = list.CurrentRow();
  if (row < 0) return;
  // The change is for the row double-clicked, whatever else a modifier key
  // left selected.
  list.ClearSelection();
  list.SelectRow(row);
  UpdateJobButtons();
  OnChangeJob();
}

void CColvaneDlg::ShowAbout() {
  CAboutDlg about(m_store.JobDir(), Ui(), this);
  about.DoModal();
}

}  // namespace colvane
