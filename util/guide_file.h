// Where the guide (one HTML page with its pictures) is on this machine:
// beside the program in a Windows zip or install, in the package's
// documentation folder for an installed Linux package, or in the build's
// docs/ folder for a program run from its build.
#pragma once

#include <string>
#include <string_view>

namespace colvane {

// The guide's file as the operating system names it (UTF-8), found from
// `program_folder` (the running program's folder); empty when none of the
// places holds it.
std::string GuideFile(std::string_view program_folder);

// The address a browser opens the guide at, at the heading `chapter_utf8`
// (the heading's id in the page; empty for the top): a file URL with the
// path and the chapter percent-encoded.
std::string GuideUrl(std::string_view guide_file, std::string_view chapter_utf8);

}  // namespace colvane
