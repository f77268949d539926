// What the walk learnt of the records it reached.
#include "timeline/relative_reach.h"

#include "family/name_tidy.h"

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

void TRelativeReach::Begin(const TRecordList& records) {
  // Every place an earlier walk wrote is one it reached: only those are reset, and the lists keep their room.
  for (const TRecordRef record : reached_) Of(record) = TReach{};
  reached_.clear();
  records_ = &records;
  people_.resize(records.IndividualCount());
  families_.resize(records.FamilyCount());
  couples_.resize(records.FamilyCount());
  possessive_.clear();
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
  if (tidyNames_ && second == kNoRecord) {
    text.append(" &");  // the relative alone: "His father William Smith married"
    return;
  }
  text.append(" & ");
  AppendName(text, name(second));
}

}  // namespace yorvane
