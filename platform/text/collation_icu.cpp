/*
 * ICU-backed collation: the constructor builds one Japanese collator at tertiary strength and
 * aborts the process if ICU cannot supply it. AppendSortKey decodes the CP932 text to UTF-16,
 * appends ICU's binary key for it, then appends the original bytes, so equal keys mean identical
 * bytes.
 */
#include "platform/text/collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <cstdio>
#include <cstdlib>

#include "platform/text/cp932.h"

namespace colvane {

struct Collation::Impl {
  std::unique_ptr<icu::Collator> collator;
};

Collation::Collation() : impl_(std::make_unique<Impl>()) {
  UErrorCode status = U_ZERO_ERROR;
  impl_->collator.reset(icu::Collator::createInstance(icu::Locale("ja"), status));
  if (U_FAILURE(status) || !impl_->collator) {
    std::fprintf(stderr, "colvane: the Japanese collation is not available (%s)\n",
                 u_errorName(status));
    std::abort();
  }
  impl_->collator->setStrength(icu::Collator::TERTIARY);
}

Collation::~Collation() = default;

void Collation::AppendSortKey(std::string_view cp932, std::string& out) const {
  const std::u16string u = cp932::ToUtf16(cp932);
  const auto* chars = reinterpret_cast<const UChar*>(u.data());
  const auto len = static_cast<int32_t>(u.size());
  const std::size_t base = out.size();
  // The first guess is 64 bytes plus four per UTF-16 unit. getSortKey returns the length it needs
  // even when the buffer is short, so a second call happens only when the guess was too small.
  out.resize(base + 64 + u.size() * 4);
  int32_t need = impl_->collator->getSortKey(
      chars, len, reinterpret_cast<uint8_t*>(out.data() + base),
      static_cast<int32_t>(out.size() - base));
  if (static_cast<std::size_t>(need) > out.size() - base) {
    out.resize(base + static_cast<std::size_t>(need));
    need = impl_->collator->getSortKey(chars, len, reinterpret_cast<uint8_t*>(out.data() + base),
                                       need);
  }
  // Trims the guess to the real key, e.g. a 72-byte guess for two units and a 15-byte key leaves
  // base + 15.
  out.resize(base + static_cast<std::size_t>(need));  // includes ICU's final 0 byte
  out.append(cp932);
}

}  // namespace colvane
