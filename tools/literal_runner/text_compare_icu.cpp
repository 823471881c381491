/*
 * Backs TextCompare with an ICU collator for the "ja" locale at tertiary strength: each call
 * converts both CP932 texts to UTF-16, asks the collator, and compares the raw bytes only when the
 * collator finds them equal.
 */
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "tools/literal_runner/text_compare.h"
#include "platform/text/cp932.h"

namespace colvane::bench {

struct TextCompare::Impl {
  std::unique_ptr<icu::Collator> collator;
};

TextCompare::TextCompare() : impl_(std::make_unique<Impl>()) {
  UErrorCode status = U_ZERO_ERROR;
  impl_->collator.reset(icu::Collator::createInstance(icu::Locale("ja"), status));
  impl_->collator->setStrength(icu::Collator::TERTIARY);
}

TextCompare::~TextCompare() = default;

int TextCompare::operator()(const std::string& a, const std::string& b) const {
  const std::u16string ua = cp932::ToUtf16(a);
  const std::u16string ub = cp932::ToUtf16(b);
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult r = impl_->collator->compare(
      icu::UnicodeString(false, reinterpret_cast<const UChar*>(ua.data()),
                         static_cast<int32_t>(ua.size())),
      icu::UnicodeString(false, reinterpret_cast<const UChar*>(ub.data()),
                         static_cast<int32_t>(ub.size())),
      status);
  // A collator tie is settled by std::string::compare, which keeps 0 for byte-identical texts
  // only.
  if (r != UCOL_EQUAL) return r;
  return a.compare(b);
}

}  // namespace colvane::bench
