// Relationship codes, their words and their exact names.
//
// A relationship code spells the path from the subject to a record: "s" the subject, then "u" the family in
// which an individual is a child, "dN" the individual's N-th own family, "h" and "w" a family's husband and
// wife, "cN" its N-th child. So "suh" is the father, "sd1c2" the second child of the subject's first family.
// A code without its digits is its shape ("sdc" for "sd1c2"): the shape alone decides the relationship word,
// the step limit and the rows a code may show in, and only the number at the end of a code says more (a
// second own family makes a marriage a re-marriage).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "family/family_model.h"

namespace yorvane {

// The code with every run of digits removed ("sd1c2" gives "sdc").
std::string StripDigits(std::string_view code);

// The row of the relationship table whose pattern matches a shape first, or -1.
int RelationshipRow(std::string_view shape);

// The word of a row for a sex: "father", "mother", "parent"...; empty for row -1 (and for the neutral word
// of the rows that have none).
std::string_view WordOfRow(int row, TSex sex);

// The word for a relative with this code and sex: "father", "sister-in-law", "He"... Empty for an empty code
// or a code that names no relationship in the table.
std::string RelationshipWord(TSex sex, std::string_view code);

// The exact name of a relative's relationship to the subject, from the subject's side, worked out from the
// steps of its code: generations up to the common ancestors and down from them, and the marriages crossed.
// "s" gives the subject's word ("He"); blood relatives at any distance ("2nd great-grandfather", "half-sister",
// "great-aunt", "first cousin once removed"), spouses, in-laws and step-relatives have a name of their own, and
// anyone else a possessive chain from the nearest named relative ("wife's first cousin"). sexes holds the sex
// of each individual on the code's way, the subject first and the relative last: the word for the sex where it
// is known, the neutral one ("parent", "sibling's child") where not. Empty for a text that is not an
// individual's code, or when sexes does not hold one sex per individual.
std::string RelationshipName(std::string_view code, std::span<const TSex> sexes);

// The same for a relative of this sex, the individuals on the way known only by the code: a husband (h) is
// male, a wife (w) female, a child (c) of unknown sex.
std::string RelationshipName(TSex sex, std::string_view code);

// Whether a shape's length is beyond the step limit: with maxDistance > 0, an individual's shape passes when
// the individual is at most maxDistance steps from the subject, and a family's when the individual it was
// reached through is fewer than maxDistance steps away. 0 is no limit.
bool BeyondStepLimit(std::size_t shapeLength, int maxDistance);

// The shapes of the codes one build meets, grown step by step with the walk: each shape knows the shapes one
// step on, so the shape of a relative's code is found from the shape it came from, without reading a code.
// Each shape's facts are worked out once.
class TShapeTree {
 public:
  using TShape = int32_t;
  static constexpr TShape kSubject = 0;  // "s"

  TShapeTree();

  // The shape one step on by a step letter (u, d, h, w or c), made when first met.
  TShape Step(TShape shape, char step);
  // The shape of a code ("s" and its steps); -1 for a text that is not a code.
  TShape OfCode(std::string_view code);

  std::string_view Text(TShape shape) const { return shapes_[shape].Text; }
  std::size_t Length(TShape shape) const { return shapes_[shape].Text.size(); }
  char LastStep(TShape shape) const { return shapes_[shape].Text.back(); }
  std::string_view Word(TShape shape, TSex sex) const { return WordOfRow(shapes_[shape].Row, sex); }
  // The subject or a direct ancestor: s, suh, suw, suhuw...
  bool IsSubjectOrAncestor(TShape shape) const { return shapes_[shape].Ancestor; }
  // The subject or one of the subject's own families: s, sd1, sd2.
  bool IsSubjectOrOwnFamily(TShape shape) const { return shapes_[shape].OwnFamily; }

 private:
  struct TNode {
    std::array<TShape, 5> Next;  // one step on by u, d, h, w or c; -1 until met
    std::string Text;
    int Row;
    bool Ancestor;
    bool OwnFamily;
  };
  TShape Add(std::string text);
  std::vector<TNode> shapes_;
};

}  // namespace yorvane
