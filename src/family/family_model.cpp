// The family model: records, their texts, the case-blind index of ids and the resolving of links.
#include "family/family_model.h"

#include <algorithm>
#include <cstring>

#include "platform/ascii_case.h"

namespace yorvane {

// Texts copied end to end into large blocks that never move, so that a view of a text stays valid as long
// as the arena: a model of a million records holds a few million short texts without an allocation each.
class TRecordList::TTextArena {
 public:
  std::string_view Keep(std::string_view text) {
    if (text.empty()) return {};
    if (blocks_.empty() || kBlockBytes - used_ < text.size()) NewBlock(text.size());
    char* at = blocks_.back().get() + used_;
    std::memcpy(at, text.data(), text.size());
    used_ += text.size();
    return {at, text.size()};
  }

 private:
  static constexpr std::size_t kBlockBytes = 1 << 20;

  void NewBlock(std::size_t size) {
    if (size > kBlockBytes / 4) {
      // A long text takes a block of its own, slipped in before the block being filled.
      blocks_.insert(blocks_.end() - (blocks_.empty() ? 0 : 1), std::make_unique<char[]>(size));
      return;
    }
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
    used_ = 0;
  }

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t used_ = 0;  // bytes used in the last block
};

namespace {

uint32_t CaseHash(std::string_view s) noexcept {
  const uint64_t h = HashIgnoringAsciiCase(s);
  return static_cast<uint32_t>(h ^ (h >> 32));  // the index takes the low bits: fold the high ones in
}

}  // namespace

TRecordList::TRecordList() : texts_(std::make_unique<TTextArena>()) {}
TRecordList::~TRecordList() = default;
TRecordList::TRecordList(TRecordList&&) noexcept = default;
TRecordList& TRecordList::operator=(TRecordList&&) noexcept = default;

void TRecordList::ClearRecords() { *this = TRecordList(); }

void TRecordList::BuildIndex() {
  std::size_t slotCount = 64;
  while (slotCount < 2 * order_.size()) slotCount *= 2;
  slots_.assign(slotCount, TSlot{});
  const std::size_t mask = slotCount - 1;
  // In file order, so that of records under one id (ignoring case) the first comes first along the probe
  // sequence and is the one a lookup finds.
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const uint32_t hash = CaseHash(KeyAt(i));
    std::size_t at = hash & mask;
    while (slots_[at].Position != 0) at = (at + 1) & mask;
    slots_[at] = {static_cast<uint32_t>(i + 1), hash};
  }
}

std::optional<TRecordRef> TRecordList::FindRecord(std::string_view id) const {
  if (id.empty() || slots_.empty()) return std::nullopt;
  const std::size_t mask = slots_.size() - 1;
  const uint32_t hash = CaseHash(id);
  for (std::size_t at = hash & mask; slots_[at].Position != 0; at = (at + 1) & mask) {
    const std::size_t position = slots_[at].Position - 1;
    if (slots_[at].Hash == hash && EqualsIgnoringAsciiCase(KeyAt(position), id)) return order_[position];
  }
  return std::nullopt;
}

TRecordIndex TRecordList::FindIndividual(std::string_view id) const {
  const auto found = FindRecord(id);
  return found && found->IsIndividual() ? found->Index : kNoRecord;
}

// The ids of the links of the records being read, until they are resolved.
struct TRecordListBuilder::TPending {
  TRecordList::TTextArena Ids;
  std::vector<std::string_view> Famc;     // per individual
  std::vector<std::string_view> Husband;  // per family
  std::vector<std::string_view> Wife;     // per family
  std::vector<std::string_view> Links;    // per item of the list's links
};

TRecordListBuilder::TRecordListBuilder() : pending_(std::make_unique<TPending>()) {}
TRecordListBuilder::~TRecordListBuilder() = default;

void TRecordListBuilder::ExpectFileSize(std::size_t bytes) {
  // A large file has about one entry per 90 bytes, one individual per 300 and a link per 100: room a little
  // beyond that is set aside, and memory never written is never taken from the system.
  list_.entries_.reserve(bytes / 60);
  list_.individuals_.reserve(bytes / 200);
  list_.families_.reserve(bytes / 500);
  list_.order_.reserve(bytes / 150);
  list_.links_.reserve(bytes / 60);
  pending_->Links.reserve(bytes / 60);
  pending_->Famc.reserve(bytes / 200);
}

