// The walk from the subject to the relatives, breadth first over the family links, and what it learns of each
// record it reaches: the relationship code, and for a family the order in which its couple is named.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "family/family_model.h"
#include "family/progress.h"
#include "timeline/event_list.h"
#include "timeline/life_events.h"
#include "timeline/relationship.h"
#include "timeline/timeline_settings.h"

namespace yorvane {

// Walks from the subject to the relatives within the limits of the settings and hands every individual and
// family it accepts to the life events. The model is only read: what the walk learns stays with the walk,
// until the next run.
class TRelativeWalk {
 public:
  using TShape = TShapeTree::TShape;

  TRelativeWalk(const TTimelineSettings& settings, TLifeEvents& lifeEvents);

  // Runs the walk over the model from the subject; kNoRecord visits nothing. The subject's title ("John Smith
  // (Id: I1)", with the id as given) is set when the subject is visited.
  // With a progress, the walk tells the share of the records it has reached and throws ECancelled when cancelled.
  void Run(const TRecordList& records, TRecordIndex subject, std::string_view subjectId, std::string& subjectTitle,
           const TProgressSpan& progress = {});

  // The number of records (individuals and families) given a relationship code by the last run.
  std::size_t RecordsReached() const { return reached_.size(); }

  // What the last run learnt of a record it reached.
  TShape ShapeOf(TRecordRef record) const { return Reach(record).Shape; }
  std::string_view ShapeText(TRecordRef record) const { return shapes_.Text(ShapeOf(record)); }
  // The number at the end of the record's code (sd2 gives 2); 0 when the code ends in a letter.
  uint32_t NumberOf(TRecordRef record) const { return Reach(record).Number; }
  // The whole relationship code ("sd1c2").
  std::string CodeOf(TRecordRef record) const;
  const TShapeTree& Shapes() const { return shapes_; }

  // Appends who an entry of the record is about: an individual's phrase ("His father William Smith", "He"),
  // or a family's couple text ("His mother Mary Brown & William Smith"; the " & " becomes the verb of the row).
  void AppendWho(std::string& text, TRecordRef record) const;

 private:
  struct TReach {
    TShape Shape = -1;         // -1 until reached
    uint32_t Number = 0;       // the number after the last step letter, or 0
    uint32_t CodeLength = 0;   // the length of the whole code, digits included
    TRecordIndex Parent = kNoRecord;  // the record reached from: a family for an individual, and the other way
  };
  // How a family's couple is named, as it stood when the family was reached: a partner the walk had not
  // visited yet is judged by the code it would get through the family.
  struct TCouple {
    bool HusbandFirst = false;  // the husband is the relative of the two
    bool FirstIsSubject = false;
    TShape FirstShape = -1;     // the shape whose word names the first partner
  };
  // One individual waiting in the queue, with the step that queued it.
  struct TQueueElem {
    int Level;               // generations above the subject (negative: below)
    TRecordIndex Person;
    TRecordIndex From;       // the family that queued it; kNoRecord for the subject
    char Step;               // h, w or c
    uint32_t Number;         // the child's place in the family, or 0
    TDateKey LinkDate;
  };

  const TReach& Reach(TRecordRef record) const {
    return record.IsIndividual() ? people_[record.Index] : families_[record.Index];
  }
  TReach& Reach(TRecordRef record) { return record.IsIndividual() ? people_[record.Index] : families_[record.Index]; }
  bool Reached(TRecordRef record) const { return Reach(record).Shape >= 0; }
  void MarkReached(TRecordRef record, TShape shape, TRecordIndex parent, uint32_t number);

  void VisitIndividual(const TQueueElem& e);
  void VisitFamily(int level, TRecordIndex family, TRecordIndex from, char step, uint32_t number, TDateKey linkDate);
  void Enqueue(int level, TRecordIndex person, TRecordIndex family, char step, uint32_t number, const TDateKey& linkDate);
  // Appends "His father William Smith", or the bare name when the word is empty.
  void AppendRelativePhrase(std::string& text, std::string_view word, std::string_view name) const;

  const TTimelineSettings& settings_;
  TLifeEvents& lifeEvents_;
  const TRecordList* records_ = nullptr;
  std::vector<TReach> people_;
  std::vector<TReach> families_;
  std::vector<TCouple> couples_;   // by family
  std::vector<TRecordRef> reached_;  // in the order reached
  std::vector<TQueueElem> queue_;  // the individuals waiting; kept for its memory
  TShapeTree shapes_;
  std::string possessive_;  // "His", "Her" or empty, after the subject's sex
};

}  // namespace yorvane
