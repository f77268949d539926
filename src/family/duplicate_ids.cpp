// Ids that name more than one individual.
#include "family/duplicate_ids.h"

#include "platform/ascii_case.h"

namespace yorvane {

std::vector<std::string> IdsOfManyIndividuals(const TRecordList& records) {
  // The model met every later individual of an id as it made its index; the first of each is marked.
  std::vector<bool> shared(records.IndividualCount());
  for (const TRecordIndex first : records.FirstsOfSharedIds()) shared[first] = true;
  std::vector<std::string> ids;
  for (TRecordIndex i = 0; i < records.IndividualCount(); ++i) {
    if (shared[i]) ids.emplace_back(records.Individual(i).Id);
  }
  return ids;
}

std::size_t PlaceUnderItsId(const TRecordList& records, TRecordIndex person) {
  const std::string_view id = records.Individual(person).Id;
  std::size_t place = 1;
  for (TRecordIndex i = records.FindIndividual(id); i != kNoRecord && i < person; ++i) {
    if (EqualsIgnoringAsciiCase(records.Individual(i).Id, id)) ++place;
  }
  return place;
}

std::string ManyIndividualsCountText(std::size_t ids) {
  return std::to_string(ids) + (ids == 1 ? " id names" : " ids name") + " more than one individual";
}

std::string ManyIndividualsText(const std::vector<std::string>& ids) {
  if (ids.empty()) return {};
  constexpr std::size_t kNamed = 10;
  std::string text = ManyIndividualsCountText(ids.size()) + ": ";
  for (std::size_t i = 0; i < ids.size() && i < kNamed; ++i) text += (i == 0 ? "" : ", ") + ids[i];
  if (ids.size() > kNamed) text += ", ...";
  return text;
}

}  // namespace yorvane
