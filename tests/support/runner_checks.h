// The runner against the literal algorithm on a job made from any bytes:
// shared by the differential fuzz target and by the test that replays its
// kept corpus (tests/fuzz_corpus/run).
#pragma once

#include <string>
#include <string_view>

namespace colvane::test {

// Turns `bytes` into a small job and its files in the folder `dir` (CP932
// path text with a trailing separator): a header picks the layout (base,
// additional, serial, constant and empty items, some converted), the
// title rows, up to two additional files with their key columns, up to
// three sort keys with their directions, the workers and the block sizes;
// the rest is the base file's and the additional files' bytes, in which
// bytes F0-FF stand for what a CSV reader finds hardest (quotes, CR, lone
// LF, commas, 0x5C trail bytes, NUL, double-byte characters); the base file
// is cut after its 256th line, for the literal algorithm's sake, and a
// file that would start with a byte-order mark (read as Unicode, which the
// literal algorithm does not know) starts with an 'm' first.
// Runs the job with the runner (at its own block sizes and at the input's)
// and with the literal algorithm, and compares the outputs byte for byte.
// Returns "" when they are the same, else what differed.
std::string CheckRunnerInput(std::string_view bytes, const std::string& dir);

}  // namespace colvane::test
