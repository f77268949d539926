// What the walk learnt of the records it reached.
#include "timeline/relative_reach.h"

#include <algorithm>

#include "family/name_tidy.h"
#include "platform/huge_page_memory.h"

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

void TRelativeReach::Begin(const TRecordList& records, bool nameRelationships) {
  // Every place an earlier walk wrote is one it reached: only those are reset, and the lists keep their room.
  for (const TRecordRef record : reached_) Of(record) = TReach{};
  reached_.clear();
  records_ = &records;
  // As long as the model, on huge pages: the lists of a large file take tens of megabytes, which a first build
  // would otherwise take from the system 4 KB at a time.
  ReserveOnHugePages(people_, records.IndividualCount());
  ReserveOnHugePages(families_, records.FamilyCount());
  ReserveOnHugePages(couples_, records.FamilyCount());
  ReserveOnHugePages(reached_, records.Count());
  people_.resize(records.IndividualCount());
  families_.resize(records.FamilyCount());
  couples_.resize(records.FamilyCount());
  possessive_.clear();
  nameRelationships_ = nameRelationships;
}

void TRelativeReach::MarkReached(TRecordRef record, TShape shape, TRecordIndex parent, uint32_t number, int level) {
  uint32_t codeLength = 1;
  if (parent != kNoRecord) {
    const TReach& from = record.IsIndividual() ? families_[parent] : people_[parent];
    codeLength = from.CodeLength + 1 + (number > 0 ? DigitCount(number) : 0);
  }
  Of(record) = TReach{shape, number, codeLength, parent, level};
  reached_.push_back(record);
}

std::string TRelativeReach::CodeOf(TRecordRef record) const {
  std::string reversed;
  for (;;) {
    const TReach& reach = Of(record);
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

std::string TRelativeReach::NameOnPath(TShape shape, TRecordRef from, TSex sex) const {
  // The sexes of the individuals on the way, from the relative (or the family) back to the subject.
  std::vector<TSex> sexes;
  if (from.IsIndividual()) sexes.push_back(sex);
  for (TRecordRef at = from;;) {
    const TReach& reach = Of(at);
    if (at.IsIndividual() && at != from) sexes.push_back(records_->Individual(at.Index).Sex);
    if (reach.Parent == kNoRecord) break;
    at = TRecordRef{at.IsIndividual() ? TRecordKind::Family : TRecordKind::Individual, reach.Parent};
  }
  if (!from.IsIndividual()) sexes.insert(sexes.begin(), sex);
  std::reverse(sexes.begin(), sexes.end());
  return RelationshipName(shapes_.Text(shape), sexes);
}

std::string TRelativeReach::Relationship(TRecordRef person) const {
  const TShape shape = ShapeOf(person);
  if (shape < 0) return {};
  const TSex sex = records_->Individual(person.Index).Sex;
  if (!nameRelationships_) return std::string(shapes_.Word(shape, sex));
  return NameOnPath(shape, person, sex);
}

void TRelativeReach::AppendRelativePhrase(std::string& text, std::string_view word, std::string_view name) const {
  if (!word.empty()) text.append(possessive_).append(" ").append(word).append(" ");
  AppendName(text, name);
}

void TRelativeReach::AppendName(std::string& text, std::string_view name) const {
  if (!tidyNames_) {
    text.append(name);
    return;
  }
  const std::string tidy = TidyName(name);
  text.append(tidy.empty() ? kNoName : std::string_view(tidy));
}

void TRelativeReach::AppendWho(std::string& text, TRecordRef record) const {
  if (record.IsIndividual()) {
    const TIndividual& person = records_->Individual(record.Index);
    const TShape shape = people_[record.Index].Shape;
    std::string name;
    const std::string_view word =
        nameRelationships_ ? (name = NameOnPath(shape, record, person.Sex)) : shapes_.Word(shape, person.Sex);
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
  std::string relationship;
  std::string_view word = shapes_.Word(couple.FirstShape, sex);
  if (nameRelationships_) {
    // A partner judged by the code it would get through the family is named on the way through the family.
    const TRecordRef from = couple.FirstByOwnCode ? TRecordRef{TRecordKind::Individual, first} : record;
    word = relationship = NameOnPath(couple.FirstShape, from, sex);
  }
  if (couple.FirstIsSubject) {
    text.append(word);
  } else {
    AppendRelativePhrase(text, word, name(first));
  }
  if (tidyNames_ && second == kNoRecord) {
    text.append(" &");  // the relative alone: "His father William Smith married"
    return;
  }
  text.append(" & ");
  AppendName(text, name(second));
}

}  // namespace yorvane
