// The laying out of a collected timeline: which entries show, their ages and sentences, the empty rows
// around the subject's birth and death, the cut at the death or at today, as rows of the results grid and as
// cells of the worksheet with its heading row and footer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "family/date_key.h"
#include "family/progress.h"
#include "platform/text_arena.h"
#include "timeline/entry_texts.h"
#include "timeline/event_list.h"
#include "timeline/timeline_settings.h"

namespace yorvane {

class TsWorkbook;
class TsWorksheet;

// One row of the results grid: what the window shows in the Age, Date and Description columns.
struct TGridRow {
  // Views of texts the core keeps with the rows (or of literals).
  std::string_view Age;
  std::string_view Date;
  std::string_view Description;
  // The collected entry the row shows (in the core's Events, until the next build); null for the title and
  // the empty rows.
  const TEventList::value_type* Entry = nullptr;
};

// The subject's age on the date of a key, in whole years (a month or day not given counts as earlier than
// any given one); 0 without a birth key.
int AgeAt(const TDateKey& key, const TDateKey& subjectBirthKey);

// A date "yyyymmdd" as the footer writes it: "14 Dec 2026".
std::string FooterDateText(std::string_view yyyymmdd);

// What the table is made from, besides the events.
struct TTableSource {
  const TTimelineSettings& Settings;
  const TDateKey& SubjectBirthKey;
  const std::string& SubjectTitle;
  const std::string& GedFileName;
  std::string Today;  // "yyyymmdd": entries from this date on are not shown
};

// Produces the grid rows and the worksheet of one timeline.
class TTimelineTable {
 public:
  // The rows go to grid, their texts to gridTexts.
  TTimelineTable(TTableSource source, TsWorkbook& workbook, TsWorksheet& sheet, std::vector<TGridRow>& grid,
                 TTextArena& gridTexts)
      : src_(std::move(source)), workbook_(workbook), sheet_(sheet), grid_(grid), gridTexts_(gridTexts) {}

  // Replaces the grid rows (the title row stays) and the worksheet's content with the timeline of the events,
  // whose texts are read through texts.
  // With a progress, tells the share of the entries passed and throws ECancelled when cancelled.
  void Produce(const TEventList& events, const TEntryTexts& texts, const TProgressSpan& progress = {});

 private:
  bool SkipEntry(const TDateKey& key, const TEventEntry& e, const TEntryTexts& texts) const;
  void WriteHeadings();
  void WriteRow(const TEventList::value_type& pair, bool highlight, std::string_view date,
                std::string_view description);
  void WriteFooter();
  void SetGridRowCount(std::size_t count);
  // The worksheet column of the descriptions: 3 with the Sort column, else 2.
  uint32_t DescriptionColumn() const { return src_.Settings.ShowIso ? 3 : 2; }

  TTableSource src_;
  TsWorkbook& workbook_;
  TsWorksheet& sheet_;
  std::vector<TGridRow>& grid_;
  TTextArena& gridTexts_;
  std::size_t rowCounter_ = 0;  // the last grid row used
  bool bornSeen_ = false;       // the subject's first birth or christening row is written
  std::string date_, description_;  // the texts of the row being written
};

}  // namespace yorvane
