/*
 * Builds the readable text that `show` prints for a job. JobToText walks the job's entry, base
 * data, additional files, three sort keys and output items in a fixed order, and hands each value
 * to a TextOut, which appends "label, value, newline" lines to one string. CP932 texts go through
 * TextForTerminal, and the job name goes through JobNameForTerminal so that it can be typed back.
 * Numeric codes are spelled out by small helpers, each of which prints the raw number for a code
 * it does not know instead of failing.
 */
#include "cli/job_text.h"

#include <cstdio>
#include <string_view>

#include "cli/terminal_text.h"
#include "job/item_kind.h"

namespace colvane::cli {

namespace {

// Line takes a value already in UTF-8, while Text converts CP932 first. Take moves the collected
// text out, and the object is not used after that here.
class TextOut {
 public:
  void Line(std::string_view label, std::string_view value_utf8) {
    out_.append(label);
    out_.append(value_utf8);
    out_.push_back('\n');
  }
  void Text(std::string_view label, std::string_view cp932_text) {
    Line(label, TextForTerminal(cp932_text));
  }
  // For example, 1 prints "yes", 0 prints "no" and 2 prints "no (2)".
  void Flag(std::string_view label, int flag) {
    // A flag is on only when it is 1; any other stored value is shown as is.
    Line(label, flag == 1 ? "yes" : flag == 0 ? "no" : "no (" + std::to_string(flag) + ")");
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

// Positions as the dialogs show them: "%03d".
std::string Pos3(int pos) {
  char buf[16];
  // Zero-pads to three digits, so 7 gives "007" and -5 gives "-05". A wider number, such as 1234,
  // is printed in full. Sixteen bytes hold any int with its terminator.
  std::snprintf(buf, sizeof buf, "%03d", pos);
  return buf;
}

std::string OrderText(int order) {
  switch (order) {
    case 0:
      return "ascending";
    case 1:
      return "descending";
    // -1 marks an unused key, and any other unknown code falls through to "order N".
    case -1:
      return "not in use";
    default:
      return "order " + std::to_string(order);
  }
}

std::string ConvertText(int code) {
  switch (code) {
    case 0:
      return "0 (none)";
    case 1:
      return "1 (half-width digits to full-width)";
    default:
      return std::to_string(code);
  }
}

// What the run makes of an item (job/item_kind.h): show never calls an item
// something the run does not take it for.
std::string ItemSource(std::string_view kind, int pos) {
  // ParseItemKind decides the source from both the kind text and the position. kEmpty, and any
  // value the switch does not list, reach the final return.
  const ItemKind parsed = ParseItemKind(kind, pos);
  switch (parsed.source) {
    case ItemSourceKind::kBase:
      return "base file column " + std::to_string(pos);
    case ItemSourceKind::kAdditional:
      return "additional file " + std::to_string(parsed.file) + " column " + std::to_string(pos);
    case ItemSourceKind::kSerial:
      return "serial number";
    case ItemSourceKind::kConstant:
      return "constant text";
    case ItemSourceKind::kEmpty:
      break;
  }
  return "position " + std::to_string(pos) + " (an empty value)";
}

}  // namespace

std::string JobToText(const JobDocument& job) {
  const CGyoumuData& d = job.data;
  TextOut out;
  // Uses the same form as list, with backslashes doubled and \xHH escapes, so the printed name can
  // be passed back as an argument.
  out.Line("Job:                   ", JobNameForTerminal(job.entry.m_szJobName));
  out.Text("Job file:              ", job.entry.m_szJobFileName);
  out.Text("Name inside the file:  ", d.m_szJobName);
  out.Text("Base file:             ", d.m_szInputFile);
  out.Flag("  first row is titles: ", d.m_bInputTitleRow);
  out.Flag("Add additional files:  ", d.m_bAddHukaItems);
  // The vector is 0-based, but the labels count from 1 (H1, H2, …).
  for (std::size_t i = 0; i < job.huka_files.size(); ++i) {
    const CHukaFileData& f = job.huka_files[i];
    out.Text("Additional file H" + std::to_string(i + 1) + ":    ", f.m_szFileName);
    out.Flag("  first row is titles: ", f.m_bTitleRow);
    out.Line("  key columns:         ", "base file " + std::to_string(f.m_nBaseKeyPos) +
                                            " = additional file " +
                                            std::to_string(f.m_nHukaKeyPos));
  }
  out.Text("Output file:           ", d.m_szOutputFile);
  out.Flag("  insert a title row:  ", d.m_bInsertTitleRow);
  out.Flag("Sort:                  ", d.m_bSort);
  // The three keys are separate fields, gathered here into parallel arrays so one loop prints keys
  // 1 to 3. Index k picks the same key from all three arrays.
  const FixedText<kItemNameSize>* names[] = {&d.m_szSortKeyName1, &d.m_szSortKeyName2,
                                             &d.m_szSortKeyName3};
  const int positions[] = {d.m_nSortKeyPos1, d.m_nSortKeyPos2, d.m_nSortKeyPos3};
  const int orders[] = {d.m_nSortOrder1, d.m_nSortOrder2, d.m_nSortOrder3};
  for (int k = 0; k < 3; ++k) {
    out.Line("  key " + std::to_string(k + 1) + ":               ",
             "item " + std::to_string(positions[k]) + ", " + OrderText(orders[k]) + ", \"" +
                 TextForTerminal(names[k]->view()) + "\"");
  }
  // The stored count and the array's actual entries are printed independently of each other. The
  // loop numbers the entries from 0.
  out.Line("Output items:          ", std::to_string(d.m_nOutputItemCount));
  for (std::size_t i = 0; i < d.m_arrOutputItems.size(); ++i) {
    const CShuturyokuKoumokuData& item = d.m_arrOutputItems[i];
    // A base item at position 7 with no conversion prints as "  0: <kind> 007  base file column 7,
    // conversion 0 (none), "<name>"".
    out.Line("  " + std::to_string(i) + ": ",
             TextForTerminal(item.m_szKind.view()) + " " + Pos3(item.m_nItemPos) + "  " +
                 ItemSource(item.m_szKind.view(), item.m_nItemPos) + ", conversion " +
                 ConvertText(item.m_nConvert) + ", \"" + TextForTerminal(item.m_szItemName.view()) +
                 "\"");
  }
  return out.Take();
}

}  // namespace colvane::cli
