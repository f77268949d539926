// The walk from the subject to the relatives, breadth first over the family links, with the relationship
// codes it writes, and the relationship vocabulary: the words of the codes, the phrase that names a relative
// and the text that names a couple.
//
// A relationship code spells the path from the subject: "s" the subject, then "u" the family in which an
// individual is a child, "dN" the individual's N-th own family, "h" and "w" a family's husband and wife, "cN"
// its N-th child. So "suh" is the father, "sd1c2" the second child of the subject's first family.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "family/family_model.h"
#include "platform/large_pages.h"
#include "timeline/life_events.h"
#include "timeline/timeline_core.h"

namespace yorvane {

// The code with every run of digits removed ("sd1c2" gives "sdc").
std::string StripDigits(std::string_view code);

// The row of the relationship table whose pattern matches a stripped code first, or -1.
int RelationshipRow(std::string_view strippedCode);

// The word for a relative with this code: "father", "sister-in-law", "He"... By the record's sex (M or F) or,
// with no record or another sex, the neutral word, which may be empty. Empty for an empty code or a code
// that names no relationship in the table.
std::string RelationshipWord(const TPFData* rec, std::string_view code);

// Walks from the subject to the relatives within the limits of the settings, writes the relationship codes
// into the records it reaches and hands every individual and family it accepts to the life events.
class TRelativeWalk {
 public:
  TRelativeWalk(const TRecordList& records, const TTimelineSettings& settings, TLifeEvents& lifeEvents,
                std::string& subjectTitle)
      : records_(records), settings_(settings), lifeEvents_(lifeEvents), subjectTitle_(subjectTitle) {}

  // Runs the walk from the subject. A subject id that names no record visits nothing. The entries it adds
  // wait to join the list until the life events flush them (FlushEntries or AddAssumedDeaths).
  void Run(const std::string& subjectId);

  // The text that names a couple for the family's entries: "He & Jane Doe", "His mother Mary Brown & William
  // Smith"; the relative of the two comes first. The " & " becomes the verb of the row.
  std::string CoupleText(const TPFData& fam) const;

  // The number of records (individuals and families) given a relationship code by the last run.
  std::size_t RecordsReached() const { return reached_.size(); }

  // Clears the relationship codes the walk has written, so the next walk starts from empty codes. Only the
  // walk writes codes, so this empties every code of the file at a cost in the records reached.
  void ClearCodes();

 private:
  // One individual waiting in the queue.
  // Its relationship code is made when it is visited, from the code of the family that queued it (which
  // stays as it is for the whole walk): no string is made for an individual queued twice.
  struct TQueueElem {
    int Level;               // generations above the subject (negative: below)
    TPFData* Rec;            // the record of RecId
    std::string_view RecId;  // as the link spells it (a text of the family model, or the subject id)
    const TPFData* From;     // the family that queued it; null for the subject, whose code is "s"
    std::string_view FromId; // the family's id as the link to it was spelled
    int FromShape;           // the shape of the family's code
    char Step;               // h, w or c: the step from the family
    int N;                   // the child's place in the family, or 0
    std::string_view LinkDate;  // the sort key of the marriage through which the individual was reached, as
                                // the life events keep it
  };

  // Queues an individual: its record (looked up by the caller) and its id as the link spells it. No record,
  // or a record reached already, would do nothing when taken from the queue. No record is not queued at all;
  // with readRecord, nor is a record reached already. Without, the record is not read now (a cache miss in a
  // large file): its visit finds it reached and goes no further, which comes to the same.
  // Its code, made at the visit, is the family's code, the step letter and, when n > 0, the number.
  void Enqueue(int level, TPFData* rec, std::string_view recId, const TPFData& family, std::string_view familyId,
               int familyShape, char step, int n, std::string_view linkDate, bool readRecord);

  void VisitIndividual(TQueueElem&& e);
  // Visits the family reached from an individual (its record, its id as spelled where it was found and the
  // shape of its code) by the step 'u' (n 0) or 'd' (n its place).
  void VisitFamily(int level, const std::string& famId, TPFData& from, std::string_view fromId, int fromShape,
                   char step, int n, std::string_view linkDate);
  void AddIndividualEvents(int level, const TPFData& rec, int shape, bool subject, std::string_view recId,
                           std::string_view linkDate);
  // Appends "His father William Smith", or the bare name when the word is empty.
  void AppendRelativePhrase(std::string& text, std::string_view word, std::string_view name) const;
  // Appends CoupleText with the partners' records already looked up (null for none), during a walk: the shape
  // of the family's code, and the individual the family was reached from with the shape of its code.
  void AppendCoupleText(std::string& text, const TPFData& fam, const TPFData* husband, const TPFData* wife,
                        int famShape, const TPFData* from, int fromShape) const;

  // The shapes of the codes the walk meets: a code without its digits ("sdc" for "sd1c2"), which alone decides
  // the relationship word. A shape knows the shapes one step on, so the walk finds the shape of a relative's
  // code from the shape it came from, without reading the code again. The shapes are kept from walk to walk.
  struct TShape {
    std::array<int, 5> Next;  // the shape one step on by u, d, h, w or c; kNoShape until met
    int Row;                  // the relationship row, RelationshipRow of the shape; kRowNotSought until sought
  };
  static constexpr int kNoShape = -1;
  static constexpr int kSubjectShape = 0;  // "s"
  static constexpr int kRowNotSought = -2;
  // The shape one step on by a step letter, made when first met.
  int StepShape(int shape, char step) const;
  // The shape of a code the walk made ("s" and its steps); kNoShape for any other text.
  int ShapeOfCode(std::string_view code) const;
  std::string_view WordOfShape(const TPFData* rec, int shape) const;
  // RelationshipWord for a code, through its shape.
  std::string_view WordOfCode(const TPFData* rec, std::string_view code) const;

  const TRecordList& records_;
  const TTimelineSettings& settings_;
  TLifeEvents& lifeEvents_;
  std::string& subjectTitle_;
  std::vector<TQueueElem> queue_;  // the individuals waiting; kept for its memory
  std::string possessive_;  // "His", "Her" or empty, after the subject's sex
  TLargeVector<TPFData*> reached_;  // the records given a code, in the order reached
  // The subject's shape first: every code the walk makes starts with "s".
  mutable std::vector<TShape> shapes_{{{kNoShape, kNoShape, kNoShape, kNoShape, kNoShape}, kRowNotSought}};
  mutable std::vector<std::string> shapeTexts_{"s"};  // the code of each shape
  mutable std::string partnerCode_;  // CoupleText's buffer
  std::string phrase_;               // the phrase of the individual being visited
  std::string who_;                  // the couple text of the family being visited
  std::vector<TPFData*> children_;   // the records of the children of the family being visited
};

}  // namespace yorvane
