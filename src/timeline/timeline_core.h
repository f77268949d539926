// The core of the program: the settings, the family model, the collected timeline and the workbook, with
// the operations that load a file, list its subjects, build a timeline and save it. The window and the
// command-line tool both drive one object of this class; it knows nothing of either.
#pragma once

#include "spreadsheet/save_timeline.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "family/family_model.h"
#include "family/progress.h"
#include "timeline/entry_texts.h"
#include "timeline/event_list.h"
#include "timeline/life_events.h"
#include "timeline/timeline_settings.h"
#include "timeline/timeline_table.h"

namespace yorvane {

class TsWorkbook;
class TsWorksheet;
class TRelativeWalk;

class TTimelineCore {
 public:
  TTimelineCore();
  ~TTimelineCore();
  TTimelineCore(const TTimelineCore&) = delete;
  TTimelineCore& operator=(const TTimelineCore&) = delete;

  // --- the settings, the open file and the chosen subject ---
  TTimelineSettings Settings;
  std::string GedFileName;    // the file the model was loaded from
  std::string SubjectId;      // the id of the chosen subject, as given; empty until one is chosen
  std::string SubjectTitle;   // "John Smith (Id: I1)", set when a build reaches its subject
  TDateKey SubjectBirthKey;   // the key of the subject's first birth or christening, or empty

  // Called with the text of a message box the build wants shown ("AddEvent Error: ..."). The build goes
  // on when it returns. The window shows a message box; the command-line tool prints to stderr.
  std::function<void(const std::string&)> ShowMessage;
  // The date taken as today by builds and footers ("yyyymmdd"); empty means the real local date.
  std::string TodayOverride;

  // --- family data ---
  // A file read and listed but not yet taken by a core: a load's work, which needs nothing of the core and
  // so may run on another thread while the core goes on showing the previous file.
  struct TLoadedFile {
    std::string FileName;
    TRecordList Records;
    std::vector<std::string> Lines;  // the subject lines
    std::vector<std::string> Ids;    // the record id of each line
  };
  // Reads a GEDCOM file and lists its subjects. Throws when the file cannot be read on, and ECancelled when
  // the progress is cancelled. (Whether the file is GEDCOM at all is CheckGedcomStart's question.)
  static TLoadedFile ReadGedFile(const std::string& fileName, TProgress* progress = nullptr);
  // Makes a file read by ReadGedFile the open file: clears the shown timeline and SubjectId. The previous
  // file's model and the working memory of builds over it are given back.
  void TakeLoadedFile(TLoadedFile file);
  // Loads a GEDCOM file, fills the subject lines and clears the shown timeline and SubjectId. When the load
  // fails it throws, and the model, the file name and the shown timeline of the previous file stay.
  void LoadGedFile(const std::string& fileName, TProgress* progress = nullptr);
  // The family model of the open file. Builds only read it.
  const TRecordList& RecordList() const { return *records_; }
  // Takes a model made elsewhere (a test's, or a load's), as a load would, without filling the subject lines.
  void SetRecords(TRecordList records);
  // Builds from another core's model, which both then share; the other core must not load another file while
  // this one builds from it. The assumed marriages are this core's own.
  void ShareRecords(const TTimelineCore& other);
  // Forgets the assumed marriages of earlier builds: the next build assumes as if right after a load.
  void ForgetAssumedMarriages() { marriages_.Clear(); }
  // The subject lines of the loaded file in list order ("Smith, John : I12").
  const std::vector<std::string>& SubjectLines() const { return subjectLines_; }
  // The record id of each subject line, exactly as stored.
  const std::vector<std::string>& SubjectIds() const { return subjectIds_; }
  // Sets SubjectId to the id of a listed subject line; a line not in the list has its id taken out of its
  // text. False when there is none (SubjectId then keeps its value).
  bool ChooseSubjectLine(const std::string& line);

  // --- timeline ---
  // Builds the timeline of SubjectId into the grid rows and the worksheet; nothing when SubjectId is empty.
  // With a progress, a cancelled build throws ECancelled and leaves no timeline shown.
  void BuildTimeline(TProgress* progress = nullptr);
  // Forgets the shown timeline (grid rows); the worksheet keeps its content until the next build.
  void ClearResults();
  // The results grid: row 0 holds the titles "Age", "Date", "Description"; rows from 1 as the window shows them.
  const std::vector<TGridRow>& GridRows() const { return grid_; }
  // Whether a build has produced a timeline that can be saved (the window's File > SaveAs).
  bool CanSave() const { return canSave_; }

  // --- saving ---
  // Right-aligns the Date column and writes the workbook to the file in the format of formatId. Returns the
  // writer's messages about what the file could not hold as it is (rows past the format's last row, texts
  // cut): the caller shows them; empty when the whole sheet was saved.
  std::vector<std::string> WriteTimelineFile(const std::string& fileName, int formatId,
                                             TsTextDelimiter delimiter = TsTextDelimiter::tdByFileName);
  // The same file's bytes and messages, for a caller that saves them itself; nothing is written.
  TTimelineFileBytes TimelineFileBytes(const std::string& fileName, int formatId,
                                       TsTextDelimiter delimiter = TsTextDelimiter::tdByFileName);

  // Starts a new workbook, as a new core has: a build then writes a sheet that nothing of earlier builds
  // (fonts, formats) reaches.
  void NewWorkbook();

  // The writer's messages about the rows or columns of the timeline past the limits of formatId's format
  // ("This workbook contains 501981 rows, but ..."), found before anything is written; empty when it fits.
  std::vector<std::string> LimitMessages(int formatId);

  TsWorkbook& Workbook() { return *workbook_; }
  TsWorksheet& Worksheet() { return *worksheet_; }

  // The collected timeline: (sort key, entry) in key order; among equal keys the one added last first.
  TEventList Events;
  // The texts of the collected entries (date, sentence, relationship), as the last build left them.
  TEntryTexts EntryTexts() const;

  // What the last build did, for the benchmarks and the curious.
  struct TBuildStats {
    std::size_t RecordsReached = 0;    // individuals and families given a relationship code
    std::size_t EntriesCollected = 0;  // entries in Events before the table was made
    std::size_t RowsProduced = 0;      // grid rows, the title row included
    // Wall time of the phases, in seconds: the walk with the entries it adds, the assumed deaths with the
    // ordering of every entry into the list, and the table (historic events, grid rows and worksheet).
    double WalkSeconds = 0;
    double DeathsSeconds = 0;
    double TableSeconds = 0;
  };
  const TBuildStats& BuildStats() const { return stats_; }

  // The date taken as today, "yyyymmdd": TodayOverride, or else the local date.
  std::string Today() const;

 private:
  void CollectEvents(TProgress* progress);
  void ProduceTable(TProgress* progress);

  std::shared_ptr<const TRecordList> records_;
  TAssumedMarriages marriages_;  // made by builds, kept until the next load
  TBuildStats stats_;
  std::vector<std::string> subjectLines_;
  std::vector<std::string> subjectIds_;
  std::vector<TGridRow> grid_;
  TTextArena gridTexts_;  // the texts of the grid rows
  bool canSave_ = false;
  std::unique_ptr<TsWorkbook> workbook_;
  // The two phases of collecting a timeline. They live as long as the core, so that the working memory of
  // one build serves the next.
  std::unique_ptr<TLifeEvents> lifeEvents_;
  std::unique_ptr<TRelativeWalk> walk_;
  TsWorksheet* worksheet_ = nullptr;
};

}  // namespace yorvane
