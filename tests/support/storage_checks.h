// Properties every input must keep, whatever its bytes: shared by the fuzz
// targets and by the test that replays the kept fuzz corpus.
#pragma once

#include <string>
#include <string_view>

namespace colvane::test {

// Loads `bytes` as a job file from `folder` (CP932, with a trailing
// separator; the file is written there) and checks: the item count equals
// the items, a success shows nothing and a failure exactly one warning that
// starts with the path; whatever was loaded saves as a whole "Ver1.02" file
// that loads back into the same job and saves again to the same bytes.
// Returns "" when all hold, else what did not.
std::string CheckJobFileInput(std::string_view bytes, const std::string& folder);

// The same for a job list file: read, then written to and read back from a
// second folder ("copy/" under `folder`), which must give the same list.
std::string CheckJobListInput(std::string_view bytes, const std::string& folder);

}  // namespace colvane::test
