// The full reading of a GEDCOM date text: every form of the 5.5.1 and 7.0 grammars and the forms real files
// write beside them, placed on its calendar as a span of days.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "family/calendars.h"

namespace yorvane {

enum class TDatePrecision : uint8_t { Year, Month, Day };

struct TDateReading {
  int64_t FirstDay = 0;  // the Julian Day Number of the first day the (start) date can mean
  int64_t LastDay = 0;   // of the last day of the (start) date's span: 31 Dec for a year, the month's last day for a
                         // month, the quarter's last day for a quarter
  // FirstDay as a Gregorian date; for a date written in the Gregorian calendar, the parts not given stay 0
  // ("1850" gives 1850/0/0, "MAR 1850" 1850/3/0, "Q2 1850" 1850/4/0), so that keys of today's forms do not change.
  TCivilDate First;
  TCivilDate Last;  // LastDay as a Gregorian date (all parts given)
  TDatePrecision Precision = TDatePrecision::Day;  // of the start date
  int Qualifier = 0;     // 0 exact, 1 before, 2 about, 3 after (the codes of TDateKey::Make)
  bool Range = false;    // BET..AND, FROM..TO, FROM, a "1850-1860" range: ordered by its start
};

// Reads a date text in every form; nothing when it holds no date that can be placed on a calendar. Reads the
// usual forms without allocating and without ICU (which serves dates of the Julian and Hebrew calendars), in
// time that grows with the length of the text alone.
std::optional<TDateReading> ReadEveryDateForm(std::string_view text);

// A short name of the form of a date text, for counts of dates by form: "usual" for a form the date key has
// always read, else the first of the table of forms (date_reading.cpp) that the text shows, "other" when it
// shows none and cannot be read.
std::string_view DateFormOf(std::string_view text);

}  // namespace yorvane
