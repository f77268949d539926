// Building a timeline: an open file and a request in, a timeline value out. A build writes nothing but its own
// result and the working memory it is given (and, when asked to, the open file's assumed marriages, under
// their lock), so builds over one file may run side by side, one workspace each.
#pragma once

#include <memory>
#include <string>

#include "family/progress.h"
#include "timeline/historic_events.h"
#include "timeline/open_file.h"
#include "timeline/timeline.h"
#include "timeline/timeline_settings.h"

namespace yorvane {

// What to build.
struct TBuildRequest {
  TTimelineSettings Settings;
  // The id of the subject, as given; one that names no individual gives a timeline of no rows.
  std::string SubjectId;
  // The subject's place in the model, when the subject was chosen by its record (a line of the subject list):
  // then it is the subject, also where another individual comes first under SubjectId. kNoRecord: the
  // individual SubjectId finds.
  TRecordIndex SubjectRecord = kNoRecord;
  // The date taken as today ("yyyymmdd"); empty means the local date when the build runs.
  std::string Today;
  // The events of general history to add; none when null.
  std::shared_ptr<const THistoricEvents> Historic;
  // Whose assumed marriages the build reads and adds to: the open file's, kept from build to build until
  // another file is opened (the window's way), or its own, as if built right after the load (a batch's way,
  // so that each timeline is the one a run for that person alone would give).
  enum class TMarriages { OfOpenFile, OfThisBuild };
  TMarriages AssumedMarriages = TMarriages::OfOpenFile;
};

// The local date, "yyyymmdd".
std::string LocalToday();

class TTimelinePool;

// The working memory of builds, one build at a time: the walk's queue, the life events' lists, and the
// memory of the last timeline, which the next build takes over once nobody holds that timeline any more.
class TBuildWorkspace {
 public:
  TBuildWorkspace();
  ~TBuildWorkspace();
  TBuildWorkspace(const TBuildWorkspace&) = delete;
  TBuildWorkspace& operator=(const TBuildWorkspace&) = delete;

 private:
  friend std::shared_ptr<const TTimeline> Build(const TOpenFile&, const TBuildRequest&, TBuildWorkspace&,
                                                TProgress*);
  struct TWork;
  std::unique_ptr<TWork> work_;
  std::shared_ptr<TTimelinePool> pool_;
};

// Builds the timeline of the request's subject over the open file. With a progress, tells how far it has
// come and throws ECancelled when cancelled. A historic events file with a bad line adds the events before
// it, and the timeline's Messages tell the line.
std::shared_ptr<const TTimeline> Build(const TOpenFile& file, const TBuildRequest& request, TBuildWorkspace& workspace,
                                       TProgress* progress = nullptr);

}  // namespace yorvane
