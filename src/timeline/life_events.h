// Which dated entries of the records reached by the relative walk join the timeline, where they sort, and
// the two assumptions the file does not state: a marriage before the first child and a death by old age.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "family/family_model.h"
#include "timeline/timeline_core.h"

namespace yorvane {

// The collected timeline: (sort key, entry) pairs in key order (plain byte order).
using TEventList = std::multimap<std::string, TEventEntry>;

// The groups of entry kinds that the timeline treats alike.
bool IsBirthKind(std::string_view kind);     // BIRT or CHR: the start of a life
bool IsMarriageKind(std::string_view kind);  // MARR or MARC (an assumed marriage): a link between partners
bool IsEndOfLifeKind(std::string_view kind); // DEAT, BURI or DEAC (an assumed death): ends a life

// Whether a sort key carries no date (the key of an empty or unreadable date text).
bool KeyHasNoDate(std::string_view key);

// The year of a sort key (its first four characters, blanks allowed before the digits); 0 when unreadable.
int YearOfKey(std::string_view key);

// Inserts an entry before every pair whose key equals its key, so among equal keys the entry added last comes
// first. Logarithmic in the size of the list.
void InsertEvent(TEventList& events, std::string key, TEventEntry entry);

// Entries waiting to join the list, in the order they were added. A walk over a large family adds hundreds
// of thousands of entries in no date order; sorting them once and merging them into the list is several
// times faster than finding the place of each in the tree, and gives the same order.
class TEventBatch {
 public:
  void Add(std::string key, TEventEntry entry);
  bool Empty() const { return count_ == 0; }
  // Inserts the waiting entries as InsertEvent would have, one after another, and empties the batch.
  void FlushInto(TEventList& events);

 private:
  using TItem = std::pair<std::string, TEventEntry>;
  // The entries in blocks of a fixed size, in the order added. An entry is larger than a deque block, so a
  // deque would allocate once per entry, and one growing vector would move every entry at each regrowth; a
  // block is allocated once and its entries never move.
  static constexpr std::size_t kBlockSize = 4096;
  TItem& Item(std::size_t i) { return blocks_[i / kBlockSize][i % kBlockSize]; }

  std::vector<std::vector<TItem>> blocks_;
  std::size_t count_ = 0;
};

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
              std::string& subjectBirthKey)
      : records_(records), settings_(settings), events_(events), subjectBirthKey_(subjectBirthKey) {}

  // Adds the dated entries of one record that lies within the generation window, under the who-text, and
  // returns the link date raised to the latest marriage key among the record's entries. The entries join
  // the list at the next FlushEntries.
  std::string AddRecordEntries(int level, const TPFData& rec, const std::string& recId, const std::string& who,
                               std::string linkDate);

  // Gives a family without a marriage entry an assumed one (kind MARC): before the year of the first child's
  // birth or, with no child born, after the year the younger partner came of age. It stays with the family.
  void AssumeMarriage(TPFData& fam) const;

  // Puts the entries added since the last flush into the list.
  void FlushEntries() { batch_.FlushInto(events_); }

  // Adds an assumed death (kind DEAC, "BEF year") for every individual whose birth is in the timeline and
  // whose death or burial sorting after it is not.
  void AddAssumedDeaths();

 private:
  TEventBatch batch_;
  const TRecordList& records_;
  const TTimelineSettings& settings_;
  TEventList& events_;
  std::string& subjectBirthKey_;
};

}  // namespace yorvane
