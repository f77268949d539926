// The family model: records, their texts, the case-blind index of ids and the resolving of links.
#include "family/family_model.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/ascii_case.h"
#include "platform/huge_page_memory.h"
#include "platform/text_arena.h"
#include "platform/work_parts.h"

namespace yorvane {

namespace {

uint32_t CaseHash(std::string_view s) noexcept {
  const uint64_t h = HashIgnoringAsciiCase(s);
  return static_cast<uint32_t>(h ^ (h >> 32));  // the index takes the low bits: fold the high ones in
}

// The hashes of the ids of a list looked up one after another, each worked out once though it is asked for
// again by the steps asked for ahead of its lookup (a lookup's steps ask for the ids some places ahead of it).
template <typename TIds>
class THashesAhead {
 public:
  explicit THashesAhead(const TIds& ids) : ids_(ids) {}
  uint32_t At(std::size_t i) {
    TKnown& known = known_[i % known_.size()];
    if (known.Place != i) known = {i, CaseHash(ids_[i])};
    return known.Hash;
  }

 private:
  struct TKnown {
    std::size_t Place = SIZE_MAX;
    uint32_t Hash = 0;
  };
  const TIds& ids_;
  std::array<TKnown, 64> known_{};  // by place, modulo its size: more places than a lookup asks ahead
};

}  // namespace

TRecordList::TRecordList() : TRecordList(kHugePage, nullptr) {}

TRecordList::TRecordList(std::size_t textBlockBytes, std::pmr::memory_resource* textMemory)
    : memory_(std::make_unique<THugePageMemory>()),
      texts_(std::make_unique<TTextArena>(textBlockBytes, textMemory ? textMemory : memory_.get())),
      individuals_(memory_.get()),
      families_(memory_.get()),
      entries_(memory_.get()),
      links_(memory_.get()),
      order_(memory_.get()),
      unreadDates_(memory_.get()),
      overlongLines_(memory_.get()),
      slots_(memory_.get()),
      firstsOfSharedIds_(memory_.get()) {}

TRecordList::~TRecordList() = default;

// The lists move with their memory, which stays where it is.
TRecordList::TRecordList(TRecordList&&) noexcept = default;

TRecordList& TRecordList::operator=(TRecordList&& other) noexcept {
  if (this != &other) {
    // Lists of another memory cannot take over each other's items: this list is made anew from the other.
    this->~TRecordList();
    new (this) TRecordList(std::move(other));
  }
  return *this;
}

void TRecordList::ClearRecords() { *this = TRecordList(); }

namespace {

// How many lookups ahead the memory of a lookup's steps is asked for (PrefetchLookup).
constexpr std::size_t kLookAhead = 8;

uint32_t SlotRecord(TRecordRef record) { return ((record.Index << 1) | (record.IsFamily() ? 1 : 0)) + 1; }

TRecordRef RecordOfSlot(uint32_t slot) {
  return {(slot - 1) & 1 ? TRecordKind::Family : TRecordKind::Individual, (slot - 1) >> 1};
}

}  // namespace

void TRecordList::BuildIndex() {
  StartIndex(order_.size());
  IndexRecords(0);
}

void TRecordList::StartIndex(std::size_t records) {
  std::size_t slotCount = 64;
  while (slotCount < 2 * records) slotCount *= 2;
  slots_.assign(slotCount, TSlot{});
  firstsOfSharedIds_.clear();
}

bool TRecordList::IndexHasRoomFor(std::size_t records) const { return 2 * records <= slots_.size(); }

void TRecordList::IndexRecords(std::size_t from) {
  const std::size_t mask = slots_.size() - 1;
  // In file order, so that of records under one id (ignoring case) the first comes first along the probe
  // sequence and is the one a lookup finds.
  struct TKeys {
    const TRecordList& List;
    std::string_view operator[](std::size_t i) const { return List.KeyAt(i); }
  } keys{*this};
  THashesAhead hashes(keys);
  for (std::size_t i = from; i < order_.size(); ++i) {
    if (i + kLookAhead < order_.size()) PrefetchLookup(hashes.At(i + kLookAhead), TLookupStep::Slot);
    const uint32_t hash = hashes.At(i);
    const TRecordRef record = order_[i];
    // An individual passes the earlier records of its id on its way to a free slot, its id's first individual
    // first; an empty id names no one.
    bool looking = record.IsIndividual() && !KeyAt(i).empty();
    std::size_t at = hash & mask;
    for (; slots_[at].Record != 0; at = (at + 1) & mask) {
      if (!looking || slots_[at].Hash != hash) continue;
      const TRecordRef earlier = RecordOfSlot(slots_[at].Record);
      if (earlier.IsIndividual() && EqualsIgnoringAsciiCase(IdOf(earlier), KeyAt(i))) {
        firstsOfSharedIds_.push_back(earlier.Index);
        looking = false;
      }
    }
    slots_[at] = {SlotRecord(record), hash};
  }
}

void TRecordList::PrefetchLookup(uint32_t hash, TLookupStep step) const {
  if (slots_.empty()) return;
  const TSlot& slot = slots_[hash & (slots_.size() - 1)];
  if (step == TLookupStep::Slot || slot.Record == 0) {
    __builtin_prefetch(&slot);
    return;
  }
  const TRecordRef record = RecordOfSlot(slot.Record);
  if (step == TLookupStep::Record) {
    if (record.IsIndividual()) __builtin_prefetch(&individuals_[record.Index]);
    else __builtin_prefetch(&families_[record.Index]);
    return;
  }
  __builtin_prefetch(IdOf(record).data());
}

template <typename Accept>
std::optional<TRecordRef> TRecordList::FindFirst(std::string_view id, uint32_t hash, Accept accept) const {
  if (id.empty() || slots_.empty()) return std::nullopt;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask; slots_[at].Record != 0; at = (at + 1) & mask) {
    const TRecordRef record = RecordOfSlot(slots_[at].Record);
    if (slots_[at].Hash == hash && accept(record) && EqualsIgnoringAsciiCase(IdOf(record), id)) return record;
  }
  return std::nullopt;
}

