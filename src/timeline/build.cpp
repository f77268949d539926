// Building a timeline.
#include "timeline/build.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>

#include "family/name_tidy.h"
#include "family/subject_list.h"
#include "timeline/ancestry_cycle.h"
#include "timeline/life_events.h"
#include "timeline/relative_walk.h"
#include "timeline/timeline_table.h"

namespace yorvane {
namespace {

// Wall time since the start, in seconds.
double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

std::string LocalToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[16];
  std::strftime(buffer, sizeof buffer, "%Y%m%d", &local);
  return buffer;
}

// Keeps the memory of a timeline that nobody holds any more (its lists, which keep their room) for the next
// build of a workspace, so that builds one after another take no new memory: the walk's lists alone are as
// long as the model. A timeline handed out comes back here when its last holder lets it go, on whatever
// thread that is; the lock orders that against the next build's taking it.
class TTimelinePool : public std::enable_shared_from_this<TTimelinePool> {
 public:
  // A timeline to fill: the one given back, or a new one.
  std::unique_ptr<TTimeline> Take() {
    const std::lock_guard<std::mutex> lock(lock_);
    if (spare_) return std::move(spare_);
    return std::make_unique<TTimeline>();
  }
  // Hands out a filled timeline that comes back here when its last holder lets it go.
  std::shared_ptr<const TTimeline> HandOut(std::unique_ptr<TTimeline> timeline) {
    return std::shared_ptr<const TTimeline>(timeline.release(), [pool = shared_from_this()](const TTimeline* t) {
      pool->GiveBack(std::unique_ptr<TTimeline>(const_cast<TTimeline*>(t)));
    });
  }
  // Takes back a timeline that nobody holds (one handed out, or one whose build stopped).
  void GiveBack(std::unique_ptr<TTimeline> back) {
    // What it holds of the file goes now: the model is freed with the last timeline or file that holds it.
    back->records_.reset();
    back->messages_.clear();
    const std::lock_guard<std::mutex> lock(lock_);
    if (!spare_) spare_ = std::move(back);
  }

 private:
  std::mutex lock_;
  std::unique_ptr<TTimeline> spare_;
};

// The parts of a build's working memory that are not a timeline's.
struct TBuildWorkspace::TWork {
  TLifeEvents LifeEvents;
  TRelativeWalk Walk;
  TAncestrySearch AncestrySearch;
  TAssumedMarriages OwnMarriages;  // a build's own, when it does not use the open file's
};

TBuildWorkspace::TBuildWorkspace() : work_(std::make_unique<TWork>()), pool_(std::make_shared<TTimelinePool>()) {}
TBuildWorkspace::~TBuildWorkspace() = default;

// Fills one timeline.
class TTimelineBuilder {
 public:
  TTimelineBuilder(const TOpenFile& file, const TBuildRequest& request, TTimeline& timeline,
                   TAncestrySearch& ancestrySearch)
      : file_(file), request_(request), t_(timeline), ancestrySearch_(ancestrySearch) {}

