// The subject list: every individual with a dated birth or christening, as "Surname, Given names : ID"
// lines in the order of the user's language with case ignored.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "family/family_model.h"
#include "family/progress.h"
#include "platform/work_parts.h"

namespace yorvane {

// Whether some entry is a birth or christening with a date.
bool HasBirthDate(std::span<const TDateEntry> entries);

// The subject line of an individual: "Smith, John : I12"; the last word of the name is taken as the surname.
std::string SubjectLine(std::string_view key, std::string_view name);

// Who the subject list takes and how its lines read.
struct TSubjectRules {
  bool Everyone = false;   // every individual, whatever its id and whether its birth is dated
  bool TidyNames = false;  // lines made by TidySubjectLine
};

// Whether the subject list takes the individual: by default only one whose id begins with a capital I and who
// has a birth date.
bool IsListed(const TIndividual& person, std::span<const TDateEntry> entries, TSubjectRules rules);

// The tidy subject line of an individual: "Kennedy, John Fitzgerald Jr. : I12", "[blank], Albert : I3"
// (an unknown surname keeps its mark, so that the line sorts with its kind), "Victoria : I1".
std::string TidySubjectLine(std::string_view key, std::string_view name);

// How many of a file's individuals the list takes, and why the others are left out.
struct TListingCount {
  std::size_t People = 0;       // every individual of the file
  std::size_t NoBirthDate = 0;  // left out for want of a dated birth or christening
  std::size_t OtherId = 0;      // left out for an id that does not begin with I (and only for that)
};
TListingCount CountListing(const TRecordList& records, TSubjectRules rules);

// The subject lines of the individuals in file order that the rules list (by default those whose ids begin
// with a capital I and who have a birth date), sorted case-blind; a line that compares equal to an earlier one is left out. With ids, it is filled
// alongside: the id of each line's record exactly as stored (blanks, " : " and all), which the text of the
// line cannot always give back. With places, the place of each line's individual in the model, which tells
// apart individuals stored under one id. The progress moves as the lines are made, put in order and placed, and
// a cancel stops the making (ECancelled) between those steps. A long list is made on every core, or on at most
// `threads` (unless 0).
std::vector<std::string> FillSubjectList(const TRecordList& records, std::vector<std::string>* ids = nullptr,
                                         std::vector<TRecordIndex>* places = nullptr, TSubjectRules rules = {},
                                         const TProgressSpan& progress = {}, unsigned threads = 0);

namespace detail {

// FillSubjectList with its work spread as sharing allows (tests spread a small file's to check that the
// parts give the list that one does).
std::vector<std::string> FillSubjectList(const TRecordList& records, std::vector<std::string>* ids,
                                         std::vector<TRecordIndex>* places, TSubjectRules rules,
                                         TWorkSharing sharing, const TProgressSpan& progress = {});

}  // namespace detail

// The id of a subject line: the text after its last " : "; nothing when there is none.
std::optional<std::string> SubjectIdOfLine(std::string_view line);

}  // namespace yorvane
