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

std::string_view TTextStore::KeepInNewBlock(std::string_view text) {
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
  spareRooms_.push_back(run.Places);
  run = {};
}

void TEventList::clear() {
  for (TRun& run : runs_) GiveBack(run);
  runs_.clear();
  pairs_.Reset();
  firstWaiting_ = 0;
  waitingKeys_.clear();
  waitingNumbers_.clear();
  texts_.Reset();
}

void TEventList::Insert(std::string_view key, const TEventEntry& entry) {
  MergeWaiting();
  const std::string_view keptKey = Keep(key);
  pairs_.emplace_back(keptKey, TEventEntry{Keep(entry.Who), Keep(entry.Date), Keep(entry.Kind), Keep(entry.Detail),
                                           Keep(entry.RecId), Keep(entry.RelCode), Keep(entry.LinkDate)});
  const auto place = static_cast<TPlace>(firstWaiting_++);
  if (runs_.empty()) {
    runs_.push_back(TakeRun());
    runs_.back().Places[runs_.back().Count++] = place;
    return;
  }
  // The place is before the first pair whose key is not less than the key: in the first run whose last key
  // is not less, or else at the very end.
  const auto less = [&](TPlace p) { return KeyAt(p) < keptKey; };
  auto run = std::partition_point(runs_.begin(), runs_.end(), [&](const TRun& r) { return less(r.Places[r.Count - 1]); });
  if (run == runs_.end()) --run;
  TPlace* const end = run->Places + run->Count;
  TPlace* const at = std::partition_point(run->Places, end, less);
  std::copy_backward(at, end, end + 1);
  *at = place;
  if (++run->Count == kRunRoom) {
    TRun second = TakeRun();
    std::copy(run->Places + kRunSize, run->Places + kRunRoom, second.Places);
    second.Count = kRunRoom - kRunSize;
    run->Count = kRunSize;
    runs_.insert(run + 1, second);
  }
}

void InsertEvent(TEventList& events, std::string_view key, const TEventEntry& entry) { events.Insert(key, entry); }

void TEventList::MergeWaiting() {
  const std::size_t waiting = WaitingCount();
  if (waiting == 0) return;
  const TLargeVector<uint32_t>& order = keyOrder_.Order(waitingKeys_, waitingNumbers_);

  // The runs are written anew in one pass: each waiting pair goes just before the first listed pair whose key
  // is not less than its own. A listed run, once passed, lends its memory to the runs written after it.
  std::vector<TRun> merged;
  merged.reserve((firstWaiting_ + waiting) / kRunSize + 1);
  TRun out = TakeRun();
  auto emit = [&](TPlace place) {
    out.Places[out.Count++] = place;
    if (out.Count == kRunSize) {
      merged.push_back(out);
      out = TakeRun();
    }
  };
  const auto first = static_cast<TPlace>(firstWaiting_);
  auto next = order.begin();
  if (!runs_.empty()) {
    // The waiting keys are read far from the order they were added in: each is asked for some places ahead,
    // so that the cache misses overlap.
    constexpr std::ptrdiff_t kAhead = 8;
    for (TRun& run : runs_) {
      for (const TPlace listed : std::span(run.Places, run.Count)) {
        while (next != order.end() && !(KeyAt(listed) < waitingKeys_[*next])) {
          if (order.end() - next > kAhead) __builtin_prefetch(&waitingKeys_[next[kAhead]]);
          emit(first + *next++);
        }
        emit(listed);
      }
      GiveBack(run);
    }
  }
  for (; next != order.end(); ++next) emit(first + *next);
  if (out.Count == 0) {
    GiveBack(out);
  } else {
    merged.push_back(out);
  }
  runs_ = std::move(merged);
  firstWaiting_ = pairs_.size();
  waitingKeys_.clear();
  waitingNumbers_.clear();
}

}  // namespace yorvane
