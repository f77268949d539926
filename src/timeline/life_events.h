// Which dated entries of the records reached by the relative walk join the timeline, where they sort, and
// the two assumptions the file does not state: a marriage before the first child and a death by old age.
#pragma once

#include <memory>
#include <span>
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

// Whether a relationship code is the subject's own ("s").
bool IsSubjectCode(std::string_view code);

// Whether a sort key carries no date (the key of an empty or unreadable date text).
bool KeyHasNoDate(std::string_view key);

// The year of a sort key (its first four characters, blanks allowed before the digits); 0 when unreadable.
int YearOfKey(std::string_view key);

// The key moved on by a number of years, month, day and qualifier kept (18500512= and 20 give 18700512=);
// empty for an empty key. The year keeps the four-place layout of a key (a year below 1000 is blank-padded).
std::string AddYearsToKey(std::string_view key, int years);

// The sort key of the first birth or christening entry of the record ("00000000?" when that entry has no
// date); empty for no record (null) or no such entry.
std::string FirstBirthKey(const TPFData* rec);

// Adds the entries of the records the walk reaches to the timeline and makes the assumptions.
class TLifeEvents {
 public:
  TLifeEvents(const TTimelineSettings& settings, TEventList& events, std::string& subjectBirthKey);
  ~TLifeEvents();
  TLifeEvents(const TLifeEvents&) = delete;
  TLifeEvents& operator=(const TLifeEvents&) = delete;

  // Adds the dated entries of one record that lies within the generation window, under the who-text, and
  // returns the link date raised to the latest marriage key among the record's entries. The link date given
  // is a text the list keeps (or one that lives for the whole program), and so is the one returned. The
  // entries join the list at the next FlushEntries or AddAssumedDeaths. A record's entries are all added by
  // one call, and the records of one collection have ids that differ even ignoring case, as those a walk
  // reaches do.
  std::string_view AddRecordEntries(int level, const TPFData& rec, std::string_view recId, std::string_view who,
                                    std::string_view linkDate);

  // Gives a family without a marriage entry an assumed one (kind MARC): before the year of the first child's
  // birth or, with no child born, after the year the younger partner came of age. It stays with the family.
  // The records of the family's partners and children are given, as the walk looked them up (null for none).
  void AssumeMarriage(TPFData& fam, const TPFData* husband, const TPFData* wife,
                      std::span<TPFData* const> children) const;

  // Forgets the births waiting for their assumed deaths, as a new collection begins: the list was cleared.
  void Clear();

  // Puts the entries added since the last flush into the list, without assumed deaths.
  void FlushEntries();

  // Puts the entries added since the last flush into the list together with an assumed death (kind DEAC,
  // "BEF year") for every individual whose birth is among them and whose death or burial sorting after it is
  // not. All are put in one merge.
  void AddAssumedDeaths();

 private:
  // Finds which births of the record just added have no death or burial after them in the timeline, and
  // keeps them for their assumed deaths.
  void SettleDeaths();

  // The births still waiting for an assumed death and the working lists that find them, kept from build to
  // build so that their memory is reused.
  struct TDeathWork;

  std::unique_ptr<TDeathWork> deathWork_;
  const TTimelineSettings& settings_;
  TEventList& events_;
  std::string& subjectBirthKey_;
};

}  // namespace yorvane