std::optional<TRecordRef> TRecordList::FindRecord(std::string_view id) const {
  return FindFirst(id, CaseHash(id), [](TRecordRef) { return true; });
}

TRecordIndex TRecordList::FindIndividual(std::string_view id) const {
  // A family stored earlier under the same id does not hide the individual: the subject list lists it, and
  // choosing it must find it.
  const auto found = FindFirst(id, CaseHash(id), [](TRecordRef record) { return record.IsIndividual(); });
  return found ? found->Index : kNoRecord;
}

// The ids of the links of the records being read, until they are resolved.
struct TRecordListBuilder::TPending {
  TPending(std::pmr::memory_resource* memory, std::size_t idBlockBytes, std::pmr::memory_resource* idMemory)
      : Ids(idBlockBytes, idMemory), Famc(memory), Husband(memory), Wife(memory), Links(memory) {}
  TTextArena Ids;
  std::vector<std::unique_ptr<TTextArena>> PartIds;  // the ids of parts appended
  std::pmr::vector<std::string_view> Famc;     // per individual
  std::pmr::vector<std::string_view> Husband;  // per family
  std::pmr::vector<std::string_view> Wife;     // per family
  std::pmr::vector<std::string_view> Links;    // per item of the list's links
};

namespace {

// The records whose links are worth a thread of their own to resolve.
constexpr std::size_t kFewestRecordsPerPart = 50000;

// The blocks of texts and of link ids of a part of a file: a part of a megabyte or so holds a few hundred
// kilobytes of texts, and the whole file's list keeps the blocks of every part. They are not the part's list's
// own memory, so that they outlive it; blocks of the texts' own memory are smaller, since their last one's
// room left lies in memory faulted in already.
constexpr std::size_t kPartTextBlock = 256 * 1024;
constexpr std::size_t kSharedPartTextBlock = 64 * 1024;
constexpr std::size_t kPartIdBlock = 64 * 1024;

}  // namespace

