// What a run tells the user when it stops: every message is modal, with the
// caption "処理中断", the error icon and an OK button, and the run ends once
// it is closed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace colvane {

class UiPort;

// "ファイルオープンエラー:" followed by the path held in the job.
std::string OpenErrorText(std::string_view cp932_path);
// The output could not be opened: OpenErrorText, and when the cause is its
// folder (the output itself may be written, but the new file is made
// beside it and the folder takes none) a second line naming the folder.
std::string OutputOpenErrorText(std::string_view cp932_path);
// The output could be opened but not written whole (disk full, I/O error).
std::string WriteErrorText(std::string_view cp932_path);
// The base file is empty while its first line is to be a title row.
std::string EmptyBaseText(std::string_view cp932_path);
// The layout's item count names more items than the layout holds.
std::string ItemCountText(int count, std::size_t items);
// Output item `item_index` (0-based) takes from additional file `file_no`
// (1-based), which the job does not have.
std::string MissingAdditionalFileText(int item_index, int file_no);
// An input that is a FIFO, a device or a socket: it is not read.
std::string NotRegularInputText(std::string_view cp932_path);
// An output path that leads to a FIFO, a device or a socket: it is not
// replaced.
std::string NotRegularOutputText(std::string_view cp932_path);
// The output path leads to a file the run reads or a file that holds the
// job. `role_utf8` names that file ("ベースファイル", ...).
std::string SameAsOutputText(std::string_view role_utf8, std::string_view cp932_output,
                             std::string_view cp932_other);
// The file a run's report is to be written to is a file the run reads, a
// file that holds the job, or the run's output.
std::string SameAsReportText(std::string_view role_utf8, std::string_view cp932_report,
                             std::string_view cp932_other);
// The memory ran out while the file was being read, or while its lines
// were being made into output lines.
std::string OutOfMemoryText(std::string_view cp932_path);
// A character of an input file read as UTF-8 or UTF-16 (it starts with
// that mark) has no CP932 form. `line` counts from 1.
std::string NoCp932FormText(std::string_view cp932_path, std::size_t line, char32_t character);
// An input file that starts with the mark of `form_name` holds bytes that
// are not well-formed in that form.
std::string IllFormedInputText(std::string_view cp932_path, std::size_t line,
                               std::string_view encoding_name);
// Output line `line` (from 1) holds bytes that have no form in the output's
// encoding (`encoding_name`, "UTF-8").
std::string NoOutputFormText(std::string_view cp932_path, std::size_t line,
                             std::string_view encoding_name);

// Shows `text` (CP932) as a stopped run's message.
void ShowRunStopped(UiPort& ui, std::string_view text);

// Shows `text` as the run's message; returns false.
bool StopRun(UiPort& ui, std::string_view text);

}  // namespace colvane