  void Run(TLifeEvents& lifeEvents, TRelativeWalk& walk, TAssumedMarriages& marriages, TProgress* progress) {
    const TRecordList& records = file_.Records();
    t_.records_ = file_.SharedRecords();
    t_.fileName_ = file_.FileName();
    t_.settings_ = request_.Settings;
    t_.today_ = request_.Today.empty() ? LocalToday() : request_.Today;
    t_.subjectId_ = request_.SubjectId;
    t_.subject_ = request_.SubjectRecord != kNoRecord ? request_.SubjectRecord
                  : request_.SubjectId.empty()      ? kNoRecord
                                                    : records.FindIndividual(request_.SubjectId);
    t_.subjectTitle_.clear();
    // A subject listed without a dated birth or christening: the rows are not held back until a birth.
    const bool birthUnknown = t_.settings_.ListEveryone && t_.subject_ != kNoRecord &&
                              !HasBirthDate(records.Entries(records.Individual(t_.subject_)));
    if (t_.subject_ != kNoRecord) {
      const std::string_view name = records.Individual(t_.subject_).Name;
      t_.subjectTitle_.assign(t_.settings_.TidyNames ? TidyName(name) : std::string(name));
      t_.subjectTitle_.append(" (Id: ").append(t_.subjectId_).append(")");
      if (birthUnknown) t_.subjectTitle_.append(kBirthNotKnown);
    }
    t_.subjectBirthKey_ = FirstBirthKey(records, t_.subject_);
    t_.messages_.clear();
    t_.stats_ = TBuildStats{};

    // Room for the most a build can add (every entry of the file, an assumed death or marriage for every
    // record, the events of general history) is set aside at once: memory not written is not taken from the
    // system, and a list of millions of entries is then never moved as it grows.
    TEventList& events = t_.events_;
    events.clear();
    events.Reserve(records.EntryCount() + records.Count() + 4096);
    auto start = std::chrono::steady_clock::now();
    lifeEvents.Begin(records, t_.settings_, events, marriages);
    walk.Run(records, t_.settings_, t_.subject_, lifeEvents, t_.reach_, TProgressSpan{progress, 0, 0.6});
    t_.stats_.RecordsReached = t_.reach_.RecordsReached();
    t_.stats_.WalkSeconds = SecondsSince(start);
    start = std::chrono::steady_clock::now();
    TProgressSpan{progress, 0.6, 0.65}.Step(0);
    lifeEvents.AddAssumedDeaths();
    t_.stats_.DeathsSeconds = SecondsSince(start);
    start = std::chrono::steady_clock::now();
    if (request_.Historic) {
      request_.Historic->AddTo(events, records.DateForms());
      if (!request_.Historic->Problem().empty()) t_.messages_.push_back(request_.Historic->Problem());
    }
    TProgressSpan{progress, 0.65, 0.7}.Step(0);
    events.Order();
    t_.stats_.EntriesCollected = events.size();
    t_.stats_.DeathsSeconds += SecondsSince(start);  // the ordering of every entry into the list

    start = std::chrono::steady_clock::now();
    TTimelineTable table(TTableSource{t_.settings_, t_.subjectBirthKey_, t_.subjectTitle_, t_.today_, birthUnknown},
                         t_.rows_, t_.rowTexts_);
    table.Produce(events, t_.Texts(), TProgressSpan{progress, 0.7, 1});
    TProgressSpan{progress, 0.7, 1}.Step(1);
    MarkAncestryCycle(records);
    t_.stats_.RowsProduced = t_.rows_.size();
    t_.stats_.TableSeconds = SecondsSince(start);
  }

 private:
  // A cycle in the ancestry the walk met is told, and the rows of the people on it other than the subject are
  // marked rather than left out: which link of the cycle is wrong the file does not say, and leaving rows out
  // would hide the very entries (a "father" born after his child) that show the user where to look. A file
  // without a cycle gets the rows it always got.
  void MarkAncestryCycle(const TRecordList& records) {
    const std::vector<TRecordIndex> cycle = ancestrySearch_.CycleAmong(records, t_.reach_);
    if (cycle.empty()) return;
    t_.messages_.push_back(AncestryCycleMessage(records, cycle));
    for (TGridRow& row : t_.rows_) {
      if (row.Entry == nullptr) continue;
      const TRecordRef record = row.Entry->second.Record;
      if (!record.IsIndividual() || record.Index == t_.subject_ ||
          std::find(cycle.begin(), cycle.end(), record.Index) == cycle.end()) {
        continue;
      }
      row.Description = t_.rowTexts_.Keep(std::string(row.Description) + std::string(kAncestryCycleMark));
    }
  }

  const TOpenFile& file_;
  const TBuildRequest& request_;
  TTimeline& t_;
  TAncestrySearch& ancestrySearch_;
};

std::shared_ptr<const TTimeline> Build(const TOpenFile& file, const TBuildRequest& request, TBuildWorkspace& workspace,
                                       TProgress* progress) {
  std::unique_ptr<TTimeline> timeline = workspace.pool_->Take();
  TBuildWorkspace::TWork& work = *workspace.work_;
  TTimelineBuilder builder(file, request, *timeline, work.AncestrySearch);
  try {
    if (request.AssumedMarriages == TBuildRequest::TMarriages::OfOpenFile) {
      TOpenFile::TMarriagesHeld held = file.HoldAssumedMarriages();
      builder.Run(work.LifeEvents, work.Walk, held.Marriages(), progress);
    } else {
      work.OwnMarriages.Clear();
      builder.Run(work.LifeEvents, work.Walk, work.OwnMarriages, progress);
    }
  } catch (...) {
    workspace.pool_->GiveBack(std::move(timeline));  // its memory serves the next build
    throw;
  }
  return workspace.pool_->HandOut(std::move(timeline));
}

}  // namespace yorvane
