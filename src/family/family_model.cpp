// The family model: records, entries and the case-blind index of ids.
#include "family/family_model.h"

#include <algorithm>

#include "platform/ascii_case.h"

namespace yorvane {

TDateEntry::TDateEntry(std::string_view kind, std::string date, std::string detail)
    : Date(std::move(date)), Kind(kind.substr(0, 6)), Detail(std::move(detail)) {}

uint32_t TRecordList::CaseHash(std::string_view s) noexcept {
  const uint64_t h = HashIgnoringAsciiCase(s);
  return static_cast<uint32_t>(h ^ (h >> 32));  // the index takes the low bits: fold the high ones in
}

bool TRecordList::CaseEqual(std::string_view a, std::string_view b) noexcept { return EqualsIgnoringAsciiCase(a, b); }

TPFData& TRecordList::Append(std::string key, std::unique_ptr<TPFData> record) {
  TPFData& stored = Append(std::move(key));
  if (record) stored = std::move(*record);
  return stored;
}

TPFData& TRecordList::Append(std::string key) {
  keys_.emplace_back() = std::move(key);
  return records_.emplace_back();
}

void TRecordList::Insert(TSlot slot) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = slot.Hash & mask;
  while (slots_[at].Position != 0) at = (at + 1) & mask;
  slots_[at] = slot;
}

// Indexes the records from..to-1 taken in the order of their first slots rather than in list order. A large
// index written at random misses the cache at nearly every record; sorted by slot, its writes run through
// it from one end to the other. Records under equal keys have equal first slots and keep their list order
// (the sort is stable), so the earliest of them still comes first along its probe sequence.
void TRecordList::InsertInSlotOrder(std::size_t from, std::size_t to) const {
  const std::size_t mask = slots_.size() - 1;
  int slotBits = 0;
  while ((std::size_t{1} << slotBits) < slots_.size()) ++slotBits;
  // Buckets of 4096 slots (32 KB): each is written while it is in the cache, and there are few enough of
  // them that the sort's writes stay in the cache too.
  const int shift = std::min(slotBits, 12);
  const std::size_t bucketCount = std::size_t{1} << (slotBits - shift);
  std::vector<uint32_t> starts(bucketCount + 1);
  for (std::size_t i = from; i < to; ++i) ++starts[((CaseHash(keys_[i]) & mask) >> shift) + 1];
  for (std::size_t b = 1; b <= bucketCount; ++b) starts[b] += starts[b - 1];
  std::vector<TSlot> sorted(to - from);
  for (std::size_t i = from; i < to; ++i) {
    const uint32_t hash = CaseHash(keys_[i]);
    sorted[starts[(hash & mask) >> shift]++] = {static_cast<uint32_t>(i + 1), hash};
  }
  for (const TSlot& slot : sorted) Insert(slot);
}

void TRecordList::BuildIndex() const {
  const std::size_t count = records_.size();
  if (indexed_ == count) return;
  std::size_t slotCount = std::max<std::size_t>({64, slots_.size(), reservedSlots_});
  while (slotCount < 2 * count) slotCount *= 2;
  if (slotCount != slots_.size()) {  // a larger index: every record is indexed again
    TLargeVector<TSlot>(slotCount).swap(slots_);
    indexed_ = 0;
  }
  // A few records are simply inserted; the sort pays off only for many.
  constexpr std::size_t kFewRecords = 1024;
  if (count - indexed_ <= kFewRecords) {
    for (std::size_t i = indexed_; i < count; ++i) Insert({static_cast<uint32_t>(i + 1), CaseHash(keys_[i])});
  } else {
    InsertInSlotOrder(indexed_, count);
  }
  indexed_ = count;
}

void TRecordList::ClearRecords() {
  slots_.clear();
  indexed_ = 0;
  reservedSlots_ = 0;
  records_.clear();
  keys_.clear();
}

void TRecordList::Reserve(std::size_t n) {
  std::size_t slotCount = 64;
  while (slotCount < 2 * n) slotCount *= 2;
  reservedSlots_ = std::max(reservedSlots_, slotCount);
}

TPFData* TRecordList::FindRecord(std::string_view id) const {
  if (id.empty()) return nullptr;
  BuildIndex();
  if (slots_.empty()) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  const uint32_t hash = CaseHash(id);
  // Records under one key are indexed in list order, so the first probe that matches is the earliest.
  for (std::size_t at = hash & mask; slots_[at].Position != 0; at = (at + 1) & mask) {
    const std::size_t position = slots_[at].Position - 1;
    if (slots_[at].Hash == hash && CaseEqual(keys_[position], id)) return const_cast<TPFData*>(&records_[position]);
  }
  return nullptr;
}

void TRecordList::PrefetchSlot(std::string_view id) const {
  if (id.empty() || slots_.empty()) return;
  __builtin_prefetch(&slots_[CaseHash(id) & (slots_.size() - 1)]);
}

}  // namespace yorvane
