// The entries of reached records, the adult-age placing of undated occupations and residences, and the
// assumed marriages and deaths.
#include "timeline/life_events.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "family/gedfile.h"
#include "platform/large_pages.h"
#include "timeline/key_order.h"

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

}  // namespace

bool IsBirthKind(std::string_view kind) { return kind == "BIRT" || kind == "CHR"; }

bool IsMarriageKind(std::string_view kind) {
  return kind.find("MARR") != std::string_view::npos || kind.find("MARC") != std::string_view::npos;
}

bool IsSubjectCode(std::string_view code) { return code.size() == 1 && code[0] == 's'; }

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
  // The five characters after the year (month, day and qualifier of a usual key), never more.
  const std::string_view rest = key.size() > 4 ? key.substr(4, 5) : std::string_view();
  const int year = YearOfKey(key) + years;
  if (year < 0 || year > 9999) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%4d", year);
    return buffer + std::string(rest);
  }
  // The year in four places, blank-padded as %4d would write it.
  std::string moved(4, ' ');
  for (int i = 3, left = year; i >= 0 && (left > 0 || i == 3); --i, left /= 10) moved[i] = static_cast<char>('0' + left % 10);
  return moved.append(rest);
}

std::string FirstBirthKey(const TPFData* rec) {
  if (!rec) return {};
  for (const TDateEntry& e : rec->Entries) {
    if (IsBirthKind(e.Kind)) return GedDateToSortKey(e.Date);
  }
  return {};
}

struct TLifeEvents::TDeathWork {
  // A birth, death or burial of the record being added, as it joins the timeline.
  struct TLifeEntry {
    std::string_view Key;
    std::size_t Waiting;  // its place among the waiting pairs: of equal keys, the one added later lists first
    bool Birth;           // BIRT; otherwise DEAT or BURI
    bool Settled;         // a birth whose death is in the timeline
  };
  // A birth without a death in the timeline, waiting to be given its assumed death, with the kept texts of the
  // birth's entry that the death shares: read in an order far from the one they were added in, they are taken
  // while the birth's entry is at hand rather than read from it again.
  struct TPendingDeath {
    std::string_view Who, RecId, RelCode, LinkDate;
    int Year;  // the year of the assumed death
  };

  std::vector<TLifeEntry> Life;  // of the record being added; kept for its memory
  std::vector<std::size_t> LifeOrder, BirthQueue;  // SettleDeaths's working lists
  TLargeVector<TPendingDeath> Pending;       // in the order added
  TLargeVector<std::string_view> BirthKeys;  // the key of each pending death's birth
  TLargeVector<int64_t> BirthNumbers;        // and its number for their order, worked out while at hand
  TKeyOrder BirthOrder;
};

TLifeEvents::TLifeEvents(const TTimelineSettings& settings, TEventList& events, std::string& subjectBirthKey)
    : deathWork_(std::make_unique<TDeathWork>()),
      settings_(settings),
      events_(events),
      subjectBirthKey_(subjectBirthKey) {}

TLifeEvents::~TLifeEvents() = default;

namespace {

// What the timeline needs to know of an entry's kind, worked out once per entry.
struct TKindFacts {
  std::string_view Text;  // the kind as a text that lives for the whole program; empty for a kind not listed
  bool Marriage = false;  // IsMarriageKind
  bool Birth = false;     // IsBirthKind
  bool Life = false;      // BIRT, DEAT or BURI: takes part in settling the assumed deaths
  bool Undated = false;   // OCCU or RESI: placed at the adult age when it has no date
  bool Assumed = false;   // MARC: shows no date text
};

TKindFacts FactsOfKind(std::string_view kind, std::string_view text) {
  TKindFacts facts;
  facts.Text = text;
  facts.Marriage = IsMarriageKind(kind);
  facts.Birth = IsBirthKind(kind);
  facts.Life = kind == "BIRT" || kind == "DEAT" || kind == "BURI";
  facts.Undated = kind == "OCCU" || kind == "RESI";
  facts.Assumed = kind == "MARC";
  return facts;
}

// The first four characters of a text as one number, zero-padded ("CHR" as if "CHR\0").
constexpr uint32_t KindWord(std::string_view kind) {
  uint32_t word = 0;
  for (std::size_t i = 0; i < 4 && i < kind.size(); ++i) word |= static_cast<uint32_t>(static_cast<unsigned char>(kind[i])) << (8 * i);
  return word;
}

// The facts of a kind: looked up for the kinds the loader makes (and MARC), worked out for any other. The
// known kinds are told apart by their length and their characters taken as one number.
TKindFacts KindFacts(std::string_view kind) {
  static constexpr std::array<std::string_view, 9> kKinds{"BIRT", "CHR",  "DEAT", "BURI", "MARR",
                                                          "DIVO", "OCCU", "RESI", "MARC"};
  static const std::array<TKindFacts, 9> kFacts = [] {
    std::array<TKindFacts, 9> facts;
    for (std::size_t i = 0; i < kKinds.size(); ++i) facts[i] = FactsOfKind(kKinds[i], kKinds[i]);
    return facts;
  }();
  if (kind.size() == 3 || kind.size() == 4) {
    const uint32_t word = KindWord(kind);
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
      if (word == KindWord(kKinds[i]) && kind.size() == kKinds[i].size()) return kFacts[i];
    }
  }
  return FactsOfKind(kind, {});
}

}  // namespace

