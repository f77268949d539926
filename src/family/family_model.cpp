// The family model: records, entries and the case-blind index of ids.
#include "family/family_model.h"

#include <algorithm>

namespace yorvane {
namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

TDateEntry::TDateEntry(std::string_view kind, std::string date, std::string detail)
    : Date(std::move(date)), Kind(kind.substr(0, 6)), Detail(std::move(detail)) {}

uint32_t TRecordList::CaseHash(std::string_view s) noexcept {
  // FNV-1a over the upper-cased bytes.
  uint64_t h = 14695981039346656037ull;
  for (char c : s) {
    h ^= static_cast<unsigned char>(UpperAscii(c));
    h *= 1099511628211ull;
  }
  return static_cast<uint32_t>(h ^ (h >> 32));  // the index takes the low bits: fold the high ones in
}

bool TRecordList::CaseEqual(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

TPFData& TRecordList::Append(std::string key, std::unique_ptr<TPFData> record) {
  TPFData& stored = Append(std::move(key));
  if (record) stored = std::move(*record);
  return stored;
}

TPFData& TRecordList::Append(std::string key) {
  keys_.emplace_back() = std::move(key);
  records_.emplace_back();
  if (2 * records_.size() > slots_.size()) Rehash(std::max<std::size_t>(64, 2 * slots_.size()));
  Index({static_cast<uint32_t>(records_.size()), CaseHash(keys_.back())});
  return records_.back();
}

void TRecordList::Index(TSlot slot) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = slot.Hash & mask;
  while (slots_[at].Position != 0) at = (at + 1) & mask;
  slots_[at] = slot;
}

// Moves every slot into a new index of the given size. Slots are taken in list order, so duplicate keys keep
// the earliest first along their probe sequence.
void TRecordList::Rehash(std::size_t slotCount) {
  std::vector<TSlot> old(slotCount);
  old.swap(slots_);
  std::vector<TSlot> ordered(records_.size());
  for (const TSlot& slot : old) {
    if (slot.Position != 0) ordered[slot.Position - 1] = slot;
  }
  for (const TSlot& slot : ordered) {
    if (slot.Position != 0) Index(slot);
  }
}

void TRecordList::ClearRecords() {
  slots_.clear();
  records_.clear();
  keys_.clear();
}

void TRecordList::Reserve(std::size_t n) {
  std::size_t slotCount = 64;
  while (slotCount < 2 * n) slotCount *= 2;
  if (slotCount > slots_.size()) Rehash(slotCount);
}

TPFData* TRecordList::FindRecord(std::string_view id) const {
  if (id.empty() || slots_.empty()) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  const uint32_t hash = CaseHash(id);
  // Records are indexed in the order they were appended, so the first probe that matches is the earliest.
  for (std::size_t at = hash & mask; slots_[at].Position != 0; at = (at + 1) & mask) {
    const std::size_t position = slots_[at].Position - 1;
    if (slots_[at].Hash == hash && CaseEqual(keys_[position], id)) return const_cast<TPFData*>(&records_[position]);
  }
  return nullptr;
}

}  // namespace yorvane
