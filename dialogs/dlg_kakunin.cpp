#include "dialogs/dlg_kakunin.h"

#include <algorithm>

#include "check/job_review.h"
#include "dialogs/review_texts.h"
#include "dialogs/ui_services.h"
#include "job/run_history.h"
#include "platform/text/cp932.h"

namespace colvane {
namespace {

constexpr ControlSpec kControls[] = {
    {kIdStatic, CtlKind::kLabel, "確認結果(&F)", 6, 4, 200, 8},
    {kIdKakuninFindings, CtlKind::kListView, "", 6, 14, 408, 52, ctl::kBorder | ctl::kSingleSelect},
    {kIdStatic, CtlKind::kLabel, "出力プレビュー（先頭 100 行）(&P)", 6, 70, 200, 8},
    {kIdKakuninPreview, CtlKind::kListView, "", 6, 80, 408, 92, ctl::kBorder | ctl::kSingleSelect},
    {kIdStatic, CtlKind::kLabel, "結合の結果(&J)", 6, 176, 200, 8},
    {kIdKakuninJoins, CtlKind::kListView, "", 6, 186, 408, 60, ctl::kBorder | ctl::kSingleSelect},
    {kIdStatic, CtlKind::kLabel, "実行履歴（最近 5 回）(&H)", 6, 250, 200, 8},
    {kIdKakuninHistory, CtlKind::kListView, "", 6, 260, 408, 44, ctl::kBorder | ctl::kSingleSelect},
    {kIdKakuninStatus, CtlKind::kLabel, "", 6, 308, 408, 8},
    {kIdKakuninProgress, CtlKind::kProgressBar, "", 6, 318, 408, 8, ctl::kBorder, "進行状況"},
    {kIdKakuninStop, CtlKind::kPushButton, "中止(&S)", 6, 330, 50, 14},
    {kIdKakuninCopy, CtlKind::kPushButton, "コピー(&C)", 60, 330, 50, 14},
    {kIdKakuninRun, CtlKind::kPushButton, "実行", 310, 330, 50, 14},
    {kIdCancel, CtlKind::kPushButton, "閉じる", 364, 330, 50, 14},
};
constexpr DialogTemplate kTemplate{140, "業務の確認", 420, 350, kControls};

// Often enough that the preview shows as soon as it is there; the work's
// state is only read, so a look costs nothing worth counting.
constexpr int kLookMs = 50;
// The progress bar's scale: the run's ranges reach millions of rows.
constexpr int kBarSteps = 1000;

std::string Ja(std::string_view utf8) { return cp932::Text(utf8); }

// A preview column no wider than this: one long cell must not push the
// other columns out of sight.
constexpr int kMostCellPx = 320;

// The widest of `texts` (CP932) by what the list needs to show it whole.
int WidthFor(const ListHandle& list, int col, const std::vector<std::string_view>& texts) {
  int width = list.CellWidthFor(col, "");
  for (std::string_view text : texts) width = std::max(width, list.CellWidthFor(col, cp932::ToUtf8(text)));
  return width;
}

// The labels get what they need, the texts the rest of the list or what the
// longest one needs, whichever is more.
void FillRows(ListHandle& list, const std::vector<review::Row>& rows) {
  list.DeleteAllItems();
  std::vector<std::string_view> labels;
  std::vector<std::string_view> texts;
  for (const review::Row& row : rows) {
    const int at = list.InsertItem(list.GetItemCount(), row.label);
    list.SetItemText(at, 1, row.text);
    labels.push_back(row.label);
    texts.push_back(row.text);
  }
  const int label_width = WidthFor(list, 0, labels);
  list.SetColumnWidth(0, label_width);
  list.SetColumnWidth(1, std::max(list.ClientWidth() - label_width, WidthFor(list, 1, texts)));
}

}  // namespace

CDlgKakunin::CDlgKakunin(std::string job_dir, const CGyoumumeiListData& entry, UiServices& ui,
                         DialogBase* owner)
    : DialogBase(kTemplate, ui, owner), job_dir_(std::move(job_dir)), entry_(entry) {
  On(kIdKakuninTimer, Notify::kTimer, [this] { OnTimer(); });
  On(kIdKakuninStop, Notify::kClicked, [this] { OnStop(); });
  On(kIdKakuninCopy, Notify::kClicked, [this] { OnCopy(); });
  On(kIdKakuninRun, Notify::kClicked, [this] { OnRun(); });
}

CDlgKakunin::~CDlgKakunin() = default;

bool CDlgKakunin::OnInitDialog() {
  DialogBase::OnInitDialog();
  SetWindowText(Ja("業務の確認 - ") + entry_.m_szJobName.str());
  List(kIdKakuninFindings)->InsertColumn(0, "種類", 60);
  List(kIdKakuninFindings)->InsertColumn(1, "内容", 1200);
  List(kIdKakuninJoins)->InsertColumn(0, "項目", 220);
  List(kIdKakuninJoins)->InsertColumn(1, "内容", 420);
  List(kIdKakuninHistory)->InsertColumn(0, "日時", 120);
  List(kIdKakuninHistory)->InsertColumn(1, "結果", 520);
  Progress(kIdKakuninProgress)->SetRange(0, kBarSteps);
  Progress(kIdKakuninProgress)->SetPos(0);
  Control(kIdKakuninStatus)->SetText(Ja("確認しています…"));
  findings_shown_ = preview_shown_ = finished_ = false;
  review_ = std::make_unique<JobReview>(job_dir_, entry_);
  ShowHistory();
  review_->Start();
  SetTimer(kIdKakuninTimer, kLookMs);
  return true;
}

void CDlgKakunin::OnTimer() {
  if (!review_ || finished_) return;
  if (!findings_shown_ && review_->findings_ready()) ShowFindings();
  if (!preview_shown_ && review_->preview_ready()) ShowPreview();
  ShowProgress();
  if (review_->run_state() != JobReview::RunState::kRunning && review_->findings_ready()) Finish();
}

void CDlgKakunin::ShowFindings() {
  findings_shown_ = true;
  FillRows(*List(kIdKakuninFindings), review::FindingRows(review_->findings()));
}

void CDlgKakunin::ShowPreview() {
  preview_shown_ = true;
  const std::string preview = review_->preview();
  ListHandle& list = *List(kIdKakuninPreview);
  list.DeleteAllItems();
  if (!review_->loaded()) return;
  const std::vector<std::string> headers = review::PreviewHeaders(review_->job().m_data, preview);
  // The grid's columns are made once, when the layout's names are known.
  for (std::size_t c = 0; c < headers.size(); ++c) {
    list.InsertColumn(static_cast<int>(c), cp932::ToUtf8(headers[c]), c == 0 ? 40 : 100);
  }
  std::vector<std::vector<std::string_view>> columns(headers.size());
  const std::vector<std::vector<std::string>> lines = review::PreviewCells(preview);
  for (const std::vector<std::string>& cells : lines) {
    const int row = list.InsertItem(list.GetItemCount(), cells[0]);
    for (std::size_t c = 1; c < cells.size(); ++c) list.SetItemText(row, static_cast<int>(c), cells[c]);
    for (std::size_t c = 0; c < cells.size() && c < columns.size(); ++c) columns[c].push_back(cells[c]);
  }
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const int col = static_cast<int>(c);
    list.SetColumnWidth(col, std::min(kMostCellPx, WidthFor(list, col, columns[c])));
  }
  if (review_->run_state() == JobReview::RunState::kRunning) {
    Control(kIdKakuninStatus)->SetText(Ja("出力プレビューができました。結合の結果を数えています…"));
  }
}

