// Ids that name more than one individual, as files merged from others have them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "family/family_model.h"

namespace yorvane {

// The ids (ignoring ASCII case, as FindIndividual does) under which the file stores more than one individual,
// each once, spelled as its first individual has it, in the file order of those first individuals.
std::vector<std::string> IdsOfManyIndividuals(const TRecordList& records);

// Which individual of its id the record is: 1 for the one FindIndividual gives (the first in file order),
// 2 for the next one under the same id, and so on.
std::size_t PlaceUnderItsId(const TRecordList& records, TRecordIndex person);

// "1 id names more than one individual", "2 ids name more than one individual".
std::string ManyIndividualsCountText(std::size_t ids);

// "2 ids name more than one individual: I1, I7" (the first ten ids, then "..."); empty for no id.
std::string ManyIndividualsText(const std::vector<std::string>& ids);

}  // namespace yorvane
