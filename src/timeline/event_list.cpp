// The collected timeline and its order.
#include "timeline/event_list.h"

namespace yorvane {

void TEventList::clear() {
  pairs_.clear();
  order_.clear();
  historic_.clear();
}

void TEventList::AddHistoric(const TDateKey& key, std::string dateText, std::string text) {
  const auto item = static_cast<uint32_t>(historic_.size());
  historic_.emplace_back(std::move(dateText), std::move(text));
  Add(key, TEventEntry{TEntryKind::Historic, TRecordRef{}, item, TDateKey()});
}

void TEventList::Order() {
  if (order_.size() == pairs_.size()) return;
  // Taken by a swap, not a copy: the list's old vector becomes the order's working room for the next time.
  order_.swap(keyOrder_.Order(pairs_.size(), [this](std::size_t i) -> const TDateKey& { return pairs_[i].first; }));
}

}  // namespace yorvane
