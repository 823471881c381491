/*
 * Translates between the job record's three sets of sort fields and the dialog's SortChoices.
 * OpeningSortChoices reads the record and finds each key's row by its name. SortKeyEnabling and
 * FirstSortFault walk the keys in order. StoreSortChoices writes the choices back through the
 * field pointers that FieldsOf gives. Each of them treats the keys as a chain: a key that comes
 * after an unused one never counts.
 */
#include "dialogs/sort_keys.h"

namespace colvane {

namespace {

struct KeyFields {
  FixedText<kItemNameSize>* name;
  int* pos;
  int* order;
};

// Pointers into `job`, with key k's fields at index k; they are valid only as long as `job` is.
std::array<KeyFields, kSortKeyCount> FieldsOf(CGyoumuData& job) {
  return {{{&job.m_szSortKeyName1, &job.m_nSortKeyPos1, &job.m_nSortOrder1},
           {&job.m_szSortKeyName2, &job.m_nSortKeyPos2, &job.m_nSortOrder2},
           {&job.m_szSortKeyName3, &job.m_nSortKeyPos3, &job.m_nSortOrder3}}};
}

// A stored order other than 0 or 1 turns no button on, and reads back as -1.
int OrderChoiceOf(int stored) {
  return stored == kSortAscending || stored == kSortDescending ? stored : kNoChoice;
}

}  // namespace

// The scan goes on after a match, so with duplicate names the later row wins: names {"A","B","A"}
// looked up with "A" give 2.
int LastRowNamed(const std::vector<std::string>& item_names, std::string_view name) {
  int found = kNoChoice;
  for (std::size_t i = 0; i < item_names.size(); ++i)
    if (item_names[i] == name) found = static_cast<int>(i);
  return found;
}

SortChoices OpeningSortChoices(const CGyoumuData& job, const std::vector<std::string>& item_names) {
  SortChoices choices{};
  // A job that does not sort opens with every key unused, at row -1 and order -1.
  if (job.m_bSort != 1) return choices;
  const std::array<std::string_view, kSortKeyCount> names = {
      job.m_szSortKeyName1.view(), job.m_szSortKeyName2.view(), job.m_szSortKeyName3.view()};
  const std::array<int, kSortKeyCount> orders = {job.m_nSortOrder1, job.m_nSortOrder2,
                                                 job.m_nSortOrder3};
  for (std::size_t k = 0; k < names.size(); ++k) {
    // Key 1 is in use because the job sorts; a later key because it has a name.
    if (k > 0 && names[k].empty()) break;
    choices[k] = {true, LastRowNamed(item_names, names[k]), OrderChoiceOf(orders[k])};
  }
  return choices;
}

SortEnabling SortKeyEnabling(const SortChoices& choices) {
  SortEnabling e;
  bool chain = true;
  for (int k = 0; k < kSortKeyCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // check[k] is set before key k's own tick is folded into the chain: ticks {true,false,true}
    // give check {t,t,f} and key {t,f,f}.
    e.check[i] = chain;
    chain = chain && choices[i].use;
    e.key[i] = chain;
  }
  return e;
}

bool SortChoicesValid(const SortChoices& choices) { return FirstSortFault(choices).key < 0; }

SortFault FirstSortFault(const SortChoices& choices) {
  for (int k = 0; k < kSortKeyCount; ++k) {
    const SortKeyChoice& c = choices[static_cast<std::size_t>(k)];
    // Keys after the first unused one are not examined, whatever they hold.
    if (!c.use) break;
    if (c.row < 0) return {k, true};
    if (OrderChoiceOf(c.order) == kNoChoice) return {k, false};
  }
  return {};
}

void StoreSortChoices(const SortChoices& choices, const std::vector<std::string>& item_names,
                      CGyoumuData& job) {
  // Only key 1's tick decides m_bSort.
  job.m_bSort = choices[0].use ? 1 : 0;
  bool chain = true;
  const auto fields = FieldsOf(job);
  for (int k = 0; k < kSortKeyCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const SortKeyChoice& c = choices[i];
    const KeyFields& f = fields[i];
    chain = chain && c.use;
    // A row outside the item list is written as unused, the same as a key after the chain breaks.
    const bool stored = chain && c.row >= 0 && static_cast<std::size_t>(c.row) < item_names.size();
    if (stored) {
      *f.name = item_names[static_cast<std::size_t>(c.row)];
      *f.pos = c.row;
      *f.order = c.order;
    } else {
      f.name->clear();
      *f.pos = kSortKeyUnused;
      *f.order = kSortKeyUnused;
    }
  }
}

}  // namespace colvane
