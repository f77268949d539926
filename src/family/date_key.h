// The sort key of a date text (GedDateToSortKey, declared with the GEDCOM reader) and the pattern it is read
// by.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace yorvane {

// The key of a date text read by the date pattern alone. GedDateToSortKey reads the usual forms without the
// pattern, and must give the same key as this for every text.
std::string GedDateToSortKeyByPattern(std::string_view date);

// The same key read by hand in time that grows with the length of the text alone, however the text is made;
// the pattern can take minutes on a long text of blanks, or give up. GedDateToSortKey uses this one.
std::string GedDateToSortKeyByReader(std::string_view date);

// The two parts of the date of an occupation or residence, as the range pattern
// "^(BET\s|FROM\s)?(.+?)(\s*(-|AND|TO)\s*(\S.+))?$" takes them (groups 2 and 5; the second is empty when
// there is no range part), read by hand in time that grows with the length of the text alone; the pattern
// took minutes on a date with a long run of blanks. Nothing when the pattern does not match.
struct TDateRangeParts {
  std::string_view From;
  std::string_view To;
};
std::optional<TDateRangeParts> ReadDateRangeParts(std::string_view date);

}  // namespace yorvane
