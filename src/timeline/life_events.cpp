// The entries of reached records, the adult-age placing of undated occupations and residences, and the
// assumed marriages and deaths.
#include "timeline/life_events.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "family/gedfile.h"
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
    const std::string_view keptKey = events_.Keep(key);
    events_.AddWaiting(keptKey, entry);
    if (entry.Kind == "BIRT" || entry.Kind == "DEAT" || entry.Kind == "BURI") {
      lifeMarks_.push_back({keptKey, entriesAdded_, entry});
    }
    ++entriesAdded_;
  }
  if (!lifeMarks_.empty()) NoteAssumedDeaths();
  return linkDate;
}

// Which births of the record just added are followed by no death or burial in the timeline. Only the
// record's own entries count (deaths and burials cancel the births of their own record), so they are
// looked at in the order the list gives them: by key, and among equal keys the one added last first. Each
// death or burial cancels the first birth still pending; the births left get an assumed death.
void TLifeEvents::NoteAssumedDeaths() {
  std::sort(lifeMarks_.begin(), lifeMarks_.end(), [](const TLifeMark& a, const TLifeMark& b) {
    if (a.Key != b.Key) return a.Key < b.Key;
    return a.Sequence > b.Sequence;
  });
  std::size_t firstPending = 0;  // births before it in list order are cancelled or are not births
  for (std::size_t i = 0; i < lifeMarks_.size(); ++i) {
    if (lifeMarks_[i].Entry.Kind == "BIRT") continue;
    while (firstPending < i && lifeMarks_[firstPending].Entry.Kind != "BIRT") ++firstPending;
    if (firstPending < i) lifeMarks_[firstPending++].Entry.Kind = {};  // cancelled
  }
  // The births left, in the order they were added, so that the list of all of them is in that order.
  std::sort(lifeMarks_.begin(), lifeMarks_.end(),
            [](const TLifeMark& a, const TLifeMark& b) { return a.Sequence < b.Sequence; });
  for (const TLifeMark& mark : lifeMarks_) {
    if (mark.Entry.Kind == "BIRT") assumedDeaths_.push_back({mark.Key, mark.Entry});
  }
  lifeMarks_.clear();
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

TLifeEvents::TLifeEvents(const TRecordList& records, const TTimelineSettings& settings, TEventList& events,
                         std::string& subjectBirthKey)
    : records_(records), settings_(settings), events_(events), subjectBirthKey_(subjectBirthKey) {}

void TLifeEvents::Restart() {
  lifeMarks_.clear();
  assumedDeaths_.clear();
  entriesAdded_ = 0;
}

void TLifeEvents::AddAssumedDeaths() {
  FlushEntries();
  // The assumed deaths join the list in the order of the births they follow, as a scan of the list would
  // meet them; each shares the texts of its birth, and only its date and key are new.
  birthKeys_.clear();
  for (const TAssumedDeath& death : assumedDeaths_) birthKeys_.push_back(death.BirthKey);
  for (const uint32_t i : birthOrder_.Order(birthKeys_)) {
    const TAssumedDeath& death = assumedDeaths_[i];
    TEventEntry entry = death.Birth;
    const std::string date = AssumedDateText("BEF", YearOfKey(death.BirthKey) + settings_.MaxAge);
    entry.Date = events_.Keep(date);
    entry.Kind = "DEAC";
    entry.Detail = {};
    events_.AddWaiting(events_.Keep(AssumedDeathKey(date)), entry);
  }
  Restart();
  FlushEntries();
}

}  // namespace yorvane
