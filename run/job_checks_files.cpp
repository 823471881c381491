// The checks of a job's files: what the run would fail to open, and an
// output that would replace a file the job or the folder needs.
#include <string>

#include "platform/file.h"
#include "platform/file_status.h"
#include "run/job_check.h"
#include "util/my_tool.h"

namespace colvane {

namespace {

CheckFinding Error(std::string text) { return {CheckFinding::kError, std::move(text)}; }

// The field names of the JSON form of a job, so that a finding names the
// value a user would change.
std::string HukaField(std::size_t i) { return "hukaFiles[" + std::to_string(i + 1) + "].fileName"; }

void CheckInput(std::string_view field, const std::string& path,
                std::vector<CheckFinding>& findings) {
  const std::string named = std::string(field) + ": ";
  if (path.empty()) {
    findings.push_back(Error(named + "no file is named"));
    return;
  }
  const FileKind kind = GetFileKind(path);
  if (kind == FileKind::kMissing) {
    findings.push_back(Error(named + path + " not found"));
  } else if (kind != FileKind::kRegular) {
    findings.push_back(Error(named + path + " is not a regular file"));
  } else if (!MayRead(path)) {
    findings.push_back(Error(named + path + " cannot be read"));
  }
}

}  // namespace

void CheckInputsReadable(const CheckedJob& job, std::vector<CheckFinding>& findings) {
  CheckInput("inputFile", job.base, findings);
  for (std::size_t i = 0; i < job.huka.size(); ++i) CheckInput(HukaField(i), job.huka[i], findings);
}

void CheckOutputFolderWritable(const CheckedJob& job, std::vector<CheckFinding>& findings) {
  if (job.output.empty()) {
    findings.push_back(Error("outputFile: no file is named"));
    return;
  }
  if (GetFileKind(job.output) == FileKind::kDirectory) {
    findings.push_back(Error("outputFile: " + job.output + " is a folder"));
    return;
  }
  std::string folder = CMyTool::GetDirPart(job.output);
  if (folder.empty()) folder = "./";
  if (GetFileKind(folder) != FileKind::kDirectory) {
    findings.push_back(Error("outputFile: the folder " + folder + " does not exist"));
  } else if (!MayWriteIn(folder)) {
    findings.push_back(Error("outputFile: the folder " + folder + " cannot be written"));
  }
}

void CheckOutputOverwritesNothing(const CheckedJob& job, std::vector<CheckFinding>& findings) {
  struct Named {
    std::string what;
    const std::string* path;
  };
  std::vector<Named> needed = {{"the base file", &job.base}};
  for (std::size_t i = 0; i < job.huka.size(); ++i) {
    needed.push_back({"additional file " + std::to_string(i + 1), &job.huka[i]});
  }
  needed.push_back({"the job file", &job.job_file});
  needed.push_back({"the job list", &job.list_path});
  for (const Named& n : needed) {
    // The same test the run makes before it writes (run/run_files.cpp).
    if (!n.path->empty() && IsSameFile(job.output, *n.path)) {
      findings.push_back(Error("outputFile: " + job.output + " is " + n.what +
                               "; the run would replace it"));
    }
  }
}

}  // namespace colvane
