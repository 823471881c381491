// What a writer that died mid-write leaves behind: its temporary file
// (temp_name.h), which only the writer itself would have removed. A power
// cut, `kill -9` or a crash gives it no chance, so the next writer in that
// folder sweeps such files away, as a database removes what a crashed
// writer left when it is opened next.
//
// A file is stale when nothing holds it: each system's writer keeps its
// temporary file held while it lives (on POSIX an advisory lock on it, on
// Windows a handle that shares nothing but deletion), so an exclusive claim
// on the file succeeds only once the writer is gone. Age is the second
// guard: a file younger than `min_age` is left alone, so a writer between
// making its file and holding it, or one on a file system whose locks other
// machines do not see, keeps its file.
#pragma once

#include <chrono>
#include <string_view>

namespace colvane {

// Whether `name` is a name our writers give their temporary files:
// "colvane-", six of [0-9a-z], ".tmp", nothing else.
bool IsOurTempFileName(std::string_view name);

// Removes from `cp932_folder` (a folder path, with or without its final
// separator; "" is the current folder) every regular file of our naming
// that is at least `min_age` old and that no live writer holds. Links and
// folders of that name are left alone. Returns how many were removed; a
// folder that cannot be listed removes nothing, silently: the sweep is a
// tidying, never a reason for a save or a run to fail.
int SweepStaleTempFiles(std::string_view cp932_folder, std::chrono::seconds min_age);

}  // namespace colvane
