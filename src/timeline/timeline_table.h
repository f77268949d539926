// The laying out of a collected timeline: which entries show, their ages and sentences, the empty rows
// around the subject's birth and death, the cut at the death or at today, as the rows of the results grid.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "family/date_key.h"
#include "family/progress.h"
#include "platform/text_arena.h"
#include "timeline/entry_texts.h"
#include "timeline/event_list.h"
#include "timeline/timeline.h"
#include "timeline/timeline_settings.h"

namespace yorvane {

// The subject's age on the date of a key, in whole years (a month or day not given counts as earlier than
// any given one); 0 without a birth key.
int AgeAt(const TDateKey& key, const TDateKey& subjectBirthKey);

// What the rows are made from, besides the entries.
struct TTableSource {
  const TTimelineSettings& Settings;
  const TDateKey& SubjectBirthKey;
  const std::string& SubjectTitle;
  std::string_view Today;  // "yyyymmdd": entries from this date on are not shown
  // The subject has no dated birth or christening and was chosen anyway: the rows show from the start, as
  // after a birth, without ages.
  bool BirthUnknown = false;
};

// What a title adds for a subject whose birth is not known: "Timeline for Pat Doe (Id: P1), birth not known".
inline constexpr std::string_view kBirthNotKnown = ", birth not known";

// Produces the grid rows of one timeline.
class TTimelineTable {
 public:
  // The rows go to grid, their texts to gridTexts.
  TTimelineTable(TTableSource source, std::vector<TGridRow>& grid, TTextArena& gridTexts)
      : src_(source), grid_(grid), gridTexts_(gridTexts) {}

  // Replaces the grid rows with the timeline of the events (the titles "Age", "Date", "Description" in row 0,
  // the title line in row 1), whose texts are read through texts.
  // With a progress, tells the share of the entries passed and throws ECancelled when cancelled.
  void Produce(const TEventList& events, const TEntryTexts& texts, const TProgressSpan& progress = {});

 private:
  bool SkipEntry(const TDateKey& key, const TEventEntry& e, const TEntryTexts& texts) const;
  void WriteRow(const TEventList::value_type& pair, std::string_view date, std::string_view description);

  TTableSource src_;
  std::vector<TGridRow>& grid_;
  TTextArena& gridTexts_;
  std::size_t rowCounter_ = 0;  // the last grid row used
  bool bornSeen_ = false;       // the subject's first birth or christening row is written
  std::string date_, description_, age_;  // the texts of the row being written
};

}  // namespace yorvane
