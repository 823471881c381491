// The reading of a whole-number edit box: after blanks, an optional sign
// and at least one decimal digit; whatever follows the digits is ignored
// ("3a" is 3). Text that does not begin so, or a number outside the int
// range, is not a whole number: the box then prompts "整数を入力してください。"
// and keeps its previous value.
#pragma once

#include <optional>
#include <string_view>

namespace colvane {

std::optional<int> ReadIntBox(std::string_view text);

}  // namespace colvane
