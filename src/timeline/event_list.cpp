// The collected timeline, its kept texts and the merge of the waiting pairs.
#include "timeline/event_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace yorvane {

std::string_view TTextStore::Keep(std::string_view text) {
  if (text.empty()) return {};
  while (block_ < blocks_.size() && blocks_[block_].size() - used_ < text.size()) {
    ++block_;  // the rest of a full block stays unused until Reset
    used_ = 0;
  }
  if (block_ == blocks_.size()) {
    blocks_.emplace_back(std::max(kBlockBytes, text.size()), '\0');
    used_ = 0;
  }
  char* at = blocks_[block_].data() + used_;
  std::memcpy(at, text.data(), text.size());
  used_ += text.size();
  return {at, text.size()};
}

void TTextStore::Reset() {
  block_ = 0;
  used_ = 0;
}

void TEventList::clear() {
  pairs_.clear();
  waiting_.clear();
  texts_.Reset();
}

void TEventList::Insert(std::string_view key, const TEventEntry& entry) {
  const TEventEntry kept{Keep(entry.Who),    Keep(entry.Date),  Keep(entry.Kind),    Keep(entry.Detail),
                         Keep(entry.RecId), Keep(entry.RelCode), Keep(entry.LinkDate)};
  const std::string_view keptKey = Keep(key);
  pairs_.emplace_hint(pairs_.lower_bound(keptKey), keptKey, kept);
}

void InsertEvent(TEventList& events, std::string_view key, const TEventEntry& entry) { events.Insert(key, entry); }

void TEventList::MergeWaiting() {
  // The order of the waiting pairs: by key, and among equal keys the pair added last first. Keys are
  // compared through their first sixteen bytes packed into two numbers (a sort key has nine or ten), so the
  // sort seldom touches the pairs themselves.
  auto pack = [](std::string_view key, std::size_t from) {
    uint64_t value = 0;
    for (std::size_t i = from; i < from + 8; ++i) {
      value = (value << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    }
    return value;
  };
  order_.clear();
  for (std::size_t i = 0; i < waiting_.size(); ++i) {
    const std::string_view key = waiting_[i].first;
    order_.push_back({pack(key, 0), pack(key, 8), static_cast<uint32_t>(i)});
  }
  std::sort(order_.begin(), order_.end(), [this](const TWaitingOrder& a, const TWaitingOrder& b) {
    if (a.High != b.High) return a.High < b.High;
    if (a.Low != b.Low) return a.Low < b.Low;
    const std::string_view keyA = waiting_[a.Index].first;
    const std::string_view keyB = waiting_[b.Index].first;
    if ((keyA.size() > 16 || keyB.size() > 16) && keyA != keyB) return keyA < keyB;
    return a.Index > b.Index;
  });
  // One pass along the list: each waiting pair goes in just before the first listed pair whose key is not
  // less than its own, which the hint makes a constant-time insertion.
  auto listed = pairs_.begin();
  for (const TWaitingOrder& o : order_) {
    const auto& [key, entry] = waiting_[o.Index];
    while (listed != pairs_.end() && listed->first < key) ++listed;
    pairs_.emplace_hint(listed, key, entry);
  }
  waiting_.clear();
}

}  // namespace yorvane
