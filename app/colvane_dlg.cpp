#include "app/colvane_dlg.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QProgressBar>
#include <QShortcut>

#include "app/about_dlg.h"
#include "dialogs/list_view.h"
#include "dialogs/pictures.h"
#include "dialogs/qt_text.h"
#include "dialogs/ui_services.h"

namespace colvane {
namespace {

constexpr ControlSpec kMainControls[] = {
    {kIdJobList, CtlKind::kListView, "", 6, 6, 306, 162, ctl::kBorder | ctl::kShowSelAlways},
    {kIdNewJob, CtlKind::kPushButton, "新規作成", 12, 174, 36, 14},
    {kIdChangeJob, CtlKind::kPushButton, "変更", 54, 174, 36, 14},
    {kIdDeleteJob, CtlKind::kPushButton, "削除", 96, 174, 36, 14},
    {kIdRunJob, CtlKind::kPushButton, "実行", 209, 179, 50, 14},
    {kIdCancel, CtlKind::kPushButton, "終了", 263, 179, 50, 14},
    {kIdProgress, CtlKind::kProgressBar, "", 6, 198, 306, 6, ctl::kBorder},
};
constexpr DialogTemplate kMainTemplate{102, "Colvane", 320, 208, kMainControls, /*minimize_box=*/true};

constexpr std::string_view kAboutEntry = "バージョン情報 Colvane(&A)...";
constexpr int kJobNameColumnWidth = 600;

}  // namespace

CColvaneDlg::CColvaneDlg(std::string job_dir, UiServices& ui)
    : DialogBase(kMainTemplate, ui), m_store(std::move(job_dir), ui) {
  setWindowIcon(AppIcon());
  On(kIdJobList, Notify::kClicked, [this] { UpdateJobButtons(); });
  // Reported before the key moves the selection: the buttons follow the
  // selection as it was before the key, as they always have.
  On(kIdJobList, Notify::kKeyDown, [this] { UpdateJobButtons(); });
  On(kIdRunJob, Notify::kClicked, [this] { OnRunJob(); });
  On(kIdNewJob, Notify::kClicked, [this] { OnNewJob(); });
  On(kIdChangeJob, Notify::kClicked, [this] { OnChangeJob(); });
  On(kIdDeleteJob, Notify::kClicked, [this] { OnDeleteJob(); });
  // As users expect of a list: a double-clicked job opens for a change.
  On(kIdJobList, Notify::kDblClk, [this] { OnJobDoubleClicked(); });
  BuildWindowMenu();
}

CColvaneDlg::~CColvaneDlg() = default;

ListView& CColvaneDlg::JobList() const { return *List(kIdJobList); }

bool CColvaneDlg::OnInitDialog() {
  DialogBase::OnInitDialog();
  m_store.ReadJobList();
  InitJobListColumns();
  FillJobList();
  UpdateJobButtons();
  QProgressBar* bar = Progress(kIdProgress);
  bar->setRange(0, 99);
  bar->setValue(0);
  Ui().AttachProgressBar(bar);
  UpdateData(false);
  return true;
}

void CColvaneDlg::InitJobListColumns() { JobList().InsertColumn(0, "業務名", kJobNameColumnWidth); }

void CColvaneDlg::FillJobList() {
  ListView& list = JobList();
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
  ListView& list = JobList();
  const int row = list.currentRow();
  if (row < 0) return;
  // The change is for the row double-clicked, whatever else a modifier key
  // left selected.
  list.ClearSelection();
  list.SelectRow(row);
  UpdateJobButtons();
  OnChangeJob();
}

void CColvaneDlg::BuildWindowMenu() {
  window_menu_ = new QMenu(this);
  window_menu_->addAction(Lit("最小化(&N)"), this, [this] { showMinimized(); });
  window_menu_->addAction(Lit("閉じる(&C)"), this, [this] { OnCancel(); });
  window_menu_->addSeparator();
  about_action_ = window_menu_->addAction(Lit(kAboutEntry), this, [this] { ShowAbout(); });
  auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
  connect(shortcut, &QShortcut::activated, this, [this] { window_menu_->popup(mapToGlobal(QPoint(0, 0))); });
}

void CColvaneDlg::contextMenuEvent(QContextMenuEvent* event) { window_menu_->popup(event->globalPos()); }

void CColvaneDlg::ShowAbout() {
  CAboutDlg about(m_store.JobDir(), Ui(), this);
  about.DoModal();
}

}  // namespace colvane
