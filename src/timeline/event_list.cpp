// The collected timeline, its kept texts and the merge of the waiting pairs.
#include "timeline/event_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace yorvane {

std::string_view TTextStore::Keep(std::string_view text) {
  if (text.empty()) return {};
  while (block_ < blocks_.size() && sizes_[block_] - used_ < text.size()) {
    ++block_;  // the rest of a full block stays unused until Reset
    used_ = 0;
  }
  if (block_ == blocks_.size()) {
    const std::size_t size = std::max(kBlockBytes, text.size());
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    sizes_.push_back(size);
    used_ = 0;
  }
  char* at = blocks_[block_].get() + used_;
  std::memcpy(at, text.data(), text.size());
  used_ += text.size();
  return {at, text.size()};
}

void TTextStore::Reset() {
  block_ = 0;
  used_ = 0;
}

TEventList::TRun TEventList::TakeRun() {
  if (spareRuns_.empty()) {
    TRun run;
    run.reserve(kRunSize);
    return run;
  }
  TRun run = std::move(spareRuns_.back());
  spareRuns_.pop_back();
  return run;
}

void TEventList::GiveBack(TRun& run) {
  run.clear();
  spareRuns_.push_back(std::move(run));
}

void TEventList::clear() {
  for (TRun& run : runs_) GiveBack(run);
  runs_.clear();
  size_ = 0;
  waiting_.clear();
  texts_.Reset();
}

void TEventList::Insert(std::string_view key, const TEventEntry& entry) {
  const value_type pair{Keep(key), TEventEntry{Keep(entry.Who), Keep(entry.Date), Keep(entry.Kind),
                                               Keep(entry.Detail), Keep(entry.RecId), Keep(entry.RelCode),
                                               Keep(entry.LinkDate)}};
  ++size_;
  if (runs_.empty()) {
    runs_.push_back(TakeRun());
    runs_.back().push_back(pair);
    return;
  }
  // The place is before the first pair whose key is not less than the key: in the first run whose last key
  // is not less, or else at the very end.
  auto run = std::partition_point(runs_.begin(), runs_.end(), [&](const TRun& r) { return r.back().first < key; });
  if (run == runs_.end()) --run;
  auto at = std::partition_point(run->begin(), run->end(), [&](const value_type& p) { return p.first < key; });
  run->insert(at, pair);
  if (run->size() >= 2 * kRunSize) {
    TRun second = TakeRun();
    second.assign(run->begin() + kRunSize, run->end());
    run->resize(kRunSize);
    runs_.insert(run + 1, std::move(second));
  }
}

void InsertEvent(TEventList& events, std::string_view key, const TEventEntry& entry) { events.Insert(key, entry); }

void TEventList::MergeWaiting() {
  if (waiting_.empty()) return;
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

  // The runs are written anew in one pass: each waiting pair goes just before the first listed pair whose key
  // is not less than its own. A listed run, once passed, lends its memory to the runs written after it.
  std::vector<TRun> merged;
  merged.reserve((size_ + waiting_.size()) / kRunSize + 1);
  TRun out = TakeRun();
  auto emit = [&](const value_type& pair) {
    out.push_back(pair);
    if (out.size() == kRunSize) {
      merged.push_back(std::move(out));
      out = TakeRun();
    }
  };
  auto next = order_.begin();
  for (TRun& run : runs_) {
    for (const value_type& listed : run) {
      while (next != order_.end() && !(listed.first < waiting_[next->Index].first)) emit(waiting_[next++->Index]);
      emit(listed);
    }
    GiveBack(run);
  }
  for (; next != order_.end(); ++next) emit(waiting_[next->Index]);
  if (out.empty()) {
    GiveBack(out);
  } else {
    merged.push_back(std::move(out));
  }
  runs_ = std::move(merged);
  size_ += waiting_.size();
  waiting_.clear();
}

}  // namespace yorvane
