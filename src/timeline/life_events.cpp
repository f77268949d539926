// The entries of reached records, the adult-age placing of undated occupations and residences, and the
// assumed marriages and deaths.
#include "timeline/life_events.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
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

// The sort key of an assumed death's date text "BEF yyyy": written out for a four-digit year, which is what
// the date key would make of it, and taken from the date key otherwise.
std::string AssumedDeathKey(const std::string& dateText) {
  const int year = YearOfKey(std::string_view(dateText).substr(4));
  if (dateText.size() == 8 && year >= 1000) return dateText.substr(4) + "0000<";
  return GedDateToSortKey(dateText);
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

void TEventBatch::Add(std::string key, TEventEntry entry) {
  if (count_ % kBlockSize == 0) {
    blocks_.emplace_back();
    blocks_.back().reserve(kBlockSize);
  }
  blocks_.back().emplace_back(std::move(key), std::move(entry));
  ++count_;
}

void TEventBatch::FlushInto(TEventList& events) {
  // The order of the waiting entries: by key, and among equal keys the entry added last first. Keys are
  // compared through their first sixteen bytes packed into two numbers (a sort key has nine or ten), so the
  // sort seldom touches the entries themselves.
  struct TOrder {
    uint64_t High, Low;  // bytes 0-7 and 8-15 of the key, big-endian, zero-padded
    uint32_t Index;
  };
  auto pack = [](std::string_view key, std::size_t from) {
    uint64_t value = 0;
    for (std::size_t i = from; i < from + 8; ++i) value = (value << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return value;
  };
  std::vector<TOrder> order;
  order.reserve(count_);
  for (std::size_t i = 0; i < count_; ++i) {
    const std::string& key = Item(i).first;
    order.push_back({pack(key, 0), pack(key, 8), static_cast<uint32_t>(i)});
  }
  std::sort(order.begin(), order.end(), [this](const TOrder& a, const TOrder& b) {
    if (a.High != b.High) return a.High < b.High;
    if (a.Low != b.Low) return a.Low < b.Low;
    const std::string& keyA = Item(a.Index).first;
    const std::string& keyB = Item(b.Index).first;
    if ((keyA.size() > 16 || keyB.size() > 16) && keyA != keyB) return keyA < keyB;
    return a.Index > b.Index;
  });
  // One pass along the list: each waiting entry goes in just before the first listed entry whose key is not
  // less than its own, which the hint makes a constant-time insertion.
  auto listed = events.begin();
  for (const TOrder& o : order) {
    auto& [key, entry] = Item(o.Index);
    while (listed != events.end() && listed->first < key) ++listed;
    events.emplace_hint(listed, std::move(key), std::move(entry));
  }
  blocks_.clear();
  count_ = 0;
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
    batch_.Add(std::move(key), std::move(entry));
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
  FlushEntries();
  // The assumed deaths still pending, in the order of the births. For each record id (upper-cased) the
  // pending deaths of that record form a queue threaded through `next`, so a death or burial cancels the
  // first of them without a scan.
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  struct TQueueEnds {
    std::size_t First;
    std::size_t Last;
  };
  // A pending death holds only the birth it follows: most are cancelled, and the entry is made (its strings
  // copied) only for those that remain. The birth entries stay where they are in the list meanwhile.
  struct TPendingDeath {
    const TEventEntry* Birth;  // null once cancelled
    int Year;
  };
  std::vector<TPendingDeath> pending;
  std::vector<std::size_t> next;
  std::unordered_map<std::string, TQueueEnds> pendingById;
  pending.reserve(events_.size() / 2);
  next.reserve(events_.size() / 2);
  pendingById.reserve(events_.size() / 2);
  for (const auto& [key, entry] : events_) {
    if (entry.Kind == "BIRT") {
      const std::size_t index = pending.size();
      pending.push_back({&entry, YearOfKey(key) + settings_.MaxAge});
      next.push_back(kNone);
      auto [it, added] = pendingById.try_emplace(UpperAscii(entry.RecId), TQueueEnds{index, index});
      if (!added) {
        if (it->second.First == kNone) {
          it->second.First = index;
        } else {
          next[it->second.Last] = index;
        }
        it->second.Last = index;
      }
    } else if (entry.Kind == "DEAT" || entry.Kind == "BURI") {
      auto it = pendingById.find(UpperAscii(entry.RecId));
      if (it == pendingById.end() || it->second.First == kNone) continue;
      pending[it->second.First].Birth = nullptr;
      it->second.First = next[it->second.First];
    }
  }
  for (const TPendingDeath& death : pending) {
    if (!death.Birth) continue;
    const TEventEntry& birth = *death.Birth;
    TEventEntry entry{birth.Who, AssumedDateText("BEF", death.Year), "DEAC", std::string(), birth.RecId,
                      birth.RelCode, birth.LinkDate};
    std::string key = AssumedDeathKey(entry.Date);
    batch_.Add(std::move(key), std::move(entry));
  }
  FlushEntries();
}

}  // namespace yorvane
