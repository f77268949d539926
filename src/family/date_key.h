// The sort key of a date text (GedDateToSortKey, declared with the GEDCOM reader) and the pattern it is read
// by.
#pragma once

#include <string>
#include <string_view>

namespace yorvane {

// The key of a date text read by the date pattern alone. GedDateToSortKey reads the usual forms without the
// pattern, and must give the same key as this for every text.
std::string GedDateToSortKeyByPattern(std::string_view date);

// The same key read by hand in time that grows with the length of the text alone, however the text is made;
// the pattern can take minutes on a long text of blanks, or give up. GedDateToSortKey uses this one.
std::string GedDateToSortKeyByReader(std::string_view date);

}  // namespace yorvane
