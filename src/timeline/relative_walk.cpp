// The relative walk.
#include "timeline/relative_walk.h"

#include "platform/huge_page_memory.h"

namespace yorvane {

void TRelativeWalk::Run(const TRecordList& records, const TTimelineSettings& settings, TRecordIndex subject,
                        TLifeEvents& lifeEvents, TRelativeReach& reach, const TProgressSpan& progress) {
  records_ = &records;
  settings_ = &settings;
  window_ = TGenerationWindow::Of(settings).OfWalk();
  lifeEvents_ = &lifeEvents;
  reach_ = &reach;
  reach.Begin(records, settings.NameRelationships);
  reach.tidyNames_ = settings.TidyNames;
  queue_.clear();
  // Room for an individual queued by each of its families (as child, husband or wife); a queue that holds
  // more grows beyond it.
  ReserveOnHugePages(queue_, records.IndividualCount() + 2 * records.FamilyCount());
  // The subject's line starts at the link date "0000", below every date the usual reading gives; every date
  // form reads years before Christ too, which only the empty key is below.
  const TDateKey start = records.DateForms() == TDateForms::Every ? TDateKey() : TDateKey::FromText("0000");
  if (subject != kNoRecord) queue_.push_back({0, subject, kNoRecord, 's', 0, start});
  // The queue is a vector read from the front; the part already read is dropped now and then, so that the
  // memory stays within a few times the longest queue and is kept for the next walk.
  std::size_t front = 0;
  std::size_t checked = 0;  // the thousands of records reached when the progress was last told
  while (front < queue_.size()) {
    const TQueueElem e = queue_[front++];  // the visit adds to the queue, which may move
    VisitIndividual(e);
    const std::size_t reached = reach.RecordsReached();
    if (progress.Progress && reached / TProgress::kStride != checked) {
      checked = reached / TProgress::kStride;
      progress.Step(double(reached) / double(records.Count() + 1));
    }
    if (front >= 4096 && front * 2 >= queue_.size()) {
      queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(front));
      front = 0;
    }
  }
  queue_.clear();
}

void TRelativeWalk::Enqueue(int level, TRecordIndex person, TRecordIndex family, char step, uint32_t number,
                            const TDateKey& linkDate) {
  if (person == kNoRecord || Reached({TRecordKind::Individual, person})) return;
  queue_.push_back({level, person, family, step, number, linkDate});
}

void TRelativeWalk::VisitIndividual(const TQueueElem& e) {
  const TRecordRef record{TRecordKind::Individual, e.Person};
  if (Reached(record)) return;  // reached through another path since it was queued
  // Marked as reached even when the limits below reject it: a rejected individual is not taken up again
  // through another path, and its families are not followed.
  const bool subject = e.From == kNoRecord;
  TRelativeReach& reach = *reach_;
  const TShape shape = subject ? TShapeTree::kSubject : reach.shapes_.Step(reach.families_[e.From].Shape, e.Step);
  reach.MarkReached(record, shape, e.From, e.Number, e.Level);
  if (!window_.Holds(e.Level)) return;
  if (BeyondStepLimit(reach.shapes_.Length(shape), settings_->MaxDistance)) return;
  const TIndividual& person = records_->Individual(e.Person);
  if (subject) {
    reach.possessive_ = person.Sex == TSex::Male     ? "His"
                        : person.Sex == TSex::Female ? "Her"
                        : settings_->TidyNames       ? "Their"
                                                     : "";
  }
  lifeEvents_->AddRecordEntries(e.Level, record, e.LinkDate);
  if (person.Famc != kNoRecord) VisitFamily(e.Level, person.Famc, e.Person, 'u', 0, e.LinkDate);
  uint32_t n = 1;
  for (const TRecordIndex family : records_->Families(person)) {
    if (family != kNoRecord) VisitFamily(e.Level, family, e.Person, 'd', n, e.LinkDate);
    ++n;  // counts every link, also one that names nothing or a family reached before
  }
}

void TRelativeWalk::VisitFamily(int level, TRecordIndex family, TRecordIndex from, char step, uint32_t number,
                                TDateKey linkDate) {
  const TRecordRef record{TRecordKind::Family, family};
  if (Reached(record)) return;
  TRelativeReach& reach = *reach_;
  const TShape shape = reach.shapes_.Step(reach.people_[from].Shape, step);
  reach.MarkReached(record, shape, from, number, level);
  const TFamily& fam = records_->Family(family);
  const auto children = records_->Children(fam);
  lifeEvents_->AssumeMarriage(family, fam.Husband, fam.Wife, children);

  // The couple is named as it stands now: a partner not visited yet is judged by the code it would get
  // through this family.
  struct TPartner {
    TShape Shape;
    uint32_t CodeLength;
    bool IsSubject;
    bool Reached;
  };
  const auto partner = [&](TRecordIndex person, char partnerStep) {
    if (person != kNoRecord && Reached({TRecordKind::Individual, person})) {
      const TRelativeReach::TReach& r = reach.people_[person];
      return TPartner{r.Shape, r.CodeLength, r.Shape == TShapeTree::kSubject, true};
    }
    return TPartner{reach.shapes_.Step(shape, partnerStep), reach.families_[family].CodeLength + 1, false, false};
  };
  const TPartner husband = partner(fam.Husband, 'h');
  const TPartner wife = partner(fam.Wife, 'w');
  TRelativeReach::TCouple& couple = reach.couples_[family];
  if (husband.IsSubject || wife.IsSubject) {
    couple = {husband.IsSubject, true, husband.IsSubject ? husband.Shape : wife.Shape, true};
  } else {
    // The relative of the two first: the partner with the shorter code.
    const bool husbandFirst = husband.CodeLength < wife.CodeLength;
    const TPartner& first = husbandFirst ? husband : wife;
    couple = {husbandFirst, false, first.Shape, first.Reached};
  }

  const TDateKey familyLinkDate = lifeEvents_->AddRecordEntries(level, record, linkDate);
  Enqueue(level + 1, fam.Husband, family, 'h', 0, familyLinkDate);
  Enqueue(level + 1, fam.Wife, family, 'w', 0, familyLinkDate);
  for (std::size_t c = 0; c < children.size(); ++c) {
    if (children[c] == from) continue;  // reached
    Enqueue(level - 1, children[c], family, 'c', static_cast<uint32_t>(c + 1), familyLinkDate);
  }
}

}  // namespace yorvane
