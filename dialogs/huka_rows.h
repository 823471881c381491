// The additional-file list of the job detail dialog shows one row of four
// texts per additional file, and on confirmation the list is rebuilt from
// those texts alone: a row's texts are its whole state.
#pragma once

#include <array>
#include <string>

#include "job/records.h"

namespace colvane {

// Columns: file name, "TRUE"/"FALSE" (first line is a title row), base key
// position, additional-file key position. CP932 texts.
using HukaRowTexts = std::array<std::string, 4>;

HukaRowTexts HukaRowFromData(const CHukaFileData& data);

// The title flag is on only for the exact text "TRUE"; the positions are
// read with CMyTool::ToInt (blanks, sign, digits; 0 without digits).
CHukaFileData HukaDataFromRow(const HukaRowTexts& row);

// How many of the job's output items take a column of an additional file
// (their kind read as the run reads it).
int CountItemsOfAdditionalFiles(const CGyoumuData& job);

// The question before a confirmation drops the additional files that
// `items` output items still use (CP932).
std::string HukaDropQuestion(int items);

}  // namespace colvane
