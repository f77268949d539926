// An ancestry cycle: a person who is their own ancestor, through the FAMC of each and the HUSB or WIFE of
// that family. A file can hold one only by mistake (a son entered as his father's father, a merge gone
// wrong), and the walk then gives wrong relationships without a word: a "father" born after the subject.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "family/family_model.h"
#include "timeline/relative_reach.h"

namespace yorvane {

// The search for an ancestry cycle, with its working memory kept from build to build: a state for every
// individual of the model (a byte each) rather than a map of the people met, which a walk over a million
// people filled with a million allocations every build.
class TAncestrySearch {
 public:
  // A cycle among the individuals the walk reached, each a child of the next and the last a child of the
  // first; empty when there is none. Of several cycles, the first met from the subject on.
  std::vector<TRecordIndex> CycleAmong(const TRecordList& records, const TRelativeReach& reach);

 private:
  enum class TState : uint8_t { NotMet, OnPath, Done };
  struct TStep {
    TRecordIndex Person;
    std::size_t Next;  // the next of its parents to follow
  };

  std::vector<TRecordIndex> Search(const TRecordList& records, const TRelativeReach& reach);

  std::vector<TState> state_;  // by individual; NotMet between searches
  std::vector<TStep> path_;
};

// The message that tells the cycle: "An ancestry cycle: Ann Lee (I1), child of Bo Lee (I2), child of Ann Lee
// (I1). Rows of the people on it are marked (ancestry cycle)."
std::string AncestryCycleMessage(const TRecordList& records, const std::vector<TRecordIndex>& cycle);

// The mark added to the description of a row of an individual on the cycle.
inline constexpr std::string_view kAncestryCycleMark = " (ancestry cycle)";

}  // namespace yorvane
