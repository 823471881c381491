/*
 * Keeps a job record's output-item count equal to its item vector: Reset swaps in a default
 * record, and each method that changes or repairs the items sets the count from their size.
 */
#include "job/records.h"

#include <utility>

namespace colvane {

void CGyoumuData::Reset() {
  CGyoumuData fresh;
  *this = std::move(fresh);
  // Asks the emptied vector to give back any capacity it still holds after the move.
  m_arrOutputItems.shrink_to_fit();
}

void CGyoumuData::SetOutputItems(std::vector<CShuturyokuKoumokuData> items) {
  m_arrOutputItems = std::move(items);
  m_nOutputItemCount = static_cast<int>(m_arrOutputItems.size());
}

void CGyoumuData::AppendOutputItem(const CShuturyokuKoumokuData& item) {
  m_arrOutputItems.push_back(item);
  m_nOutputItemCount = static_cast<int>(m_arrOutputItems.size());
}

void CGyoumuData::RestoreItemCountInvariant() {
  m_nOutputItemCount = static_cast<int>(m_arrOutputItems.size());
}

}  // namespace colvane
