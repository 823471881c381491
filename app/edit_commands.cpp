// New (1002) and Change (1003): the commands that edit jobs through the job
// detail dialog. The buttons are wired to these handlers already; their
// flows are still to be written here (working entry, record and additional
// files; the detail dialog; WriteJobList, then SaveJob; FillJobList and
// UpdateJobButtons). Until then the buttons do nothing.
#include "app/colvane_dlg.h"

namespace colvane {

void CColvaneDlg::OnNewJob() {}

void CColvaneDlg::OnChangeJob() {}

}  // namespace colvane
