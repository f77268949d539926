// The entries of reached records, the adult-age placing of undated occupations and residences, and the
// assumed marriages and deaths.
#include "timeline/life_events.h"

#include <algorithm>

#include "platform/huge_page_memory.h"

namespace yorvane {

const TDateKey* TAssumedMarriages::Find(TRecordIndex family) const {
  return family < keys_.size() && !keys_[family].Empty() ? &keys_[family] : nullptr;
}

void TAssumedMarriages::Add(TRecordIndex family, const TDateKey& key) {
  if (family >= keys_.size()) keys_.resize(family + 1);
  keys_[family] = key;
  families_.push_back(family);
}

void TAssumedMarriages::Reserve(std::size_t families) { ReserveOnHugePages(keys_, families); }

void TAssumedMarriages::Clear() {
  for (const TRecordIndex family : families_) keys_[family] = TDateKey();
  families_.clear();
}

TDateKey FirstBirthKey(const TRecordList& records, TRecordIndex person) {
  if (person == kNoRecord) return {};
  for (const TDateEntry& e : records.Entries(records.Individual(person))) {
    if (KindInfo(e.Kind).StartsLife) return e.Key;
  }
  return {};
}

struct TLifeEvents::TDeathWork {
  // A birth, death or burial of the record being added, as it joins the timeline.
  struct TLifeEntry {
    TDateKey Key;
    std::size_t Added;  // its place among the pairs added: of equal keys, the one added later lists first
    bool Birth;         // BIRT; otherwise DEAT or BURI
    bool Settled;       // a birth whose death is in the timeline
    TDateKey LinkDate;
  };
  // A birth without a death in the timeline, waiting to be given its assumed death.
  struct TPendingDeath {
    TRecordRef Record;
    int Year;  // the year of the assumed death
    TDateKey BirthKey;
    TDateKey LinkDate;
  };

