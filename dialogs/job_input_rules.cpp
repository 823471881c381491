/*
 * Builds the CP932 warning for a path too long for a record's path field, or "" when it fits.
 */
#include "dialogs/job_input_rules.h"

#include "job/records.h"
#include "platform/text/cp932.h"

namespace colvane {

std::string PathProblem(std::string_view label_utf8, std::string_view path) {
  if (FixedText<kPathSize>::Fits(path)) return {};
  std::string text(label_utf8);
  text.append("のパスが長すぎます（1023バイトまで）");
  return cp932::Text(text);
}

}  // namespace colvane