std::string_view TLifeEvents::AddRecordEntries(int level, const TPFData& rec, std::string_view recId,
                                               std::string_view who, std::string_view linkDate) {
  const bool inWindow = level <= settings_.MaxLevel && level >= -settings_.MinLevel;
  const bool subject = IsSubjectCode(rec.RelCode);
  // The texts the record's entries share, kept once when the first of them joins the timeline.
  TEventEntry shared;
  bool sharedKept = false;
  std::string raised;        // a marriage key above the link date, until it is kept
  bool linkDateKept = true;  // the link date given is kept
  std::string firstBirth;
  for (const TDateEntry& e : rec.Entries) {
    const TKindFacts kind = KindFacts(e.Kind);
    std::string key = GedDateToSortKey(e.Date);
    if (kind.Marriage && key > linkDate) {
      raised = key;
      linkDate = raised;
      linkDateKept = false;
    }
    if (kind.Birth) {
      if (firstBirth.empty()) firstBirth = key;
      if (subject && subjectBirthKey_.empty()) subjectBirthKey_ = key;
    } else if (kind.Undated && e.Date.empty() && !firstBirth.empty()) {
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
      linkDate = events_.Keep(linkDate);
      linkDateKept = true;
    }
    shared.LinkDate = linkDate;
    TEventEntry entry = shared;
    entry.Date = kind.Assumed ? std::string_view() : events_.Keep(e.Date);
    entry.Kind = kind.Text.empty() ? events_.Keep(e.Kind) : kind.Text;
    entry.Detail = events_.Keep(e.Detail);
    const std::string_view keptKey = events_.Keep(key);
    // BIRT (not CHR) is the birth that waits for an assumed death.
    if (kind.Life) deathWork_->Life.push_back({keptKey, events_.WaitingCount(), kind.Birth, false});
    events_.AddWaiting(keptKey, entry);
  }
  SettleDeaths();
  return linkDateKept ? linkDate : events_.Keep(linkDate);
}

void TLifeEvents::AssumeMarriage(TPFData& fam, const TPFData* husband, const TPFData* wife,
                                 std::span<TPFData* const> children) const {
  for (const TDateEntry& e : fam.Entries) {
    if (IsMarriageKind(e.Kind)) return;
  }
  std::string earliest;
  for (const TPFData* child : children) {
    std::string b = FirstBirthKey(child);
    if (!b.empty() && (earliest.empty() || b < earliest)) earliest = std::move(b);
  }
  if (!earliest.empty()) {
    fam.Entries.emplace_back("MARC", AssumedDateText("BEF", YearOfKey(earliest)), std::string());
    return;
  }
  std::string latest;
  for (const TPFData* partner : {husband, wife}) {
    std::string b = FirstBirthKey(partner);
    if (!b.empty() && b > latest) latest = std::move(b);
  }
  if (latest.empty()) return;
  fam.Entries.emplace_back("MARC", AssumedDateText("AFT", YearOfKey(AddYearsToKey(latest, settings_.AdultAge))),
                           std::string());
}

// Each death or burial of the record cancels the first of its births before it that no death has cancelled
// yet, in the order the list gives them: by key, and of equal keys the one added later first. The
// entries of one record are all added together, and no other record the walk reaches has an id equal to its
// own (the walk finds each id's first record, ignoring case), so the record settles its deaths alone.
void TLifeEvents::SettleDeaths() {
  auto& life = deathWork_->Life;
  const bool anyBirth = std::any_of(life.begin(), life.end(), [](const auto& e) { return e.Birth; });
  if (anyBirth && life.size() > 1) {
    auto& order = deathWork_->LifeOrder;
    order.resize(life.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return life[a].Key != life[b].Key ? life[a].Key < life[b].Key : life[a].Waiting > life[b].Waiting;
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
      const TEventEntry& birth = events_.WaitingAt(e.Waiting).second;
      deathWork_->Pending.push_back(
          {birth.Who, birth.RecId, birth.RelCode, birth.LinkDate, YearOfKey(e.Key) + settings_.MaxAge});
      deathWork_->BirthKeys.push_back(e.Key);
      deathWork_->BirthNumbers.push_back(TKeyOrder::UsualKeyNumber(e.Key));
    }
  }
  life.clear();
}

void TLifeEvents::Clear() {
  deathWork_->Life.clear();
  deathWork_->Pending.clear();
  deathWork_->BirthKeys.clear();
  deathWork_->BirthNumbers.clear();
}

void TLifeEvents::FlushEntries() {
  Clear();
  events_.MergeWaiting();
}

void TLifeEvents::AddAssumedDeaths() {
  // Added in the order of their births in the list, as a scan of the list would meet them. That order is far
  // from the order the births were added in, so the pending deaths are asked for some places ahead: their
  // cache misses then overlap.
  const auto& pending = deathWork_->Pending;
  const auto& order = deathWork_->BirthOrder.Order(deathWork_->BirthKeys, deathWork_->BirthNumbers);
  constexpr std::size_t kAhead = 16;
  // The births come in key order, so mostly year after year: the date text and key of a year are kept once
  // for the deaths that follow in the same year.
  std::optional<int> keptYear;
  std::string_view date, key;
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (k + kAhead < order.size()) {
      const char* ahead = reinterpret_cast<const char*>(&pending[order[k + kAhead]]);
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + sizeof(TDeathWork::TPendingDeath) - 1);
    }
    const TDeathWork::TPendingDeath& death = pending[order[k]];
    if (death.Year != keptYear) {
      const std::string text = AssumedDateText("BEF", death.Year);
      date = events_.Keep(text);
      key = events_.Keep(AssumedDeathKey(text));
      keptYear = death.Year;
    }
    // The death shares the birth's kept texts; only its date and key are its own.
    events_.AddWaiting(key, TEventEntry{death.Who, date, "DEAC", {}, death.RecId, death.RelCode, death.LinkDate});
  }
  FlushEntries();
}

}  // namespace yorvane
