// The walk from the subject to the relatives, breadth first over the family links: it gives every record it
// reaches its relationship code (into a TRelativeReach) and hands the records it accepts to the life events.
#pragma once

#include <vector>

#include "family/family_model.h"
#include "family/progress.h"
#include "timeline/generation_window.h"
#include "timeline/life_events.h"
#include "timeline/relative_reach.h"
#include "timeline/timeline_settings.h"

namespace yorvane {

// The walk's working memory; one walk runs at a time in it. The model is only read.
class TRelativeWalk {
 public:
  // Walks over the model from the subject within the limits of the settings, writing what it learns into
  // reach (forgetting what reach held) and the accepted records' entries through lifeEvents; kNoRecord
  // visits nothing. With a progress, it tells the share of the records reached and throws ECancelled when
  // cancelled.
  void Run(const TRecordList& records, const TTimelineSettings& settings, TRecordIndex subject,
           TLifeEvents& lifeEvents, TRelativeReach& reach, const TProgressSpan& progress = {});

 private:
  using TShape = TRelativeReach::TShape;
  // One individual waiting in the queue, with the step that queued it.
  struct TQueueElem {
    int Level;               // generations above the subject (negative: below)
    TRecordIndex Person;
    TRecordIndex From;       // the family that queued it; kNoRecord for the subject
    char Step;               // h, w or c
    uint32_t Number;         // the child's place in the family, or 0
    TDateKey LinkDate;
  };

  void VisitIndividual(const TQueueElem& e);
  void VisitFamily(int level, TRecordIndex family, TRecordIndex from, char step, uint32_t number, TDateKey linkDate);
  void Enqueue(int level, TRecordIndex person, TRecordIndex family, char step, uint32_t number, const TDateKey& linkDate);
  bool Reached(TRecordRef record) const { return reach_->IsReached(record); }

  // What the running walk works with.
  const TRecordList* records_ = nullptr;
  const TTimelineSettings* settings_ = nullptr;
  TGenerationWindow window_;
  TLifeEvents* lifeEvents_ = nullptr;
  TRelativeReach* reach_ = nullptr;
  std::vector<TQueueElem> queue_;  // the individuals waiting; kept for its memory
};

}  // namespace yorvane
