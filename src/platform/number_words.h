// Numbers as English words, from ICU's rule-based number formats: "2nd", "second", "three"; and counts with
// their thousands grouped ("1,735").
#pragma once

#include <string>

namespace yorvane {

// "1st", "2nd", "23rd", "111th".
std::string OrdinalNumeral(int n);
// "first", "second", "twenty-third".
std::string OrdinalWord(int n);
// "one", "two", "twenty-three".
std::string CardinalWord(int n);
// "1,735": the digits with their thousands set apart by commas.
std::string GroupedNumber(long long n);

}  // namespace yorvane
