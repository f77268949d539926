// The collected timeline, its kept texts and the merge of the waiting pairs.
#include "timeline/event_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace yorvane {

void* TArena::do_allocate(std::size_t bytes, std::size_t alignment) {
  for (;;) {
    if (block_ < blocks_.size()) {
      const std::size_t start = (used_ + alignment - 1) & ~(alignment - 1);
      if (start + bytes <= sizes_[block_]) {
        used_ = start + bytes;
        return blocks_[block_].get() + start;
      }
      if (block_ + 1 < blocks_.size()) {  // the rest of a full block stays unused until Reset
        ++block_;
        used_ = 0;
        continue;
      }
    }
    // Blocks are aligned for any type (operator new), so offset 0 suits every alignment asked for here.
    const std::size_t size = std::max(kBlockBytes, bytes);
    blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
    sizes_.push_back(size);
    block_ = blocks_.size() - 1;
    used_ = 0;
  }
}

std::string_view TArena::Keep(std::string_view text) {
  if (text.empty()) return {};
  char* at = static_cast<char*>(allocate(text.size(), 1));
  std::memcpy(at, text.data(), text.size());
  return {at, text.size()};
}

void TArena::Reset() {
  block_ = 0;
  used_ = 0;
}

void TEventList::clear() {
  pairs_.clear();
  waiting_.clear();
  nodes_.Reset();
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
    order_.push_back({pack(key, 0), pack(key, 8), static_cast<uint32_t>(i), key.size() > 16});
  }
  std::sort(order_.begin(), order_.end(), [this](const TWaitingOrder& a, const TWaitingOrder& b) {
    if (a.High != b.High) return a.High < b.High;
    if (a.Low != b.Low) return a.Low < b.Low;
    if (a.Long || b.Long) {
      const std::string_view keyA = waiting_[a.Index].first;
      const std::string_view keyB = waiting_[b.Index].first;
      if (keyA != keyB) return keyA < keyB;
    }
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