void CDlgKakunin::ShowJoins() {
  const CGyoumuStore& job = review_->job();
  FillRows(*List(kIdKakuninJoins),
           review::JoinRows(review_->report(), job.m_arrHukaFiles, job.m_data.m_bAddHukaItems == 1));
}

void CDlgKakunin::ShowHistory() {
  // The history is small and read once: a history that cannot be read
  // shows as one never written, and the review goes on.
  std::vector<std::vector<std::string>> runs;
  (void)ReadRunHistory(RunHistoryPath(review_->job()), runs);
  history_ = review::HistoryRows(runs, entry_.m_szJobName.view());
  FillRows(*List(kIdKakuninHistory), history_);
}

void CDlgKakunin::ShowProgress() {
  const JobReview::Progress p = review_->progress();
  const std::int64_t span = p.upper - p.lower;
  const std::int64_t at = span > 0 ? (p.pos - p.lower) * kBarSteps / span : 0;
  Progress(kIdKakuninProgress)->SetPos(static_cast<int>(std::clamp<std::int64_t>(at, 0, kBarSteps)));
}

void CDlgKakunin::Finish() {
  finished_ = true;
  KillTimer(kIdKakuninTimer);
  EnableControl(kIdKakuninStop, false);
  std::string status;
  switch (review_->run_state()) {
    case JobReview::RunState::kDone:
      ShowJoins();
      Progress(kIdKakuninProgress)->SetPos(kBarSteps);
      status = Ja("確認が終わりました。出力は ") + std::to_string(review_->output_lines()) +
               Ja(" 行になります。ファイルには何も書き込んでいません。");
      break;
    case JobReview::RunState::kStopped:
      status = Ja("中止しました。結合の結果は数えていません。");
      break;
    default:
      status = Ja("この業務は実行できません: ") + review_->failure();
      break;
  }
  Control(kIdKakuninStatus)->SetText(status);
  // The end of the work is told to a screen reader, wherever the focus is.
  Control(kIdKakuninStatus)->Announce();
}

void CDlgKakunin::OnStop() {
  if (review_) review_->Stop();
}

std::string CDlgKakunin::ReportText() const {
  if (!review_) return {};
  const std::vector<review::Row> findings =
      findings_shown_ ? review::FindingRows(review_->findings()) : std::vector<review::Row>{};
  std::vector<review::Row> joins;
  std::uint64_t lines = 0;
  if (finished_ && review_->run_state() == JobReview::RunState::kDone) {
    const CGyoumuStore& job = review_->job();
    joins = review::JoinRows(review_->report(), job.m_arrHukaFiles, job.m_data.m_bAddHukaItems == 1);
    lines = review_->output_lines();
  }
  return review::ReportText(entry_.m_szJobName.view(), findings, review_->preview(), lines, joins, history_);
}

void CDlgKakunin::OnCopy() { Ui().CopyText(ReportText()); }

void CDlgKakunin::OnRun() {
  // The review ends before the run: the run reads the same files.
  review_.reset();
  EndDialog(kIdOk);
}

void CDlgKakunin::OnCancel() {
  review_.reset();  // stops the work and waits for it
  DialogBase::OnCancel();
}

}  // namespace colvane
