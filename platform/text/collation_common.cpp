// What every system's collation shares: a text's key and the comparison of
// two texts through their keys, so that Compare() and sorting by keys can
// never disagree.
#include "platform/text/collation.h"

namespace colvane {

std::string Collation::SortKey(std::string_view cp932) const {
  std::string key;
  AppendSortKey(cp932, key);
  return key;
}

int Collation::Compare(std::string_view a, std::string_view b) const {
  const std::string ka = SortKey(a);
  const std::string kb = SortKey(b);
  return ka < kb ? -1 : (kb < ka ? 1 : 0);
}

}  // namespace colvane
