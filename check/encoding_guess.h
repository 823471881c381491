// Whether an input file without a byte-order mark was written as UTF-8: it
// is then read as CP932 (a file says what it is only by its mark) and its
// keys and texts come out garbled, so `colvane-cli check` warns about it.
#pragma once

#include <string_view>

namespace colvane {

// The rule: the bytes are well-formed UTF-8 throughout (a character cut by
// the end of `bytes` is allowed, for a sample of a file's start) and hold
// at least one character of three or more bytes (U+0800 and up: kana,
// kanji, full-width forms). Such bytes are not plausible CP932: a Shift-JIS
// kana or kanji starts with 0x81-0x9F, which never starts a UTF-8
// character, or pairs 0xE0-0xEF with 0x40-0x7E, which never continues one;
// text that forms them across a whole file is UTF-8.
bool LooksLikeUnmarkedUtf8(std::string_view bytes);

}  // namespace colvane
