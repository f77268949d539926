// Finding an ancestry cycle among the individuals a walk reached.
#include "timeline/ancestry_cycle.h"

#include <array>

namespace yorvane {
namespace {

// The parents of an individual (the HUSB and WIFE of its FAMC) that the walk reached.
std::array<TRecordIndex, 2> ReachedParents(const TRecordList& records, const TRelativeReach& reach, TRecordIndex person) {
  std::array<TRecordIndex, 2> parents{kNoRecord, kNoRecord};
  const TRecordIndex famc = records.Individual(person).Famc;
  if (famc == kNoRecord) return parents;
  const TFamily& family = records.Family(famc);
  std::size_t n = 0;
  for (const TRecordIndex parent : {family.Husband, family.Wife}) {
    if (parent != kNoRecord && reach.IsReached({TRecordKind::Individual, parent})) parents[n++] = parent;
  }
  return parents;
}

}  // namespace

std::vector<TRecordIndex> TAncestrySearch::CycleAmong(const TRecordList& records, const TRelativeReach& reach) {
  if (state_.size() < records.IndividualCount()) state_.resize(records.IndividualCount(), TState::NotMet);
  // Only the people reached can have been met: their states alone are put back, also after a failure.
  const auto forget = [&] {
    for (const TRecordRef record : reach.Reached()) {
      if (record.IsIndividual()) state_[record.Index] = TState::NotMet;
    }
    path_.clear();
  };
  try {
    std::vector<TRecordIndex> cycle = Search(records, reach);
    forget();
    return cycle;
  } catch (...) {
    forget();
    throw;
  }
}

std::vector<TRecordIndex> TAncestrySearch::Search(const TRecordList& records, const TRelativeReach& reach) {
  // A depth-first search over the child-to-parent links, without recursion: a person on the path who is met
  // again closes a cycle. Only the people reached are looked at, so the search costs what the walk cost.
  for (const TRecordRef start : reach.Reached()) {
    if (!start.IsIndividual() || state_[start.Index] != TState::NotMet) continue;
    path_.push_back({start.Index, 0});
    state_[start.Index] = TState::OnPath;
    while (!path_.empty()) {
      TStep& step = path_.back();
      const std::array<TRecordIndex, 2> parents = ReachedParents(records, reach, step.Person);
      if (step.Next == parents.size() || parents[step.Next] == kNoRecord) {
        state_[step.Person] = TState::Done;
        path_.pop_back();
        continue;
      }
      const TRecordIndex parent = parents[step.Next++];
      if (state_[parent] == TState::NotMet) {
        state_[parent] = TState::OnPath;
        path_.push_back({parent, 0});
      } else if (state_[parent] == TState::OnPath) {
        std::vector<TRecordIndex> cycle;
        std::size_t from = path_.size();
        while (path_[from - 1].Person != parent) --from;
        for (std::size_t i = from - 1; i < path_.size(); ++i) cycle.push_back(path_[i].Person);
        return cycle;
      }
    }
  }
  return {};
}

std::string AncestryCycleMessage(const TRecordList& records, const std::vector<TRecordIndex>& cycle) {
  const auto who = [&](TRecordIndex person) {
    const TIndividual& individual = records.Individual(person);
    return std::string(individual.Name.empty() ? "(no name)" : individual.Name) + " (" + std::string(individual.Id) + ")";
  };
  std::string text = "An ancestry cycle: " + who(cycle.front());
  for (std::size_t i = 1; i < cycle.size(); ++i) text += ", child of " + who(cycle[i]);
  text += ", child of " + who(cycle.front()) + ". Rows of the people on it are marked" + std::string(kAncestryCycleMark) + ".";
  return text;
}

}  // namespace yorvane
