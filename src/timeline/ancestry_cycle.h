// An ancestry cycle: a person who is their own ancestor, through the FAMC of each and the HUSB or WIFE of
// that family. A file can hold one only by mistake (a son entered as his father's father, a merge gone
// wrong), and the walk then gives wrong relationships without a word: a "father" born after the subject.
#pragma once

#include <string>
#include <vector>

#include "family/family_model.h"
#include "timeline/relative_reach.h"

namespace yorvane {

// A cycle among the individuals the walk reached, each a child of the next and the last a child of the first;
// empty when there is none. Of several cycles, the first met from the subject on.
std::vector<TRecordIndex> AncestryCycleAmong(const TRecordList& records, const TRelativeReach& reach);

// The message that tells the cycle: "An ancestry cycle: Ann Lee (I1), child of Bo Lee (I2), child of Ann Lee
// (I1). Rows of the people on it are marked (ancestry cycle)."
std::string AncestryCycleMessage(const TRecordList& records, const std::vector<TRecordIndex>& cycle);

// The mark added to the description of a row of an individual on the cycle.
inline constexpr std::string_view kAncestryCycleMark = " (ancestry cycle)";

}  // namespace yorvane
