// Finding an ancestry cycle among the individuals a walk reached.
#include "timeline/ancestry_cycle.h"

#include <array>
#include <unordered_map>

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

std::vector<TRecordIndex> AncestryCycleAmong(const TRecordList& records, const TRelativeReach& reach) {
  // A depth-first search over the child-to-parent links, without recursion: a person on the path who is met
  // again closes a cycle. Only the people reached are looked at, so the search costs what the walk cost.
  enum class TState : uint8_t { OnPath, Done };
  std::unordered_map<TRecordIndex, TState> state;
  struct TStep {
    TRecordIndex Person;
    std::size_t Next;  // the next of its parents to follow
  };
  std::vector<TStep> path;
  for (const TRecordRef start : reach.Reached()) {
    if (!start.IsIndividual() || state.contains(start.Index)) continue;
    path.push_back({start.Index, 0});
    state[start.Index] = TState::OnPath;
    while (!path.empty()) {
      TStep& step = path.back();
      const std::array<TRecordIndex, 2> parents = ReachedParents(records, reach, step.Person);
      if (step.Next == parents.size() || parents[step.Next] == kNoRecord) {
        state[step.Person] = TState::Done;
        path.pop_back();
        continue;
      }
      const TRecordIndex parent = parents[step.Next++];
      const auto found = state.find(parent);
      if (found == state.end()) {
        state[parent] = TState::OnPath;
        path.push_back({parent, 0});
      } else if (found->second == TState::OnPath) {
        std::vector<TRecordIndex> cycle;
        std::size_t from = path.size();
        while (path[from - 1].Person != parent) --from;
        for (std::size_t i = from - 1; i < path.size(); ++i) cycle.push_back(path[i].Person);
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
