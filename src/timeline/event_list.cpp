// The collected timeline, its kept texts and the merge of the waiting pairs.
#include "timeline/event_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

#include "platform/large_pages.h"

namespace yorvane {

TTextStore::~TTextStore() {
  for (std::size_t i = 0; i < blocks_.size(); ++i) UnmapLargeBlock(blocks_[i], sizes_[i]);
}

std::string_view TTextStore::Keep(std::string_view text) {
  if (text.empty()) return {};
  while (block_ < blocks_.size() && sizes_[block_] - used_ < text.size()) {
    ++block_;  // the rest of a full block stays unused until Reset
    used_ = 0;
  }
  if (block_ == blocks_.size()) {
    const std::size_t size = std::max(kBlockBytes, text.size());
    blocks_.reserve(blocks_.size() + 1);  // so that push_back below cannot throw and leak the block
    sizes_.reserve(sizes_.size() + 1);
    blocks_.push_back(static_cast<char*>(MapLargeBlock(size, !blocks_.empty())));
    sizes_.push_back(size);
    used_ = 0;
  }
  char* at = blocks_[block_] + used_;
  std::memcpy(at, text.data(), text.size());
  used_ += text.size();
  return {at, text.size()};
}

void TTextStore::Reset() {
  block_ = 0;
  used_ = 0;
}

TEventList::TRun TEventList::TakeRun() {
  if (spareRooms_.empty()) return {runRooms_.emplace_back().data(), 0};
  TRun run{spareRooms_.back(), 0};
  spareRooms_.pop_back();
  return run;
}

void TEventList::GiveBack(TRun& run) {
  spareRooms_.push_back(run.Pairs);
  run = {};
}

void TEventList::clear() {
  for (TRun& run : runs_) GiveBack(run);
  runs_.clear();
  size_ = 0;
  waiting_.Reset();
  texts_.Reset();
}

void TEventList::Insert(std::string_view key, const TEventEntry& entry) {
  const value_type pair{Keep(key), TEventEntry{Keep(entry.Who), Keep(entry.Date), Keep(entry.Kind),
                                               Keep(entry.Detail), Keep(entry.RecId), Keep(entry.RelCode),
                                               Keep(entry.LinkDate)}};
  ++size_;
  if (runs_.empty()) {
    runs_.push_back(TakeRun());
    runs_.back().Pairs[runs_.back().Count++] = pair;
    return;
  }
  // The place is before the first pair whose key is not less than the key: in the first run whose last key
  // is not less, or else at the very end.
  auto run = std::partition_point(runs_.begin(), runs_.end(),
                                  [&](const TRun& r) { return r.Pairs[r.Count - 1].first < key; });
  if (run == runs_.end()) --run;
  value_type* const end = run->Pairs + run->Count;
  value_type* const at = std::partition_point(run->Pairs, end, [&](const value_type& p) { return p.first < key; });
  std::copy_backward(at, end, end + 1);
  *at = pair;
  if (++run->Count == kRunRoom) {
    TRun second = TakeRun();
    std::copy(run->Pairs + kRunSize, run->Pairs + kRunRoom, second.Pairs);
    second.Count = kRunRoom - kRunSize;
    run->Count = kRunSize;
    runs_.insert(run + 1, second);
  }
}

void InsertEvent(TEventList& events, std::string_view key, const TEventEntry& entry) { events.Insert(key, entry); }

namespace {

// A number that orders as a sort key of the usual nine characters does ("18500312=": a year of four digits or
// blanks, month and day in two digits, one of the qualifiers < = > ?), or -1 for a key of another form.
int64_t UsualKeyNumber(std::string_view key) {
  if (key.size() != 9) return -1;
  int64_t number = 0;
  for (std::size_t i = 0; i < 4; ++i) {  // a blank orders before the digits
    if (key[i] == ' ') {
      number = number * 11;
    } else if (key[i] >= '0' && key[i] <= '9') {
      number = number * 11 + (key[i] - '0' + 1);
    } else {
      return -1;
    }
  }
  for (std::size_t i = 4; i < 8; ++i) {
    if (key[i] < '0' || key[i] > '9') return -1;
    number = number * 10 + (key[i] - '0');
  }
  if (key[8] < '<' || key[8] > '?') return -1;  // < = > ? are consecutive characters
  return number * 4 + (key[8] - '<');
}

}  // namespace

bool TEventList::OrderUsualKeys() {
  // Each item is the key's number (under 2^30) above the pair's index. The items start in falling index
  // order, and each pass of the radix sort keeps the order of equal digits, so pairs with equal keys end in
  // falling index order: the pair added last first.
  TLargeVector<uint64_t>& items = sortBuffers_[0];
  TLargeVector<uint64_t>& spare = sortBuffers_[1];
  items.clear();
  for (std::size_t i = waiting_.size(); i-- > 0;) {
    const int64_t number = UsualKeyNumber(waiting_[i].first);
    if (number < 0) return false;
    items.push_back(static_cast<uint64_t>(number) << 32 | i);
  }
  spare.resize(items.size());
  constexpr int kDigitBits = 10;
  constexpr std::size_t kDigits = 1 << kDigitBits;
  for (int shift = 32; shift < 32 + 30; shift += kDigitBits) {
    std::size_t counts[kDigits + 1] = {};
    for (uint64_t item : items) ++counts[((item >> shift) & (kDigits - 1)) + 1];
    for (std::size_t d = 1; d <= kDigits; ++d) counts[d] += counts[d - 1];
    for (uint64_t item : items) spare[counts[(item >> shift) & (kDigits - 1)]++] = item;
    items.swap(spare);
  }
  order_.clear();
  for (uint64_t item : items) order_.push_back(static_cast<uint32_t>(item));
  return true;
}

void TEventList::OrderWaiting() {
  if (OrderUsualKeys()) return;
  // Any other keys are compared through their first sixteen bytes packed into two numbers, so the sort
  // seldom touches the pairs themselves.
  struct TOrder {
    uint64_t High, Low;  // bytes 0-7 and 8-15 of the key, big-endian, zero-padded
    uint32_t Index;      // in waiting_
    bool Long;           // the key is longer than 16 bytes, so equal High and Low need the whole keys
  };
  auto pack = [](std::string_view key, std::size_t from) {
    uint64_t value = 0;
    for (std::size_t i = from; i < from + 8; ++i) {
      value = (value << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    }
    return value;
  };
  std::vector<TOrder> order;
  order.reserve(waiting_.size());
  for (std::size_t i = 0; i < waiting_.size(); ++i) {
    const std::string_view key = waiting_[i].first;
    order.push_back({pack(key, 0), pack(key, 8), static_cast<uint32_t>(i), key.size() > 16});
  }
  std::sort(order.begin(), order.end(), [this](const TOrder& a, const TOrder& b) {
    if (a.High != b.High) return a.High < b.High;
    if (a.Low != b.Low) return a.Low < b.Low;
    if (a.Long || b.Long) {
      const std::string_view keyA = waiting_[a.Index].first;
      const std::string_view keyB = waiting_[b.Index].first;
      if (keyA != keyB) return keyA < keyB;
    }
    return a.Index > b.Index;
  });
  order_.clear();
  for (const TOrder& o : order) order_.push_back(o.Index);
}

void TEventList::MergeWaiting() {
  if (waiting_.empty()) return;
  OrderWaiting();

  // The runs are written anew in one pass: each waiting pair goes just before the first listed pair whose key
  // is not less than its own. A listed run, once passed, lends its memory to the runs written after it.
  std::vector<TRun> merged;
  merged.reserve((size_ + waiting_.size()) / kRunSize + 1);
  TRun out = TakeRun();
  auto emit = [&](const value_type& pair) {
    out.Pairs[out.Count++] = pair;
    if (out.Count == kRunSize) {
      merged.push_back(out);
      out = TakeRun();
    }
  };
  auto next = order_.begin();
  for (TRun& run : runs_) {
    for (const value_type& listed : std::span(run.Pairs, run.Count)) {
      while (next != order_.end() && !(listed.first < waiting_[*next].first)) emit(waiting_[*next++]);
      emit(listed);
    }
    GiveBack(run);
  }
  for (; next != order_.end(); ++next) emit(waiting_[*next]);
  if (out.Count == 0) {
    GiveBack(out);
  } else {
    merged.push_back(out);
  }
  runs_ = std::move(merged);
  size_ += waiting_.size();
  waiting_.Reset();
}

}  // namespace yorvane
