// What the relative walk learns of the records it reaches: each one's relationship shape and code, its level,
// and for a family the order in which its couple is named; with the phrases that name who an entry is about.
// A built timeline keeps it; only the walk writes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "family/family_model.h"
#include "timeline/relationship.h"

namespace yorvane {

class TRelativeReach {
 public:
  using TShape = TShapeTree::TShape;

  // The number of records (individuals and families) given a relationship code.
  std::size_t RecordsReached() const { return reached_.size(); }
  // The records reached, in the order reached.
  const std::vector<TRecordRef>& Reached() const { return reached_; }
  bool IsReached(TRecordRef record) const { return Of(record).Shape >= 0; }

  // The shape of the record's code ("sdc"), -1 when it was not reached.
  TShape ShapeOf(TRecordRef record) const { return Of(record).Shape; }
  std::string_view ShapeText(TRecordRef record) const { return shapes_.Text(ShapeOf(record)); }
  // The number at the end of the record's code (sd2 gives 2); 0 when the code ends in a letter.
  uint32_t NumberOf(TRecordRef record) const { return Of(record).Number; }
  // The record's level: generations above the subject (negative below), a family at the level of the
  // individual it was reached from.
  int LevelOf(TRecordRef record) const { return Of(record).Level; }
  // The whole relationship code ("sd1c2"); empty when the record was not reached.
  std::string CodeOf(TRecordRef record) const;
  const TShapeTree& Shapes() const { return shapes_; }
  // Asks the processor for what the walk learnt of the record, ahead of a look at it.
  void Prefetch(TRecordRef record) const { __builtin_prefetch(&Of(record)); }

  // The relationship of a reached individual to the subject: the word of the relationship table ("father",
  // "He"), or, when the walk was asked to name every relationship, its exact name ("first cousin once
  // removed", "wife's first cousin"). Empty for a record not reached, and where the table has no word.
  std::string Relationship(TRecordRef person) const;

  // Appends who an entry of the record is about: an individual's phrase ("His father William Smith", "He"),
  // or a family's couple text ("His mother Mary Brown & William Smith"; the " & " becomes the verb of the row).
  void AppendWho(std::string& text, TRecordRef record) const;
  // Whether the phrases show names tidied (no "[blank]", underscores or slashes), a neutral "Their" for a
  // subject of unknown sex, and a couple without a partner as the relative alone.
  bool TidiesNames() const { return tidyNames_; }

 private:
  friend class TRelativeWalk;

  struct TReach {
    TShape Shape = -1;         // -1 until reached
    uint32_t Number = 0;       // the number after the last step letter, or 0
    uint32_t CodeLength = 0;   // the length of the whole code, digits included
    TRecordIndex Parent = kNoRecord;  // the record reached from: a family for an individual, and the other way
    int32_t Level = 0;
  };
  // How a family's couple is named, as it stood when the family was reached: a partner the walk had not
  // visited yet is judged by the code it would get through the family.
  struct TCouple {
    bool HusbandFirst = false;  // the husband is the relative of the two
    bool FirstIsSubject = false;
    TShape FirstShape = -1;     // the shape whose word names the first partner
    bool FirstByOwnCode = false;  // the first partner was reached, and FirstShape is its own
  };

  const TReach& Of(TRecordRef record) const {
    return record.IsIndividual() ? people_[record.Index] : families_[record.Index];
  }
  TReach& Of(TRecordRef record) { return record.IsIndividual() ? people_[record.Index] : families_[record.Index]; }
  // Forgets what an earlier walk learnt, at a cost in the records it reached, and makes room for the model's.
  void Begin(const TRecordList& records, bool nameRelationships);
  void MarkReached(TRecordRef record, TShape shape, TRecordIndex parent, uint32_t number, int level);
  // The exact name of the relationship of the individual at the end of the shape, reached from the record
  // (the individual itself, or the family whose partner it is), whose sex is given.
  std::string NameOnPath(TShape shape, TRecordRef from, TSex sex) const;
  // Appends "His father William Smith", or the bare name when the word is empty.
  void AppendRelativePhrase(std::string& text, std::string_view word, std::string_view name) const;
  // Appends the name, tidied when the phrases tidy names.
  void AppendName(std::string& text, std::string_view name) const;

  const TRecordList* records_ = nullptr;
  std::vector<TReach> people_;
  std::vector<TReach> families_;
  std::vector<TCouple> couples_;     // by family
  std::vector<TRecordRef> reached_;  // in the order reached
  TShapeTree shapes_;
  std::string possessive_;  // "His", "Her" or empty ("Their" with tidy names), after the subject's sex
  bool tidyNames_ = false;
  bool nameRelationships_ = false;  // exact names instead of the table's words
};

}  // namespace yorvane