  std::vector<TLifeEntry> Life;  // of the record being added; kept for its memory
  std::vector<std::size_t> LifeOrder, BirthQueue;  // SettleDeaths's working lists
  std::vector<TPendingDeath> Pending;              // in the order added
  TKeyOrder BirthOrder;
};

TLifeEvents::TLifeEvents() : deathWork_(std::make_unique<TDeathWork>()) {}

TLifeEvents::~TLifeEvents() = default;

void TLifeEvents::Begin(const TRecordList& records, const TTimelineSettings& settings, TEventList& events,
                        TAssumedMarriages& marriages) {
  records_ = &records;
  settings_ = &settings;
  events_ = &events;
  marriages_ = &marriages;
  marriages.Reserve(records.FamilyCount());
  deathWork_->Life.clear();
  deathWork_->Pending.clear();
  // Room for a pending death of every individual; one with two births undied grows it.
  ReserveOnHugePages(deathWork_->Pending, records.IndividualCount());
}

TDateKey TLifeEvents::AddRecordEntries(int level, TRecordRef record, TDateKey linkDate) {
  const bool inWindow = TGenerationWindow::Of(*settings_).Holds(level);
  TDateKey firstBirth;
  const auto add = [&](TEntryKind kind, TDateKey key, bool undated, uint32_t item) {
    const TEntryKindInfo& info = KindInfo(kind);
    if (info.Marries && key > linkDate) linkDate = key;
    if (info.StartsLife) {
      if (firstBirth.Empty()) firstBirth = key;
    } else if (info.AtAdultAgeWhenUndated && undated && !firstBirth.Empty()) {
      // An undated occupation or residence is placed at the adult age, counted from the birth before it.
      key = firstBirth.AddYears(settings_->AdultAge);
    }
    if (!inWindow || key.HasNoDate()) return;
    if (info.BirthForDeath || info.DeathForBirth) {
      deathWork_->Life.push_back({key, events_->AddedCount(), info.BirthForDeath, false, linkDate});
    }
    events_->Add(key, TEventEntry{kind, record, item, linkDate});
  };
  const TSpanRef entries = record.IsIndividual() ? records_->Individual(record.Index).Entries
                                                 : records_->Family(record.Index).Entries;
  for (uint32_t place = entries.First; place < entries.First + entries.Count; ++place) {
    const TDateEntry& e = records_->EntryAt(place);
    add(e.Kind, e.Key, e.Date.empty(), place);
  }
  // An assumed marriage comes after the entries read from the file.
  if (record.IsFamily()) {
    if (const TDateKey* assumed = marriages_->Find(record.Index)) add(TEntryKind::AssumedMarriage, *assumed, false, 0);
  }
  SettleDeaths(record);
  return linkDate;
}

void TLifeEvents::AssumeMarriage(TRecordIndex family, TRecordIndex husband, TRecordIndex wife,
                                 std::span<const TRecordIndex> children) {
  if (marriages_->Find(family)) return;
  for (const TDateEntry& e : records_->Entries(records_->Family(family))) {
    if (KindInfo(e.Kind).Marries) return;
  }
  TDateKey earliest;
  for (const TRecordIndex child : children) {
    const TDateKey b = FirstBirthKey(*records_, child);
    if (!b.Empty() && (earliest.Empty() || b < earliest)) earliest = b;
  }
  if (!earliest.Empty()) {
    marriages_->Add(family, TDateKey::BeforeYear(earliest.Year()));
    return;
  }
  TDateKey latest;
  for (const TRecordIndex partner : {husband, wife}) {
    const TDateKey b = FirstBirthKey(*records_, partner);
    if (!b.Empty() && b > latest) latest = b;
  }
  if (latest.Empty()) return;
  marriages_->Add(family, TDateKey::AfterYear(latest.AddYears(settings_->AdultAge).Year()));
}

// Each death or burial of the record cancels the first of its births before it that no death has cancelled
// yet, in the order the list gives them: by key, and of equal keys the one added later first. The entries
// of one record are all added together, and the walk reaches each record once, so the record settles its
// deaths alone.
void TLifeEvents::SettleDeaths(TRecordRef record) {
  auto& life = deathWork_->Life;
  const bool anyBirth = std::any_of(life.begin(), life.end(), [](const auto& e) { return e.Birth; });
  if (anyBirth && life.size() > 1) {
    auto& order = deathWork_->LifeOrder;
    order.resize(life.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return life[a].Key != life[b].Key ? life[a].Key < life[b].Key : life[a].Added > life[b].Added;
    });
    auto& births = deathWork_->BirthQueue;  // the births met so far; those before front are settled
    births.clear();
    std::size_t front = 0;
    for (const std::size_t i : order) {
      if (life[i].Birth) {
        births.push_back(i);
      } else if (front < births.size()) {
        life[births[front++]].Settled = true;
      }
    }
  }
  for (const auto& e : life) {
    if (e.Birth && !e.Settled) {
      deathWork_->Pending.push_back({record, YearsLater(e.Key.Year(), settings_->MaxAge), e.Key, e.LinkDate});
    }
  }
  life.clear();
}

void TLifeEvents::AddAssumedDeaths() {
  // Added in the order of their births in the list, as a scan of the list would meet them.
  const auto& pending = deathWork_->Pending;
  const auto& order =
      deathWork_->BirthOrder.Order(pending.size(), [&](std::size_t i) -> const TDateKey& { return pending[i].BirthKey; });
  int keptYear = 0;
  TDateKey key;
  for (const uint32_t p : order) {
    const TDeathWork::TPendingDeath& death = pending[p];
    if (key.Empty() || death.Year != keptYear) {
      key = TDateKey::BeforeYear(death.Year);
      keptYear = death.Year;
    }
    events_->Add(key, TEventEntry{TEntryKind::AssumedDeath, death.Record, static_cast<uint32_t>(death.Year), death.LinkDate});
  }
  deathWork_->Pending.clear();
}

}  // namespace yorvane