TRecordListBuilder::TRecordListBuilder()
    : pending_(std::make_unique<TPending>(list_.memory_.get(), kHugePage, list_.memory_.get())) {}

TRecordListBuilder::TRecordListBuilder(TPartOfFile, std::shared_ptr<std::pmr::memory_resource> textMemory)
    : list_(textMemory ? kSharedPartTextBlock : kPartTextBlock,
            textMemory ? textMemory.get() : std::pmr::new_delete_resource()),
      pending_(std::make_unique<TPending>(list_.memory_.get(), kPartIdBlock, std::pmr::new_delete_resource())) {
  if (textMemory) list_.partTextMemory_.push_back(std::move(textMemory));
}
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
  pending_->Husband.reserve(bytes / 500);
  pending_->Wife.reserve(bytes / 500);
  expectedRecords_ = bytes / 200;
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

void TRecordListBuilder::AddEntry(TEntryKind kind, std::string_view date, std::string_view detail, std::size_t line) {
  if (!current_) return;
  const TDateForms forms = list_.dateForms_;
  const TDateKey key = DateKeyOf(date, forms, KindInfo(kind).AtEndOfSpan);
  const std::string_view kept = list_.texts_->Keep(date);
  list_.entries_.push_back(TDateEntry{kept, list_.texts_->Keep(detail), key, kind});
  if (key.HasNoDate() && !date.empty()) {
    const bool everyFormReads = forms == TDateForms::Usual && OnlyEveryFormReads(date);
    list_.unreadDates_.push_back(TUnreadDate{line, *current_, kind, kept, everyFormReads});
  }
}

void TRecordListBuilder::Append(TRecordListBuilder& part, std::size_t linesBefore) {
  Finish();
  part.Finish();
  TRecordList& from = part.list_;
  const auto individualBase = static_cast<uint32_t>(list_.individuals_.size());
  const auto familyBase = static_cast<uint32_t>(list_.families_.size());
  const auto entryBase = static_cast<uint32_t>(list_.entries_.size());
  const auto linkBase = static_cast<uint32_t>(list_.links_.size());
  for (TIndividual person : from.individuals_) {
    person.Entries.First += entryBase;
    person.Fams.First += linkBase;
    list_.individuals_.push_back(person);
  }
  for (TFamily family : from.families_) {
    family.Entries.First += entryBase;
    family.Children.First += linkBase;
    list_.families_.push_back(family);
  }
  const auto placed = [&](TRecordRef record) {
    record.Index += record.IsIndividual() ? individualBase : familyBase;
    return record;
  };
  for (const TRecordRef record : from.order_) list_.order_.push_back(placed(record));
  // The records are indexed as their parts come, while the parts after them are read on other threads, when
  // the file's size said how many to expect; past that, the index is made anew at the end.
  if (expectedRecords_ > 0) {
    if (list_.slots_.empty()) list_.StartIndex(expectedRecords_);
    if (list_.IndexHasRoomFor(list_.order_.size())) {
      list_.IndexRecords(indexed_);
      indexed_ = list_.order_.size();
    } else {
      expectedRecords_ = 0;
    }
  }
  list_.entries_.insert(list_.entries_.end(), from.entries_.begin(), from.entries_.end());
  list_.links_.resize(list_.links_.size() + from.links_.size(), kNoRecord);  // resolved by Done
  for (TUnreadDate date : from.unreadDates_) {
    if (date.Line != 0) date.Line += linesBefore;
    date.Record = placed(date.Record);
    list_.unreadDates_.push_back(date);
  }
  const auto append = [](auto& to, const auto& items) { to.insert(to.end(), items.begin(), items.end()); };
  append(pending_->Famc, part.pending_->Famc);
  append(pending_->Husband, part.pending_->Husband);
  append(pending_->Wife, part.pending_->Wife);
  append(pending_->Links, part.pending_->Links);
  for (const auto& memory : from.partTextMemory_) {
    if (std::find(list_.partTextMemory_.begin(), list_.partTextMemory_.end(), memory) == list_.partTextMemory_.end()) {
      list_.partTextMemory_.push_back(memory);
    }
  }
  // The part's arenas are left empty, with their block size and memory, for the part's next texts and ids.
  list_.partTexts_.push_back(std::make_unique<TTextArena>(std::move(*from.texts_)));
  pending_->PartIds.push_back(std::make_unique<TTextArena>(std::move(part.pending_->Ids)));
  // The part is left empty, its lists keeping their room for the next part it is given.
  from.individuals_.clear();
  from.families_.clear();
  from.entries_.clear();
  from.links_.clear();
  from.order_.clear();
  from.unreadDates_.clear();
  for (auto* ids : {&part.pending_->Famc, &part.pending_->Husband, &part.pending_->Wife, &part.pending_->Links}) {
    ids->clear();
  }
}

