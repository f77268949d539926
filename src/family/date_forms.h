// Which reading gives a date its key: the date key's pattern alone (the usual forms, the default), or every
// form a family historian meets in real files (qualifiers in any case, periods, B.C., calendars...).
#pragma once

#include <cstdint>
#include <string_view>

#include "family/date_key.h"

namespace yorvane {

enum class TDateForms : uint8_t {
  Usual,  // the date key's pattern: what the program has always read
  Every,  // the full reading, ordered by the day it happened
};

// The key of a date as the forms read it. With every form, a date that gives only a year or a month is placed
// at the start of its span, or at its end when atEndOfSpan (a christening, death or burial: a burial in 1877
// comes after a death on 1 SEP 1877); a range or period by its start. A date that cannot be read has the key
// of no date.
TDateKey DateKeyOf(std::string_view date, TDateForms forms, bool atEndOfSpan = false);

// Whether the full reading reads a date that the usual one cannot.
bool OnlyEveryFormReads(std::string_view date);

}  // namespace yorvane
