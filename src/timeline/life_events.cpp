// The entries of reached records, the adult-age placing of undated occupations and residences, and the
// assumed marriages and deaths.
#include "timeline/life_events.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "family/gedfile.h"
#include "platform/ascii_case.h"
#include "platform/large_pages.h"

namespace yorvane {
namespace {

// The key of an entry that has no usable date.
constexpr std::string_view kNoDateKey = "00000000?";

// A date text of an assumption: "BEF 1872", "AFT 1865". The year is written in four digits, so that the
// text reads back as a date also for a year below 1000.
std::string AssumedDateText(std::string_view qualifier, int year) {
  std::string text(qualifier);
  text += ' ';
  if (year >= 0 && year <= 9999) {
    for (int divisor = 1000; divisor > 0; divisor /= 10) text += static_cast<char>('0' + year / divisor % 10);
    return text;
  }
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d", year);
  return text + buffer;
}

// The sort key of an assumed death's date text "BEF yyyy": written out for a four-digit year, which is what
// the date key would make of it, and taken from the date key otherwise.
std::string AssumedDeathKey(const std::string& dateText) {
  const int year = YearOfKey(std::string_view(dateText).substr(4));
  if (dateText.size() == 8 && year >= 1000) return dateText.substr(4) + "0000<";
  return GedDateToSortKey(dateText);
}

// Record ids compared and hashed ignoring ASCII case, as the index of the records compares them.
struct TCaseBlindHash {
  std::size_t operator()(std::string_view id) const noexcept {
    return static_cast<std::size_t>(HashIgnoringAsciiCase(id));
  }
};

struct TCaseBlindEqual {
  bool operator()(std::string_view a, std::string_view b) const noexcept { return EqualsIgnoringAsciiCase(a, b); }
};

}  // namespace

bool IsBirthKind(std::string_view kind) { return kind == "BIRT" || kind == "CHR"; }

bool IsMarriageKind(std::string_view kind) {
  return kind.find("MARR") != std::string_view::npos || kind.find("MARC") != std::string_view::npos;
}

bool IsEndOfLifeKind(std::string_view kind) { return kind == "DEAT" || kind == "BURI" || kind == "DEAC"; }

bool KeyHasNoDate(std::string_view key) { return key.substr(0, 6) == "000000"; }

int YearOfKey(std::string_view key) {
  std::string_view year = key.substr(0, 4);
  std::size_t i = 0;
  while (i < year.size() && year[i] == ' ') ++i;
  if (i == year.size()) return 0;
  int value = 0;
  for (; i < year.size(); ++i) {
    if (year[i] < '0' || year[i] > '9') return 0;
    value = value * 10 + (year[i] - '0');
  }
  return value;
}

std::string AddYearsToKey(std::string_view key, int years) {
  if (key.empty()) return {};
  // A key without a date stays without one: adding years to it would invent a year (00000000? plus 20 would
  // otherwise read as the year 2000).
  if (KeyHasNoDate(key)) return std::string(key);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%4d", YearOfKey(key) + years);
  return buffer + std::string(key.size() > 4 ? key.substr(4) : std::string_view());
}

std::string FirstBirthKey(const TRecordList& records, std::string_view id) {
  const TPFData* rec = records.FindRecord(id);
  if (!rec) return {};
  for (const TDateEntry& e : rec->Entries) {
    if (IsBirthKind(e.Kind)) return GedDateToSortKey(e.Date);
  }
  return {};
}

std::string TLifeEvents::AddRecordEntries(int level, const TPFData& rec, std::string_view recId,
                                          std::string_view who, std::string linkDate) {
  const bool inWindow = level <= settings_.MaxLevel && level >= -settings_.MinLevel;
  // The texts the record's entries share, kept once when the first of them joins the timeline.
  TEventEntry shared;
  bool sharedKept = false;
  bool linkDateKept = false;
  std::string firstBirth;
  for (const TDateEntry& e : rec.Entries) {
    std::string key = GedDateToSortKey(e.Date);
    if (IsMarriageKind(e.Kind)) {
      if (key > linkDate) {
        linkDate = key;
        linkDateKept = false;
      }
    }
    if (IsBirthKind(e.Kind)) {
      if (firstBirth.empty()) firstBirth = key;
      if (rec.RelCode == "s" && subjectBirthKey_.empty()) subjectBirthKey_ = key;
    } else if ((e.Kind == "OCCU" || e.Kind == "RESI") && e.Date.empty() && !firstBirth.empty()) {
      // An undated occupation or residence is placed at the adult age, counted from the birth before it.
      key = AddYearsToKey(firstBirth, settings_.AdultAge);
    }
    if (!inWindow || KeyHasNoDate(key)) continue;
    if (!sharedKept) {
      shared.Who = events_.Keep(who);
      shared.RecId = events_.Keep(recId);
      shared.RelCode = events_.Keep(rec.RelCode);
      sharedKept = true;
    }
    if (!linkDateKept) {
      shared.LinkDate = events_.Keep(linkDate);
      linkDateKept = true;
    }
    TEventEntry entry = shared;
    entry.Date = e.Kind == "MARC" ? std::string_view() : events_.Keep(e.Date);
    entry.Kind = KindText(e.Kind);
    entry.Detail = events_.Keep(e.Detail);
    events_.AddWaiting(events_.Keep(key), entry);
  }
  return linkDate;
}

std::string_view TLifeEvents::KindText(std::string_view kind) const {
  static constexpr std::string_view kKinds[] = {"BIRT", "CHR",  "DEAT", "BURI", "MARR",
                                                "DIVO", "OCCU", "RESI", "MARC"};
  for (std::string_view known : kKinds) {
    if (kind == known) return known;
  }
  return events_.Keep(kind);
}

void TLifeEvents::AssumeMarriage(TPFData& fam) const {
  for (const TDateEntry& e : fam.Entries) {
    if (IsMarriageKind(e.Kind)) return;
  }
  std::string earliest;
  for (const std::string& childId : fam.FamsChil) {
    std::string b = FirstBirthKey(records_, childId);
    if (!b.empty() && (earliest.empty() || b < earliest)) earliest = std::move(b);
  }
  if (!earliest.empty()) {
    fam.Entries.emplace_back("MARC", AssumedDateText("BEF", YearOfKey(earliest)), std::string());
    return;
  }
  std::string latest;
  for (const std::string* partnerId : {&fam.FamcHusb, &fam.Wife}) {
    std::string b = FirstBirthKey(records_, *partnerId);
    if (!b.empty() && b > latest) latest = std::move(b);
  }
  if (latest.empty()) return;
  fam.Entries.emplace_back("MARC", AssumedDateText("AFT", YearOfKey(AddYearsToKey(latest, settings_.AdultAge))),
                           std::string());
}

namespace {

// For each record id (ignoring case), the first and last of its pending assumed deaths: an open-addressing
// table with linear probing, at most half full. Ids are views the list keeps, so they stay in place.
class TPendingById {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;
  // Forgets every id and makes room for about n ids without growing.
  void Reset(std::size_t n) {
    std::size_t size = 1024;
    while (size < 2 * n) size *= 2;
    slots_.assign(size, TSlot{});
    count_ = 0;
  }
  struct TQueueEnds {
    uint32_t First = kNone;  // kNone: nothing pending
    uint32_t Last = kNone;
  };

