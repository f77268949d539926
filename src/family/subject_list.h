// The subject list: every individual with a dated birth or christening, as "Surname, Given names : ID"
// lines in the order of the user's language with case ignored.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "family/family_model.h"

namespace yorvane {

// Whether some entry is a birth or christening with a date.
bool HasBirthDate(std::span<const TDateEntry> entries);

// The subject line of an individual: "Smith, John : I12"; the last word of the name is taken as the surname.
std::string SubjectLine(std::string_view key, std::string_view name);

// The subject lines of the individuals in file order whose ids begin with a capital I and who have a birth
// date, sorted case-blind; a line that compares equal to an earlier one is left out. With ids, it is filled
// alongside: the id of each line's record exactly as stored (blanks, " : " and all), which the text of the
// line cannot always give back. With places, the place of each line's individual in the model, which tells
// apart individuals stored under one id.
std::vector<std::string> FillSubjectList(const TRecordList& records, std::vector<std::string>* ids = nullptr,
                                         std::vector<TRecordIndex>* places = nullptr);

// The id of a subject line: the text after its last " : "; nothing when there is none.
std::optional<std::string> SubjectIdOfLine(std::string_view line);

}  // namespace yorvane
