// The relative walk.
#include "timeline/relative_walk.h"

#include <algorithm>

namespace yorvane {
namespace {

uint32_t DigitCount(uint32_t n) {
  uint32_t digits = 1;
  while (n >= 10) {
    n /= 10;
    ++digits;
  }
  return digits;
}

constexpr std::string_view kBlankName = "[blank]";

}  // namespace

TRelativeWalk::TRelativeWalk(const TTimelineSettings& settings, TLifeEvents& lifeEvents)
    : settings_(settings), lifeEvents_(lifeEvents) {}

void TRelativeWalk::MarkReached(TRecordRef record, TShape shape, TRecordIndex parent, uint32_t number) {
  uint32_t codeLength = 1;
  if (parent != kNoRecord) {
    const TReach& from = record.IsIndividual() ? families_[parent] : people_[parent];
    codeLength = from.CodeLength + 1 + (number > 0 ? DigitCount(number) : 0);
  }
  Reach(record) = TReach{shape, number, codeLength, parent};
  reached_.push_back(record);
}

void TRelativeWalk::Run(const TRecordList& records, TRecordIndex subject, std::string_view subjectId,
                        std::string& subjectTitle, const TProgressSpan& progress) {
  // What the last run learnt is forgotten at a cost in the records it reached.
  for (const TRecordRef record : reached_) Reach(record) = TReach{};
  reached_.clear();
  records_ = &records;
  people_.resize(records.IndividualCount());
  families_.resize(records.FamilyCount());
  couples_.resize(records.FamilyCount());
  possessive_.clear();
  queue_.clear();
  if (subject != kNoRecord) {
    subjectTitle.assign(records.Individual(subject).Name).append(" (Id: ").append(subjectId).append(")");
    queue_.push_back({0, subject, kNoRecord, 's', 0, TDateKey::FromText("0000")});
  }
  // The queue is a vector read from the front; the part already read is dropped now and then, so that the
  // memory stays within a few times the longest queue and is kept for the next walk.
  std::size_t front = 0;
  std::size_t checked = 0;  // the thousands of records reached when the progress was last told
  while (front < queue_.size()) {
    const TQueueElem e = queue_[front++];  // the visit adds to the queue, which may move
    VisitIndividual(e);
    if (progress.Progress && reached_.size() / TProgress::kStride != checked) {
      checked = reached_.size() / TProgress::kStride;
      progress.Step(double(reached_.size()) / double(records.Count() + 1));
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
  const TShape shape = subject ? TShapeTree::kSubject : shapes_.Step(families_[e.From].Shape, e.Step);
  MarkReached(record, shape, e.From, e.Number);
  // The walk's generation window is one wider on each side than the window of the entries: the grandparents'
  // siblings are reached through the grandparents' parents even when the grandparents' own entries are not
  // added.
  if (e.Level > settings_.MaxLevel + 1 || e.Level < -(settings_.MinLevel + 1)) return;
  if (BeyondStepLimit(shapes_.Length(shape), settings_.MaxDistance)) return;
  const TIndividual& person = records_->Individual(e.Person);
  if (subject) possessive_ = person.Sex == TSex::Male ? "His" : person.Sex == TSex::Female ? "Her" : "";
  lifeEvents_.AddRecordEntries(e.Level, record, subject, e.LinkDate);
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
  const TShape shape = shapes_.Step(people_[from].Shape, step);
  MarkReached(record, shape, from, number);
  const TFamily& fam = records_->Family(family);
  const auto children = records_->Children(fam);
  lifeEvents_.AssumeMarriage(family, fam.Husband, fam.Wife, children);

  // The couple is named as it stands now: a partner not visited yet is judged by the code it would get
  // through this family.
  struct TPartner {
    TShape Shape;
    uint32_t CodeLength;
    bool IsSubject;
  };
  const auto partner = [&](TRecordIndex person, char partnerStep) {
    if (person != kNoRecord && Reached({TRecordKind::Individual, person})) {
      const TReach& reach = people_[person];
      return TPartner{reach.Shape, reach.CodeLength, reach.Shape == TShapeTree::kSubject};
    }
    return TPartner{shapes_.Step(shape, partnerStep), families_[family].CodeLength + 1, false};
  };
  const TPartner husband = partner(fam.Husband, 'h');
  const TPartner wife = partner(fam.Wife, 'w');
  TCouple& couple = couples_[family];
  if (husband.IsSubject || wife.IsSubject) {
    couple = {husband.IsSubject, true, husband.IsSubject ? husband.Shape : wife.Shape};
  } else {
    // The relative of the two first: the partner with the shorter code.
    const bool husbandFirst = husband.CodeLength < wife.CodeLength;
    couple = {husbandFirst, false, husbandFirst ? husband.Shape : wife.Shape};
  }

  const TDateKey familyLinkDate = lifeEvents_.AddRecordEntries(level, record, false, linkDate);
  Enqueue(level + 1, fam.Husband, family, 'h', 0, familyLinkDate);
  Enqueue(level + 1, fam.Wife, family, 'w', 0, familyLinkDate);
  for (std::size_t c = 0; c < children.size(); ++c) {
    if (children[c] == from) continue;  // reached
    Enqueue(level - 1, children[c], family, 'c', static_cast<uint32_t>(c + 1), familyLinkDate);
  }
}

std::string TRelativeWalk::CodeOf(TRecordRef record) const {
  std::string reversed;
  for (;;) {
    const TReach& reach = Reach(record);
    if (reach.Shape < 0) return {};
    if (reach.Parent == kNoRecord) {
      reversed += 's';
      break;
    }
    if (reach.Number > 0) {
      const std::string digits = std::to_string(reach.Number);
      reversed.append(digits.rbegin(), digits.rend());
    }
    reversed += shapes_.LastStep(reach.Shape);
    record = TRecordRef{record.IsIndividual() ? TRecordKind::Family : TRecordKind::Individual, reach.Parent};
  }
  return {reversed.rbegin(), reversed.rend()};
}

void TRelativeWalk::AppendRelativePhrase(std::string& text, std::string_view word, std::string_view name) const {
  if (!word.empty()) text.append(possessive_).append(" ").append(word).append(" ");
  text.append(name);
}

void TRelativeWalk::AppendWho(std::string& text, TRecordRef record) const {
  if (record.IsIndividual()) {
    const TIndividual& person = records_->Individual(record.Index);
    const TShape shape = people_[record.Index].Shape;
    const std::string_view word = shapes_.Word(shape, person.Sex);
    if (shape == TShapeTree::kSubject) {
      text.append(word);
    } else {
      AppendRelativePhrase(text, word, person.Name);
    }
    return;
  }
  const TFamily& fam = records_->Family(record.Index);
  const TCouple& couple = couples_[record.Index];
  const TRecordIndex first = couple.HusbandFirst ? fam.Husband : fam.Wife;
  const TRecordIndex second = couple.HusbandFirst ? fam.Wife : fam.Husband;
  const auto name = [&](TRecordIndex person) {
    return person == kNoRecord ? kBlankName : records_->Individual(person).Name;
  };
  const TSex sex = first == kNoRecord ? TSex::Unknown : records_->Individual(first).Sex;
  const std::string_view word = shapes_.Word(couple.FirstShape, sex);
  if (couple.FirstIsSubject) {
    text.append(word);
  } else {
    AppendRelativePhrase(text, word, name(first));
  }
  text.append(" & ").append(name(second));
}

}  // namespace yorvane
