// Numbers as English words, from ICU's rule-based number formats: "2nd", "second", "three".
#pragma once

#include <string>

namespace yorvane {

// "1st", "2nd", "23rd", "111th".
std::string OrdinalNumeral(int n);
// "first", "second", "twenty-third".
std::string OrdinalWord(int n);
// "one", "two", "twenty-three".
std::string CardinalWord(int n);

}  // namespace yorvane