  // The queue ends of the id, made empty for an id not seen before.
  TQueueEnds& operator[](std::string_view id) {
    if (2 * (count_ + 1) > slots_.size()) Grow();
    TSlot& slot = Probe(id);
    if (!slot.Used) {
      slot = {id, {}, true};
      ++count_;
    }
    return slot.Ends;
  }
  // The queue ends of the id, or null when the id has none.
  TQueueEnds* Find(std::string_view id) {
    TSlot& slot = Probe(id);
    return slot.Used ? &slot.Ends : nullptr;
  }

 private:
  struct TSlot {
    std::string_view Id;
    TQueueEnds Ends;
    bool Used = false;
  };

  TSlot& Probe(std::string_view id) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = TCaseBlindHash()(id) & mask;
    while (slots_[at].Used && !TCaseBlindEqual()(slots_[at].Id, id)) at = (at + 1) & mask;
    return slots_[at];
  }
  void Grow() {
    TLargeVector<TSlot> old(2 * slots_.size());
    old.swap(slots_);
    for (const TSlot& slot : old) {
      if (slot.Used) Probe(slot.Id) = slot;
    }
  }

  TLargeVector<TSlot> slots_;
  std::size_t count_ = 0;
};

// A pending death holds only the birth it follows: most are cancelled, and the entry is made only for those
// that remain. The birth entries stay where they are in the list meanwhile.
struct TPendingDeath {
  const TEventEntry* Birth;  // null once cancelled
  int Year;
};

}  // namespace

struct TLifeEvents::TDeathWork {
  TLargeVector<TPendingDeath> Pending;  // in the order of the births
  TLargeVector<uint32_t> Next;          // the next pending death of the same record, or TPendingById::kNone
  TPendingById PendingById;
};

TLifeEvents::TLifeEvents(const TRecordList& records, const TTimelineSettings& settings, TEventList& events,
                         std::string& subjectBirthKey)
    : deathWork_(std::make_unique<TDeathWork>()),
      records_(records),
      settings_(settings),
      events_(events),
      subjectBirthKey_(subjectBirthKey) {}

TLifeEvents::~TLifeEvents() = default;

void TLifeEvents::AddAssumedDeaths() {
  FlushEntries();
  // The assumed deaths still pending, in the order of the births. For each record id the pending deaths of
  // that record form a queue threaded through Next, so a death or burial cancels the first of them without
  // a scan.
  std::size_t births = 0;  // counted first, so the table is made at its size at once
  for (const auto& pair : events_) births += pair.second.Kind == "BIRT";
  TLargeVector<TPendingDeath>& pending = deathWork_->Pending;
  TLargeVector<uint32_t>& next = deathWork_->Next;
  TPendingById& pendingById = deathWork_->PendingById;
  pending.clear();
  next.clear();
  pendingById.Reset(births);
  for (const auto& [key, entry] : events_) {
    if (entry.Kind == "BIRT") {
      const auto index = static_cast<uint32_t>(pending.size());
      pending.push_back({&entry, YearOfKey(key) + settings_.MaxAge});
      next.push_back(TPendingById::kNone);
      TPendingById::TQueueEnds& ends = pendingById[entry.RecId];
      if (ends.First == TPendingById::kNone) {
        ends.First = index;
      } else {
        next[ends.Last] = index;
      }
      ends.Last = index;
    } else if (entry.Kind == "DEAT" || entry.Kind == "BURI") {
      TPendingById::TQueueEnds* ends = pendingById.Find(entry.RecId);
      if (!ends || ends->First == TPendingById::kNone) continue;
      pending[ends->First].Birth = nullptr;
      ends->First = next[ends->First];
    }
  }
  for (const TPendingDeath& death : pending) {
    if (!death.Birth) continue;
    // The death shares the birth's kept texts; only its date and key are new.
    TEventEntry entry = *death.Birth;
    const std::string date = AssumedDateText("BEF", death.Year);
    entry.Date = events_.Keep(date);
    entry.Kind = "DEAC";
    entry.Detail = {};
    events_.AddWaiting(events_.Keep(AssumedDeathKey(date)), entry);
  }
  FlushEntries();
}

}  // namespace yorvane