TRecordList TRecordListBuilder::Done() {
  Finish();
  if (expectedRecords_ == 0 || indexed_ != list_.order_.size()) list_.BuildIndex();
  using TIds = std::pmr::vector<std::string_view>;
  // A link names the first record under its id; one that names a record of the other kind names nothing. The
  // links are looked up in the order they were read, which is no order of the index: the memory of the
  // lookups some links ahead is asked for meanwhile, so that the lookups' waits for memory overlap.
  const auto resolve = [this](const TIds& ids, THashesAhead<TIds>& hashes, std::size_t i, TRecordKind kind) {
    const std::size_t n = ids.size();
    if (i + 3 * kLookAhead < n) list_.PrefetchLookup(hashes.At(i + 3 * kLookAhead), TRecordList::TLookupStep::Slot);
    if (i + 2 * kLookAhead < n) list_.PrefetchLookup(hashes.At(i + 2 * kLookAhead), TRecordList::TLookupStep::Record);
    if (i + kLookAhead < n) list_.PrefetchLookup(hashes.At(i + kLookAhead), TRecordList::TLookupStep::Id);
    const auto found = list_.FindFirst(ids[i], hashes.At(i), [](TRecordRef) { return true; });
    return found && found->Kind == kind ? found->Index : kNoRecord;
  };
  // The index is only read meanwhile, and each link is written once: a large file's links are resolved in
  // parts side by side.
  TWorkSharing sharing{.FewestPerPart = kFewestRecordsPerPart};
  if (threads_ != 0) sharing.Threads = threads_;
  ForEachPart(list_.individuals_.size(), sharing.PartsFor(list_.individuals_.size()),
              [&](std::size_t, std::size_t begin, std::size_t end) {
                THashesAhead famc(pending_->Famc), links(pending_->Links);
                for (std::size_t i = begin; i < end; ++i) {
                  TIndividual& person = list_.individuals_[i];
                  person.Famc = resolve(pending_->Famc, famc, i, TRecordKind::Family);
                  for (uint32_t l = person.Fams.First; l < person.Fams.First + person.Fams.Count; ++l) {
                    list_.links_[l] = resolve(pending_->Links, links, l, TRecordKind::Family);
                  }
                }
              });
  ForEachPart(list_.families_.size(), sharing.PartsFor(list_.families_.size()),
              [&](std::size_t, std::size_t begin, std::size_t end) {
                THashesAhead husband(pending_->Husband), wife(pending_->Wife), links(pending_->Links);
                for (std::size_t f = begin; f < end; ++f) {
                  TFamily& family = list_.families_[f];
                  family.Husband = resolve(pending_->Husband, husband, f, TRecordKind::Individual);
                  family.Wife = resolve(pending_->Wife, wife, f, TRecordKind::Individual);
                  for (uint32_t l = family.Children.First; l < family.Children.First + family.Children.Count; ++l) {
                    list_.links_[l] = resolve(pending_->Links, links, l, TRecordKind::Individual);
                  }
                }
              });
  pending_.reset();
  TRecordList done = std::move(list_);
  list_ = TRecordList();
  expectedRecords_ = indexed_ = 0;
  pending_ = std::make_unique<TPending>(list_.memory_.get(), kHugePage, list_.memory_.get());
  return done;
}

}  // namespace yorvane
