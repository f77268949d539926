// The core object: loading a file, choosing a subject, building the timeline and saving it.
#include "timeline/timeline_core.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "family/ged_loader.h"
#include "family/subject_list.h"
#include "spreadsheet/save_timeline.h"
#include "spreadsheet/workbook.h"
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

// Clears the relationship codes of the walk when a build leaves, errors included, so the next build starts
// from empty codes.
class TRelCodeReset {
 public:
  explicit TRelCodeReset(TRelativeWalk& walk) : walk_(walk) {}
  ~TRelCodeReset() { walk_.ClearCodes(); }
  TRelCodeReset(const TRelCodeReset&) = delete;
  TRelCodeReset& operator=(const TRelCodeReset&) = delete;

 private:
  TRelativeWalk& walk_;
};

}  // namespace

TTimelineCore::TTimelineCore()
    : workbook_(std::make_unique<TsWorkbook>()),
      lifeEvents_(std::make_unique<TLifeEvents>(Settings, Events, SubjectBirthKey)),
      walk_(std::make_unique<TRelativeWalk>(RecordList, Settings, *lifeEvents_, SubjectTitle)) {
  worksheet_ = &workbook_->AddSheet("TimeLine");
  grid_.push_back(TitleRow());
}

TTimelineCore::~TTimelineCore() = default;

void TTimelineCore::LoadGedFile(const std::string& fileName) {
  GedFileName = fileName;
  ClearResults();
  ReadGedRecords(fileName, RecordList);
  subjectIds_.clear();
  subjectLines_ = FillSubjectList(RecordList, &subjectIds_);
  SubjectId.clear();
}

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

void TTimelineCore::BuildTimeline() {
  if (SubjectId.empty()) return;
  ClearResults();
  CollectEvents();
  ProduceTable();
}

void TTimelineCore::ClearResults() {
  grid_.assign(1, TitleRow());
  canSave_ = false;
}

void TTimelineCore::CollectEvents() {
  Events.clear();
  lifeEvents_->Clear();
  SubjectBirthKey.clear();
  stats_ = TBuildStats{};
  TRelCodeReset resetCodes(*walk_);
  auto start = std::chrono::steady_clock::now();
  walk_->Run(SubjectId);
  stats_.RecordsReached = walk_->RecordsReached();
  stats_.WalkSeconds = SecondsSince(start);
  start = std::chrono::steady_clock::now();
  lifeEvents_->AddAssumedDeaths();
  stats_.DeathsSeconds = SecondsSince(start);
  start = std::chrono::steady_clock::now();
  try {
    LoadHistoricEvents(Settings.EventFileName, Events);
  } catch (const EBadEvent& e) {
    if (ShowMessage) ShowMessage(std::string("AddEvent Error: ") + e.what());
  }
  stats_.EntriesCollected = Events.size();
  stats_.TableSeconds = SecondsSince(start);  // the table adds its part
}

void TTimelineCore::ProduceTable() {
  TTimelineTable table(TTableSource{Settings, SubjectBirthKey, SubjectTitle, GedFileName, Today()}, *workbook_,
                       *worksheet_, grid_);
  const auto start = std::chrono::steady_clock::now();
  table.Produce(Events);
  stats_.RowsProduced = grid_.size();
  stats_.TableSeconds += SecondsSince(start);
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

}  // namespace yorvane