void TRecordListBuilder::BeginIndividual(std::string_view id) {
  Finish();
  const auto index = static_cast<TRecordIndex>(list_.individuals_.size());
  TIndividual& person = list_.individuals_.emplace_back();
  person.Id = list_.texts_->Keep(id);
  person.Entries.First = static_cast<uint32_t>(list_.entries_.size());
  person.Fams.First = static_cast<uint32_t>(list_.links_.size());
  pending_->Famc.emplace_back();
  current_ = TRecordRef{TRecordKind::Individual, index};
  list_.order_.push_back(*current_);
}

void TRecordListBuilder::BeginFamily(std::string_view id) {
  Finish();
  const auto index = static_cast<TRecordIndex>(list_.families_.size());
  TFamily& family = list_.families_.emplace_back();
  family.Id = list_.texts_->Keep(id);
  family.Entries.First = static_cast<uint32_t>(list_.entries_.size());
  family.Children.First = static_cast<uint32_t>(list_.links_.size());
  pending_->Husband.emplace_back();
  pending_->Wife.emplace_back();
  current_ = TRecordRef{TRecordKind::Family, index};
  list_.order_.push_back(*current_);
}

void TRecordListBuilder::Finish() {
  if (!current_) return;
  const auto entries = static_cast<uint32_t>(list_.entries_.size());
  const auto links = static_cast<uint32_t>(list_.links_.size());
  if (current_->IsIndividual()) {
    TIndividual& person = list_.individuals_[current_->Index];
    person.Entries.Count = entries - person.Entries.First;
    person.Fams.Count = links - person.Fams.First;
  } else {
    TFamily& family = list_.families_[current_->Index];
    family.Entries.Count = entries - family.Entries.First;
    family.Children.Count = links - family.Children.First;
  }
  current_.reset();
}

void TRecordListBuilder::SetName(std::string_view name) {
  if (IsIndividual()) list_.individuals_[current_->Index].Name = list_.texts_->Keep(name);
}

void TRecordListBuilder::SetSex(std::string_view value) {
  if (!IsIndividual()) return;
  // The first character says the sex when it is the letter M or F; the last SEX line counts.
  TSex sex = TSex::Unknown;
  if (value.starts_with('M')) sex = TSex::Male;
  if (value.starts_with('F')) sex = TSex::Female;
  list_.individuals_[current_->Index].Sex = sex;
}

void TRecordListBuilder::SetFamc(std::string_view id) {
  if (!current_) return;
  auto& ids = current_->IsIndividual() ? pending_->Famc : pending_->Husband;
  ids[current_->Index] = pending_->Ids.Keep(id);
}

void TRecordListBuilder::SetWife(std::string_view id) {
  if (current_ && current_->IsFamily()) pending_->Wife[current_->Index] = pending_->Ids.Keep(id);
}

void TRecordListBuilder::AddFamsOrChild(std::string_view id) {
  if (!current_) return;
  list_.links_.push_back(kNoRecord);
  pending_->Links.push_back(pending_->Ids.Keep(id));
}

void TRecordListBuilder::AddEntry(TEntryKind kind, std::string_view date, std::string_view detail) {
  if (!current_) return;
  list_.entries_.push_back(
      TDateEntry{list_.texts_->Keep(date), list_.texts_->Keep(detail), TDateKey::OfDate(date), kind});
}

TRecordList TRecordListBuilder::Done() {
  Finish();
  list_.BuildIndex();
  const auto resolve = [this](std::string_view id, TRecordKind kind) {
    const auto found = list_.FindRecord(id);
    return found && found->Kind == kind ? found->Index : kNoRecord;
  };
  // A link names the first record under its id; one that names a record of the other kind names nothing.
  for (std::size_t i = 0; i < list_.individuals_.size(); ++i) {
    TIndividual& person = list_.individuals_[i];
    person.Famc = resolve(pending_->Famc[i], TRecordKind::Family);
    for (uint32_t l = person.Fams.First; l < person.Fams.First + person.Fams.Count; ++l) {
      list_.links_[l] = resolve(pending_->Links[l], TRecordKind::Family);
    }
  }
  for (std::size_t f = 0; f < list_.families_.size(); ++f) {
    TFamily& family = list_.families_[f];
    family.Husband = resolve(pending_->Husband[f], TRecordKind::Individual);
    family.Wife = resolve(pending_->Wife[f], TRecordKind::Individual);
    for (uint32_t l = family.Children.First; l < family.Children.First + family.Children.Count; ++l) {
      list_.links_[l] = resolve(pending_->Links[l], TRecordKind::Individual);
    }
  }
  pending_ = std::make_unique<TPending>();
  TRecordList done = std::move(list_);
  list_ = TRecordList();
  return done;
}

}  // namespace yorvane
