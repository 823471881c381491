/*
 * Renders a RunReport either as text for a person (ReportText) or as JSON (ReportJson). Both walk
 * the same per-file data in the same order: lines indexed, keys found on more than one line with
 * those lines, base rows without a match, and, when a NearMissWatch is given, its near-miss
 * advice. Index j selects the same file in report.file, in huka_files and in the watcher's advice.
 * File names and keys pass through TextForTerminal in both forms, so the text and the JSON quote
 * them identically.
 */
#include "cli/run_report_output.h"

#include <algorithm>
#include <cstdio>

#include "check/near_miss_watch.h"
#include "cli/terminal_text.h"
#include "run/run_report.h"

namespace colvane::cli {
namespace {

// The files a report speaks of: the job's additional files the run keeps.
std::size_t ReportedFiles(const std::vector<CHukaFileData>& huka_files) {
  // The job may list more files than the run keeps. Clamping keeps j within range for both
  // report.file(j) and huka_files[j].
  return std::min<std::size_t>(huka_files.size(), kMaxHukaFiles);
}

std::string Number(std::uint64_t n) { return std::to_string(n); }

// Joins with ", ", so {3, 8, 12} gives "3, 8, 12" and an empty list gives "".
std::string LineList(const std::vector<std::uint64_t>& lines) {
  std::string text;
  for (std::uint64_t line : lines) {
    if (!text.empty()) text += ", ";
    text += Number(line);
  }
  return text;
}

// How the JSON names a difference.
std::string_view DifferenceKey(KeyDifference difference) {
  // These strings are JSON output that programs read, so renaming one changes the format.
  switch (difference) {
    case KeyDifference::kWidth: return "width";
    case KeyDifference::kKanaWidth: return "kanaWidth";
    case KeyDifference::kSpaces: return "spaces";
    case KeyDifference::kLeadingZeros: return "leadingZeros";
    case KeyDifference::kCase: return "case";
  }
  // A value the switch does not list yields an empty name.
  return {};
}

}  // namespace

std::string ReportText(const RunReport& report, const std::vector<CHukaFileData>& huka_files,
                       double seconds, bool dry_run, const NearMissWatch* near) {
  char time[32];
  // Three decimals, so 1.23456 prints as "1.235 s".
  std::snprintf(time, sizeof time, "%.3f s", seconds);
  std::string text = "run report\n";
  text += "  base rows read:       " + Number(report.base_rows()) + "\n";
  text += dry_run ? "  output lines (dry run, nothing written): "
                  : "  output lines written: ";
  text += Number(report.output_lines()) + "\n";
  text += "  time taken:           " + std::string(time) + "\n";
  for (std::size_t j = 0; j < ReportedFiles(huka_files); ++j) {
    const RunReport::AdditionalFile& f = report.file(static_cast<int>(j));
    text += "  additional file " + Number(j + 1) + ": " +
            TextForTerminal(huka_files[j].m_szFileName.view()) + "\n";
    // A file that is not indexed gets this one line only, because none of the counts below apply
    // to it.
    if (!f.indexed) {
      text += "    not joined: no output item takes from it\n";
      continue;
    }
    text += "    lines indexed: " + Number(f.lines_indexed) + "\n";
    text += "    keys on more than one line: " + Number(f.duplicate_keys);
    if (f.duplicate_keys > 0) {
      text += " (the first line is used; " + Number(f.unused_lines) + " later lines never are)";
    }
    text += "\n";
    for (const RunReport::Duplicate& d : f.duplicates) {
      text += "      " + TextForTerminal(d.key) + ": lines " + LineList(d.lines) + "\n";
    }
    // The listed duplicates can be fewer than the count. "..." marks that more exist than are
    // shown, for example 12 keys counted with 10 listed.
    if (f.duplicates.size() < f.duplicate_keys) text += "      ...\n";
    text += "    base rows without a match: " + Number(f.unmatched_rows) + "\n";
    for (const RunReport::Miss& m : f.misses) {
      text += "      " + TextForTerminal(m.key) + ": base line " + Number(m.base_line) + "\n";
    }
    if (f.misses.size() < f.unmatched_rows) text += "      ...\n";
    // Advice appears only when a watcher was passed in, and only for a file where some rows went
    // unmatched (missing is greater than 0).
    if (near == nullptr) continue;
    const NearMissWatch::Advice& advice = near->advice(static_cast<int>(j));
    if (advice.missing == 0) continue;
    // Rows went unmatched, but none differed only in how the key was written. The text says so
    // explicitly.
    if (advice.misses.empty()) {
      text += "    near misses: none (no key without a match differs from a line only in how it is written)\n";
      continue;
    }
    text += "    near misses (advice only: the run matched none of these rows):\n";
    for (const NearMiss& miss : advice.misses) {
      text += "      " + TextForTerminal(NearMissLine(miss, advice.missing, advice.looked_at)) + "\n";
    }
  }
  return text;
}

nlohmann::ordered_json ReportJson(const RunReport& report,
                                  const std::vector<CHukaFileData>& huka_files, double seconds,
                                  bool dry_run, const NearMissWatch* near) {
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  for (std::size_t j = 0; j < ReportedFiles(huka_files); ++j) {
    const RunReport::AdditionalFile& f = report.file(static_cast<int>(j));
    // ordered_json keeps insertion order, so each file object lists file, fileName and joined
    // first, then the counts added below.
    nlohmann::ordered_json file = {
        {"file", j + 1},
        {"fileName", TextForTerminal(huka_files[j].m_szFileName.view())},
        {"joined", f.indexed},
    };
    // An unjoined file carries only its three keys.
    if (f.indexed) {
      nlohmann::ordered_json duplicates = nlohmann::ordered_json::array();
      for (const RunReport::Duplicate& d : f.duplicates) {
        duplicates.push_back({{"key", TextForTerminal(d.key)}, {"lines", d.lines}});
      }
      nlohmann::ordered_json misses = nlohmann::ordered_json::array();
      for (const RunReport::Miss& m : f.misses) {
        misses.push_back({{"key", TextForTerminal(m.key)}, {"baseLine", m.base_line}});
      }
      file["linesIndexed"] = f.lines_indexed;
      file["duplicateKeys"] = f.duplicate_keys;
      file["unusedLines"] = f.unused_lines;
      file["duplicates"] = std::move(duplicates);
      file["unmatchedRows"] = f.unmatched_rows;
      file["unmatched"] = std::move(misses);
      // Only where some misses differ in how the key is written: a report
      // without any reads as it always did.
      if (near != nullptr && !near->advice(static_cast<int>(j)).misses.empty()) {
        // Unlike the text, the JSON adds nothing for a file whose unmatched rows gave no near
        // misses: the two near-miss keys are simply absent.
        const NearMissWatch::Advice& advice = near->advice(static_cast<int>(j));
        nlohmann::ordered_json kinds = nlohmann::ordered_json::array();
        for (const NearMiss& miss : advice.misses) {
          nlohmann::ordered_json examples = nlohmann::ordered_json::array();
          for (const NearMissExample& e : miss.examples) {
            examples.push_back({{"baseLine", e.base_line},
                                {"baseKey", TextForTerminal(e.base_key)},
                                {"line", e.line},
                                {"key", TextForTerminal(e.key)}});
          }
          kinds.push_back({{"difference", DifferenceKey(miss.difference)},
                           {"rows", miss.rows},
                           {"examples", std::move(examples)}});
        }
        // Carries the number of rows the watcher examined, which the text form passes to
        // NearMissLine instead.
        file["nearMissRowsLookedAt"] = advice.looked_at;
        file["nearMisses"] = std::move(kinds);
      }
    }
    files.push_back(std::move(file));
  }
  // hukaFiles lists the files in the same order as huka_files, each numbered j + 1 in its "file"
  // field.
  return {
      {"baseRows", report.base_rows()},
      {"outputLines", report.output_lines()},
      {"dryRun", dry_run},
      {"seconds", seconds},
      {"hukaFiles", std::move(files)},
  };
}

}  // namespace colvane::cli
