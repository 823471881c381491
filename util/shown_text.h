// A text that came from a file (a path held in a job, a name in the list),
// put into a message. Its control characters are spelled out as \xHH, so
// that the only line breaks a message has are its own: a path holding a
// line feed cannot pass for a second line of the message, and an escape
// sequence cannot drive the terminal that shows it.
#pragma once

#include <string>
#include <string_view>

namespace colvane {

// `cp932` with each byte below 0x20 and 0x7F as \xHH. The bytes of a
// double-byte character are never among them, so characters stay whole.
std::string ShownText(std::string_view cp932);

}  // namespace colvane
