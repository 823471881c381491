#include "job/job_name_rules.h"

#include "job/records.h"
#include "job/store.h"
#include "platform/text/cp932.h"
#include "util/my_tool.h"

namespace colvane {

std::string JobFilePathIn(std::string_view job_dir, std::string_view job_name) {
  std::string path(job_dir);
  path.append(job_name);
  path.append(kJobFileExtension);
  return path;
}

std::string JobNameProblem(std::string_view job_dir, std::string_view job_name) {
  if (!FixedText<kJobNameSize>::Fits(job_name)) {
    return cp932::Text("業務名が長すぎます（255バイトまで）");
  }
  // CountOf never starts a match on the second byte of a double-byte
  // character, so the 0x5C inside 表 or ソ is not taken for a separator.
  if (CMyTool::CountOf(job_name, "\\") > 0 || CMyTool::CountOf(job_name, "/") > 0) {
    return cp932::Text("業務名に「\\」や「/」は使えません");
  }
  if (job_name == "." || job_name == "..") {
    return cp932::Text("業務名に「.」や「..」は使えません");
  }
  if (!FixedText<kPathSize>::Fits(JobFilePathIn(job_dir, job_name))) {
    return cp932::Text("業務ファイルのパスが長すぎます（1023バイトまで）。業務名を短くしてください");
  }
  return {};
}

}  // namespace colvane
