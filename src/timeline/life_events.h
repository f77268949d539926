// Which dated entries of the records reached by the relative walk join the timeline, where they sort, and
// the two assumptions the file does not state: a marriage before the first child and a death by old age.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "family/family_model.h"
#include "timeline/event_list.h"
#include "timeline/timeline_core.h"

namespace yorvane {

// The groups of entry kinds that the timeline treats alike.
bool IsBirthKind(std::string_view kind);     // BIRT or CHR: the start of a life
bool IsMarriageKind(std::string_view kind);  // MARR or MARC (an assumed marriage): a link between partners
bool IsEndOfLifeKind(std::string_view kind); // DEAT, BURI or DEAC (an assumed death): ends a life

// Whether a sort key carries no date (the key of an empty or unreadable date text).
bool KeyHasNoDate(std::string_view key);

// The year of a sort key (its first four characters, blanks allowed before the digits); 0 when unreadable.
int YearOfKey(std::string_view key);

// The key moved on by a number of years, month, day and qualifier kept (18500512= and 20 give 18700512=);
// empty for an empty key. The year keeps the four-place layout of a key (a year below 1000 is blank-padded).
std::string AddYearsToKey(std::string_view key, int years);

// The sort key of the first birth or christening entry of the record with this id ("00000000?" when that
// entry has no date); empty when there is no such record or entry.
std::string FirstBirthKey(const TRecordList& records, std::string_view id);

// Adds the entries of the records the walk reaches to the timeline and makes the assumptions.
class TLifeEvents {
 public:
  TLifeEvents(const TRecordList& records, const TTimelineSettings& settings, TEventList& events,
              std::string& subjectBirthKey);
  ~TLifeEvents();
  TLifeEvents(const TLifeEvents&) = delete;
  TLifeEvents& operator=(const TLifeEvents&) = delete;

  // Adds the dated entries of one record that lies within the generation window, under the who-text, and
  // returns the link date raised to the latest marriage key among the record's entries. The entries join
  // the list at the next FlushEntries.
  std::string AddRecordEntries(int level, const TPFData& rec, std::string_view recId, std::string_view who,
                               std::string linkDate);

  // Gives a family without a marriage entry an assumed one (kind MARC): before the year of the first child's
  // birth or, with no child born, after the year the younger partner came of age. It stays with the family.
  void AssumeMarriage(TPFData& fam) const;

  // Puts the entries added since the last flush into the list.
  void FlushEntries() { events_.MergeWaiting(); }

  // Adds an assumed death (kind DEAC, "BEF year") for every individual whose birth is in the timeline and
  // whose death or burial sorting after it is not.
  void AddAssumedDeaths();

 private:
  // The kind as a text that lives for the whole program, or kept by the list for an unknown kind.
  std::string_view KindText(std::string_view kind) const;

  // The working lists of the assumed deaths, kept from build to build so that their memory is reused.
  struct TDeathWork;

  std::unique_ptr<TDeathWork> deathWork_;
  const TRecordList& records_;
  const TTimelineSettings& settings_;
  TEventList& events_;
  std::string& subjectBirthKey_;
};

}  // namespace yorvane
