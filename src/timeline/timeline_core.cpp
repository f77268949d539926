// The core object: loading a file, choosing a subject, building the timeline and saving it.
#include "timeline/timeline_core.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "family/ged_loader.h"
#include "family/subject_list.h"
#include "spreadsheet/format_registry.h"
#include "spreadsheet/save_timeline.h"
#include "spreadsheet/spreadsheet_error.h"
#include "spreadsheet/workbook.h"
#include "timeline/background_release.h"
#include "timeline/historic_events.h"
#include "timeline/life_events.h"
#include "timeline/relative_walk.h"
#include "timeline/timeline_table.h"

namespace yorvane {
namespace {

TGridRow TitleRow() { return TGridRow{"Age", "Date", "Description"}; }

// Wall time since the start, in seconds.
double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TTimelineCore::TTimelineCore()
    : records_(std::make_shared<TRecordList>()),
      workbook_(std::make_unique<TsWorkbook>()),
      lifeEvents_(std::make_unique<TLifeEvents>(Settings, Events, SubjectBirthKey)),
      walk_(std::make_unique<TRelativeWalk>(Settings, *lifeEvents_)) {
  worksheet_ = &workbook_->AddSheet("TimeLine");
  grid_.push_back(TitleRow());
}

TTimelineCore::~TTimelineCore() = default;

void TTimelineCore::NewWorkbook() {
  workbook_ = std::make_unique<TsWorkbook>();
  worksheet_ = &workbook_->AddSheet("TimeLine");
  canSave_ = false;
}

TTimelineCore::TLoadedFile TTimelineCore::ReadGedFile(const std::string& fileName, TProgress* progress) {
  TLoadedFile file;
  file.FileName = fileName;
  file.Records = ReadGedRecords(fileName, TProgressSpan{progress, 0, 0.85});
  file.Lines = FillSubjectList(file.Records, &file.Ids);
  TProgressSpan{progress, 0.85, 1}.Step(1);
  return file;
}

void TTimelineCore::TakeLoadedFile(TLoadedFile file) {
  GedFileName = std::move(file.FileName);
  ClearResults();
  // The previous file's model, the working memory of the builds over it and its last timeline (which
  // cannot be saved once another file is open) are freed without keeping the caller waiting.
  ReleaseInBackground(std::exchange(grid_, {TitleRow()}), std::move(gridTexts_), worksheet_->TakeCells(),
                      std::exchange(Events, {}),
                      std::move(walk_), std::move(lifeEvents_), std::exchange(records_, nullptr),
                      std::move(subjectLines_), std::move(subjectIds_));
  lifeEvents_ = std::make_unique<TLifeEvents>(Settings, Events, SubjectBirthKey);
  walk_ = std::make_unique<TRelativeWalk>(Settings, *lifeEvents_);
  SetRecords(std::move(file.Records));
  subjectLines_ = std::move(file.Lines);
  subjectIds_ = std::move(file.Ids);
  SubjectId.clear();
}

void TTimelineCore::LoadGedFile(const std::string& fileName, TProgress* progress) {
  TakeLoadedFile(ReadGedFile(fileName, progress));  // a failed load changes nothing
}

void TTimelineCore::SetRecords(TRecordList records) {
  // The last build's entries refer to the old model: they go with it.
  Events.clear();
  records_ = std::make_shared<const TRecordList>(std::move(records));
  marriages_.Clear();
}

void TTimelineCore::ShareRecords(const TTimelineCore& other) {
  Events.clear();
  records_ = other.records_;
  GedFileName = other.GedFileName;
  marriages_.Clear();
}

TEntryTexts TTimelineCore::EntryTexts() const { return TEntryTexts(*records_, *walk_, Events); }

bool TTimelineCore::ChooseSubjectLine(const std::string& line) {
  // A line of the list chooses its own record by the id kept beside it; only a line from elsewhere is read.
  const auto listed = std::find(subjectLines_.begin(), subjectLines_.end(), line);
  if (listed != subjectLines_.end()) {
    SubjectId = subjectIds_[static_cast<std::size_t>(listed - subjectLines_.begin())];
    return true;
  }
  std::optional<std::string> id = SubjectIdOfLine(line);
  if (!id) return false;
  SubjectId = std::move(*id);
  return true;
}

void TTimelineCore::BuildTimeline(TProgress* progress) {
  if (SubjectId.empty()) return;
  ClearResults();
  // The last timeline is freed elsewhere: a cancel at any time answers at once.
  if (progress) ReleaseInBackground(std::exchange(grid_, {TitleRow()}), worksheet_->TakeCells());
  try {
    CollectEvents(progress);
    ProduceTable(progress);
  } catch (const ECancelled&) {
    ReleaseInBackground(std::exchange(grid_, {TitleRow()}));
    ClearResults();
    throw;
  }
}

void TTimelineCore::ClearResults() {
  grid_.assign(1, TitleRow());
  gridTexts_.Clear();  // keeps its room for the next rows
  canSave_ = false;
}

void TTimelineCore::CollectEvents(TProgress* progress) {
  Events.clear();
  // Room for the most a build can add (every entry of the file, an assumed death or marriage for every
  // record, the events of general history) is set aside at once: memory not written is not taken from the
  // system, and a list of millions of entries is then never moved as it grows.
  Events.Reserve(records_->EntryCount() + records_->Count() + 4096);
  SubjectBirthKey = TDateKey();
  stats_ = TBuildStats{};
  auto start = std::chrono::steady_clock::now();
  lifeEvents_->Begin(*records_, marriages_);
  walk_->Run(*records_, records_->FindIndividual(SubjectId), SubjectId, SubjectTitle,
             TProgressSpan{progress, 0, 0.6});
  stats_.RecordsReached = walk_->RecordsReached();
  stats_.WalkSeconds = SecondsSince(start);
  start = std::chrono::steady_clock::now();
  TProgressSpan{progress, 0.6, 0.65}.Step(0);
  lifeEvents_->AddAssumedDeaths();
  stats_.DeathsSeconds = SecondsSince(start);
  start = std::chrono::steady_clock::now();
  try {
    LoadHistoricEvents(Settings.EventFileName, Events);
  } catch (const EBadEvent& e) {
    if (ShowMessage) ShowMessage(std::string("AddEvent Error: ") + e.WithPlace());
  }
  TProgressSpan{progress, 0.65, 0.7}.Step(0);
  Events.Order();
  stats_.EntriesCollected = Events.size();
  stats_.DeathsSeconds += SecondsSince(start);  // the ordering of every entry into the list
}

void TTimelineCore::ProduceTable(TProgress* progress) {
  TTimelineTable table(TTableSource{Settings, SubjectBirthKey, SubjectTitle, GedFileName, Today()}, *workbook_,
                       *worksheet_, grid_, gridTexts_);
  const auto start = std::chrono::steady_clock::now();
  table.Produce(Events, EntryTexts(), TProgressSpan{progress, 0.7, 1});
  TProgressSpan{progress, 0.7, 1}.Step(1);
  stats_.RowsProduced = grid_.size();
  stats_.TableSeconds = SecondsSince(start);
  canSave_ = true;
}

std::string TTimelineCore::Today() const {
  if (!TodayOverride.empty()) return TodayOverride;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[16];
  std::strftime(buffer, sizeof buffer, "%Y%m%d", &local);
  return buffer;
}

std::vector<std::string> TTimelineCore::WriteTimelineFile(const std::string& fileName, int formatId,
                                                          TsTextDelimiter delimiter) {
  return ::yorvane::WriteTimelineFile(*workbook_, *worksheet_, fileName, formatId, delimiter);
}

TTimelineFileBytes TTimelineCore::TimelineFileBytes(const std::string& fileName, int formatId,
                                                    TsTextDelimiter delimiter) {
  return ::yorvane::TimelineFileBytes(*workbook_, *worksheet_, fileName, formatId, delimiter);
}

std::vector<std::string> TTimelineCore::LimitMessages(int formatId) {
  const std::unique_ptr<TsCustomSpreadWriter> writer =
      TsSpreadFormatRegistry::Instance().CreateWriter(formatId, *workbook_);
  if (!writer) return {};
  workbook_->PrepareBeforeWriting();
  try {
    writer->CheckLimits();
  } catch (const ESpreadsheetError&) {
    // What stops a save is told by the save itself.
  }
  std::vector<std::string> messages = workbook_->ErrorLog();
  workbook_->PrepareBeforeWriting();
  return messages;
}

}  // namespace yorvane
