// The order of texts served by Windows: the Japanese locale's collation with
// SORT_STRINGSORT (punctuation counts as itself rather than being skipped),
// the collation the stored jobs were sorted with. Sort keys come from
// LCMapStringEx, which orders them exactly as CompareStringEx orders the
// texts.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "platform/text/collation.h"
#include "platform/text/cp932.h"

namespace colvane {
namespace {

constexpr const wchar_t* kLocale = L"ja-JP";
constexpr DWORD kFlags = LCMAP_SORTKEY | SORT_STRINGSORT;

}  // namespace

struct Collation::Impl {};

Collation::Collation() : impl_(std::make_unique<Impl>()) {
  if (!IsValidLocaleName(kLocale)) {
    std::fprintf(stderr, "colvane: the Japanese collation is not available\n");
    std::abort();
  }
}

Collation::~Collation() = default;

void Collation::AppendSortKey(std::string_view cp932, std::string& out) const {
  const std::u16string u = cp932::ToUtf16(cp932);
  if (!u.empty()) {
    const auto* chars = reinterpret_cast<const wchar_t*>(u.data());
    const int len = static_cast<int>(u.size());
    const int need = LCMapStringEx(kLocale, kFlags, chars, len, nullptr, 0, nullptr, nullptr, 0);
    if (need <= 0) {
      std::fprintf(stderr, "colvane: no sort key (error %lu)\n", GetLastError());
      std::abort();
    }
    const std::size_t base = out.size();
    out.resize(base + static_cast<std::size_t>(need));
    LCMapStringEx(kLocale, kFlags, chars, len, reinterpret_cast<wchar_t*>(out.data() + base), need,
                  nullptr, nullptr, 0);
    // The key ends with its own 0 byte, as the contract asks; an empty text
    // (which LCMapStringEx does not take) has that byte alone.
  } else {
    out.push_back('\0');
  }
  out.append(cp932);
}

}  // namespace colvane
