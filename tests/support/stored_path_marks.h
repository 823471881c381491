// Job files and the job list store full paths, which name the folder the
// job was made in. To compare what two systems stored, that folder is
// written as a mark in both.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace colvane::test {

inline constexpr std::string_view kFolderMark = "<job folder>";

// `archive` (a job file or job list) with every stored string that starts
// with `folder` (CP932, with its trailing separator) written with kFolderMark
// in place of the folder, its length prefix made to fit. Nothing when a
// string naming the folder is cut short by the end of the data.
std::optional<std::string> WithFolderMarked(std::string_view archive, std::string_view folder);

// A file of the job both front ends make from scratch in their tests: its
// inputs, and what the job file, the job list and the run's output must be
// (tests/data/new_job/, `name` UTF-8).
std::filesystem::path NewJobFile(std::string_view name_utf8);

}  // namespace colvane::test
