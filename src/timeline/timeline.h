// A built timeline: a value that nothing changes once it is made, shared between threads as a constant. It
// holds the collected entries in date order, what the walk learnt of every record it reached, the subject, and
// the rows of the results grid with their texts; it keeps the family model it was built from alive.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "family/date_key.h"
#include "family/family_model.h"
#include "platform/huge_page_memory.h"
#include "platform/text_arena.h"
#include "timeline/entry_texts.h"
#include "timeline/event_list.h"
#include "timeline/relative_reach.h"
#include "timeline/timeline_settings.h"

namespace yorvane {

// One row of the results grid: what the window shows in the Age, Date and Description columns.
struct TGridRow {
  // Views of texts the timeline keeps with its rows (or of literals).
  std::string_view Age;
  std::string_view Date;
  std::string_view Description;
  // The collected entry the row shows (in the timeline's Events); null for the titles and the empty rows.
  const TEventList::value_type* Entry = nullptr;
};

// What a build did, for the benchmarks and the curious.
struct TBuildStats {
  std::size_t RecordsReached = 0;    // individuals and families given a relationship code
  std::size_t EntriesCollected = 0;  // entries in Events before the table was made
  std::size_t RowsProduced = 0;      // grid rows, the title row included
  // Wall time of the phases, in seconds: the walk with the entries it adds, the assumed deaths with the
  // ordering of every entry into the list, and the table (historic events and grid rows).
  double WalkSeconds = 0;
  double DeathsSeconds = 0;
  double TableSeconds = 0;
};

class TTimeline {
 public:
  TTimeline() = default;
  TTimeline(const TTimeline&) = delete;
  TTimeline& operator=(const TTimeline&) = delete;

  // The family model and the GEDCOM file the timeline was built from.
  const TRecordList& Records() const { return *records_; }
  const std::string& FileName() const { return fileName_; }
  // The settings and the date taken as today ("yyyymmdd") of the build.
  const TTimelineSettings& Settings() const { return settings_; }
  const std::string& Today() const { return today_; }

  // The subject's id as asked for, its record (kNoRecord when the id names no individual), its title ("John
  // Smith (Id: I1)", with the id as asked for; empty without a subject) and the key of its first birth or
  // christening (empty for none).
  const std::string& SubjectId() const { return subjectId_; }
  TRecordIndex Subject() const { return subject_; }
  const std::string& SubjectTitle() const { return subjectTitle_; }
  const TDateKey& SubjectBirthKey() const { return subjectBirthKey_; }

  // The collected entries: (sort key, entry) in key order; among equal keys the one added last first.
  const TEventList& Events() const { return events_; }
  // What the walk learnt of the records it reached.
  const TRelativeReach& Reach() const { return reach_; }
  // The texts of the collected entries (date, sentence, relationship).
  TEntryTexts Texts() const { return TEntryTexts(*records_, reach_, events_); }

  // The results grid: row 0 holds the titles "Age", "Date", "Description", row 1 the title line, then the rows
  // as the window shows them.
  const std::vector<TGridRow>& Rows() const { return rows_; }
  // The number of rows that show an entry.
  std::size_t EntryRowCount() const;

  // What the build told its user (a bad line of the historic events file), in order.
  const std::vector<std::string>& Messages() const { return messages_; }
  const TBuildStats& Stats() const { return stats_; }

 private:
  friend class TTimelineBuilder;
  friend class TTimelinePool;

  std::shared_ptr<const TRecordList> records_;
  std::string fileName_;
  TTimelineSettings settings_;
  std::string today_;
  std::string subjectId_;
  TRecordIndex subject_ = kNoRecord;
  std::string subjectTitle_;
  TDateKey subjectBirthKey_;
  TEventList events_;
  TRelativeReach reach_;
  std::vector<TGridRow> rows_;
  TTextArena rowTexts_{kHugePage, &THugePageMemory::Shared()};  // the texts of the rows, in blocks of a huge page
  std::vector<std::string> messages_;
  TBuildStats stats_;
};

}  // namespace yorvane
