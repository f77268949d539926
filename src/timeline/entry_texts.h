// The texts of the entries of a collected timeline, made when a row is produced: the date as shown, the
// detail, who the entry is about and the sentence of the row. They are read from the family model, from what
// the walk learnt of each record and from the list itself.
#pragma once

#include <string>
#include <string_view>

#include "family/family_model.h"
#include "timeline/event_list.h"
#include "timeline/relative_reach.h"
#include "timeline/sentence_words.h"

namespace yorvane {

class TEntryTexts {
 public:
  TEntryTexts(const TRecordList& records, const TRelativeReach& reach, const TEventList& events)
      : records_(records), reach_(reach), events_(events) {}

  // The date text of the Date column: the date as written in the file, "BEF 1960" for an assumed death,
  // empty for an assumed marriage.
  void AppendDate(std::string& text, const TEventEntry& e) const;
  std::string Date(const TEventEntry& e) const;
  // The place, occupation, address or event text; empty for the assumptions.
  std::string_view Detail(const TEventEntry& e) const;
  // Who the entry is about: "His father William Smith", "He & Jane Doe"; empty for an event of general history.
  std::string Who(const TEventEntry& e) const;
  // The sentence of the row: "He was born in Leeds", "His mother Mary Brown married William Smith in York".
  void AppendDescription(std::string& text, const TEventEntry& e) const;
  std::string Description(const TEventEntry& e) const;
  // The relationship code of the entry's record ("sd1c2"); empty for an event of general history.
  std::string RelCode(const TEventEntry& e) const;
  // The shape of that code ("sdc"); empty for an event of general history.
  std::string_view Shape(const TEventEntry& e) const;
  // The relationship of the entry's record ("father", "sister-in-law", "He"; its exact name when the walk was
  // asked for it); empty for a family and for an event of general history.
  std::string Relationship(const TEventEntry& e) const;
  // The id of the entry's record as the file spells it; empty for an event of general history.
  std::string_view RecordId(const TEventEntry& e) const;

  const TRelativeReach& Reach() const { return reach_; }
  // Asks the processor, ahead of the texts of an entry, for the memory they are made from first: what the walk
  // learnt of its record, the record, and the entry read from the file.
  void Prefetch(const TEventEntry& e) const;

 private:
  // Appends a couple's sentence: who, with every "&" as the kind's words.
  void AppendCouple(std::string& text, const TEventEntry& e, const TSentenceWords& info) const;
  // The sentence with tidy names and places, and an occupation as English.
  void AppendTidyDescription(std::string& text, const TEventEntry& e, const TSentenceWords& info,
                             std::string_view detail) const;

  const TRecordList& records_;
  const TRelativeReach& reach_;
  const TEventList& events_;
};

// Whether an entry belongs to a record (not to general history).
inline bool HasRecord(const TEventEntry& e) { return e.Record.Index != kNoRecord; }

}  // namespace yorvane
