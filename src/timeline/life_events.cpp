// The entries of reached records, the adult-age placing of undated occupations and residences, and the
// assumed marriages and deaths.
#include "timeline/life_events.h"

#include <cstdio>
#include <deque>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "family/gedfile.h"

namespace yorvane {
namespace {

// The key of an entry that has no usable date.
constexpr std::string_view kNoDateKey = "00000000?";

// A date text of an assumption: "BEF 1872", "AFT 1865". The year is written in four digits, so that the
// text reads back as a date also for a year below 1000.
std::string AssumedDateText(std::string_view qualifier, int year) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d", year);
  return std::string(qualifier) + " " + buffer;
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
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

void InsertEvent(TEventList& events, std::string key, TEventEntry entry) {
  auto before = events.lower_bound(key);
  events.emplace_hint(before, std::move(key), std::move(entry));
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

std::string TLifeEvents::AddRecordEntries(int level, const TPFData& rec, const std::string& recId,
                                          const std::string& who, std::string linkDate) {
  const bool inWindow = level <= settings_.MaxLevel && level >= -settings_.MinLevel;
  std::string firstBirth;
  for (const TDateEntry& e : rec.Entries) {
    std::string key = GedDateToSortKey(e.Date);
    if (IsMarriageKind(e.Kind)) {
      if (key > linkDate) linkDate = key;
    }
    if (IsBirthKind(e.Kind)) {
      if (firstBirth.empty()) firstBirth = key;
      if (rec.RelCode == "s" && subjectBirthKey_.empty()) subjectBirthKey_ = key;
    } else if ((e.Kind == "OCCU" || e.Kind == "RESI") && e.Date.empty() && !firstBirth.empty()) {
      // An undated occupation or residence is placed at the adult age, counted from the birth before it.
      key = AddYearsToKey(firstBirth, settings_.AdultAge);
    }
    if (!inWindow || KeyHasNoDate(key)) continue;
    TEventEntry entry{who, e.Kind == "MARC" ? std::string() : e.Date, e.Kind, e.Detail, recId, rec.RelCode, linkDate};
    InsertEvent(events_, std::move(key), std::move(entry));
  }
  return linkDate;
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

void TLifeEvents::AddAssumedDeaths() {
  // The assumed deaths still pending, in the order of the births, with for each record id (upper-cased) the
  // positions of its pending deaths, so a death or burial cancels the first of them without a scan.
  std::vector<std::optional<TEventEntry>> pending;
  std::unordered_map<std::string, std::deque<std::size_t>> pendingById;
  for (const auto& [key, entry] : events_) {
    if (entry.Kind == "BIRT") {
      const int year = YearOfKey(key) + settings_.MaxAge;
      pendingById[UpperAscii(entry.RecId)].push_back(pending.size());
      pending.emplace_back(TEventEntry{entry.Who, AssumedDateText("BEF", year), "DEAC", std::string(), entry.RecId,
                                       entry.RelCode, entry.LinkDate});
    } else if (entry.Kind == "DEAT" || entry.Kind == "BURI") {
      auto it = pendingById.find(UpperAscii(entry.RecId));
      if (it == pendingById.end() || it->second.empty()) continue;
      pending[it->second.front()].reset();
      it->second.pop_front();
    }
  }
  for (std::optional<TEventEntry>& entry : pending) {
    if (!entry) continue;
    std::string key = GedDateToSortKey(entry->Date);
    InsertEvent(events_, std::move(key), std::move(*entry));
  }
}

}  // namespace yorvane
