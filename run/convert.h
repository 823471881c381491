// Data conversion of output values. Code 0 leaves a value as it is, code 1
// turns half-width digits and Latin letters into their full-width forms and
// quotes the value, any other code gives the empty text.
#pragma once

#include <string>
#include <string_view>

namespace colvane {

std::string ConvertField(std::string_view value, int code);
// Code 1: the value in double quotes, "0"-"9", "A"-"Z", "a"-"z" as their
// full-width forms, other printable single bytes as they are, every byte
// of a double-byte character and every control byte dropped.
std::string ToFullWidth(std::string_view value);

// As ConvertField, appending to `out` (the runner's output arena).
void AppendConverted(std::string& out, std::string_view value, int code);

}  // namespace colvane
