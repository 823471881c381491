// CP932 texts as a terminal shows them, and job names as a user types them
// back. Printing a text as UTF-8 is not always faithful: some CP932 codes
// share one Unicode character with another code (the NEC and IBM rows:
// 0x8790 and 0x81E0 are both "≒"), some bytes have no Unicode form, and
// control characters would drive the terminal instead of being seen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace colvane::cli {

// A job name as list and show print it: each character whose UTF-8 form
// converts back to the very same bytes is printed as UTF-8; a control
// character, a byte without a Unicode form and a character that would come
// back as other bytes are printed as \xHH per byte; a backslash as \\.
// JobNameFromArgument of the result gives the name's bytes back.
std::string JobNameForTerminal(std::string_view cp932);

// The CP932 bytes of a job name typed in the printed form: \xHH is the byte
// HH, \\ a backslash, any other backslash stays itself; the rest converts
// from UTF-8 as typed text (cp932::FromTypedUtf8: 〜 is 0x8160). nullopt
// when the rest has no CP932 form.
std::optional<std::string> JobNameFromArgument(std::string_view utf8);

// Any other text (paths, item names, messages): as JobNameForTerminal, but a
// backslash is printed as it is, since nothing reads these texts back.
std::string TextForTerminal(std::string_view cp932);

// A UTF-8 text that came from outside (a JSON file, a parser's words that
// quote it) by the same rule: a control character (C0, DEL, C1) and a byte
// that is not part of well-formed UTF-8 are printed as \xHH per byte, the
// rest as it is.
std::string Utf8ForTerminal(std::string_view utf8);

// The length of the well-formed UTF-8 character that starts at byte `i`
// of `text`, or 0 when the bytes there are none (no surrogates, no
// overlong forms).
std::size_t Utf8CharLength(std::string_view text, std::size_t i);

}  // namespace colvane::cli
