/*
 * Backs TextCompare with CompareStringEx under ja-JP with SORT_STRINGSORT on the texts converted
 * from CP932 to UTF-16; any other result, equal or the 0 of a failed call, falls to the byte
 * compare.
 */
#include <windows.h>

#include "tools/literal_runner/text_compare.h"
#include "platform/text/cp932.h"

namespace colvane::bench {

struct TextCompare::Impl {};

TextCompare::TextCompare() : impl_(std::make_unique<Impl>()) {}

TextCompare::~TextCompare() = default;

int TextCompare::operator()(const std::string& a, const std::string& b) const {
  const std::u16string ua = cp932::ToUtf16(a);
  const std::u16string ub = cp932::ToUtf16(b);
  const int r = CompareStringEx(L"ja-JP", SORT_STRINGSORT, reinterpret_cast<const wchar_t*>(ua.data()),
                                static_cast<int>(ua.size()),
                                reinterpret_cast<const wchar_t*>(ub.data()),
                                static_cast<int>(ub.size()), nullptr, nullptr, 0);
  // CompareStringEx answers 1, 2 or 3, not a signed difference, so its result is mapped to -1 or
  // 1.
  if (r == CSTR_LESS_THAN) return -1;
  if (r == CSTR_GREATER_THAN) return 1;
  return a.compare(b);
}

}  // namespace colvane::bench
