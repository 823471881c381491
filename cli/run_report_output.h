// The report of a run as colvane-cli gives it: text for a person on stderr,
// JSON for a program. Both say the same; texts are UTF-8, and file names and
// keys come as the terminal rule prints them (\xHH for a byte that has no
// faithful UTF-8 form), the same in both.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "job/records.h"

namespace colvane {
class NearMissWatch;
class RunReport;
}

namespace colvane::cli {

// `dry_run`: the output went nowhere (run --dry-run); the report says so.
// `near`: what watched the run for near misses, whose advice follows each
// file's base rows without a match.
std::string ReportText(const RunReport& report, const std::vector<CHukaFileData>& huka_files,
                       double seconds, bool dry_run = false, const NearMissWatch* near = nullptr);

nlohmann::ordered_json ReportJson(const RunReport& report,
                                  const std::vector<CHukaFileData>& huka_files, double seconds,
                                  bool dry_run = false, const NearMissWatch* near = nullptr);

}  // namespace colvane::cli
