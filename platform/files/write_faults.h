// Failures a test asks of the file writers (AtomicFileWriter) where the
// system cannot be made to fail on cue: Windows has no per-process file
// size limit, and no file system refuses a replace when asked. Armed, the
// writers of this process count their steps and meet, at the n-th, the
// failure the system would give: a write refused as on a full disk after
// part of its bytes went out, a replace refused as the system refuses one
// (on Windows: the target held by another program; on POSIX: no right to
// change the folder). Unarmed (always, outside tests), they count nothing.
// Tests arm them through tests/support/file_faults.h (FailingWriterSteps).
#pragma once

namespace colvane::write_faults {

// The `nth_write`-th write (a Write, or the writing out of a Flush) and the
// `nth_replace`-th replace of a target fail, counted from now; 0 leaves that
// step alone. Each fails once.
void Arm(int nth_write, int nth_replace);
void Disarm();

// Counts one step of a writer; true when it is the one to fail.
bool FailThisWrite();
bool FailThisReplace();

}  // namespace colvane::write_faults
