// Days on the calendars a GEDCOM date can be written in: each date becomes its Julian Day Number (the count of
// days from 1 January 4713 B.C. of the Julian calendar), by which dates of any calendars compare and convert.
#pragma once

#include <cstdint>
#include <optional>

namespace yorvane {

// One day of the proleptic Gregorian calendar. B.C. years are negative and there is no year 0 (1 B.C. is -1).
// Month and Day are 0 where the date read gives none.
struct TCivilDate {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  friend bool operator==(const TCivilDate&, const TCivilDate&) = default;
};

// Gregorian (proleptic: also before 1582) and back. B.C. years are negative, with no year 0.
int64_t DayOfGregorian(int year, int month, int day);
TCivilDate GregorianOfDay(int64_t jdn);
// The days of a month of the Gregorian calendar (1 to 12); 0 for another month.
int GregorianMonthDays(int year, int month);

// Julian (proleptic, with the same numbering of years as the Gregorian calendar). DayOfJulian gives 0 for a day
// outside its month: JulianMonthDays tells the days a month has.
int64_t DayOfJulian(int year, int month, int day);
// The days of a month of the Julian calendar (1 to 12); 0 for another month.
int JulianMonthDays(int year, int month);

// Hebrew, the month numbered as GEDCOM lists them: TSH=1 ... ADR (Adar I) 6, ADS (Adar, or Adar II) 7 ...
// ELL=13. ADR in a year without Adar I is read as Adar, as the GEDCOM 7 standard recommends. Nothing for a
// year before 1, a month outside 1 to 13 or a day outside its month.
std::optional<int64_t> DayOfHebrew(int year, int month, int day);
// The days of a month of the Hebrew calendar (numbered as above); 0 for a month that cannot be placed.
int HebrewMonthDays(int year, int month);

// French Republican: VEND=1 ... FRUC=12, COMP (the complementary days) 13. Nothing for a year before 1, a
// month outside 1 to 13 or a day outside its month.
std::optional<int64_t> DayOfFrenchRepublican(int year, int month, int day);
// The days of a month of the French Republican calendar: 30, or 5 or 6 for COMP; 0 for another month.
int FrenchRepublicanMonthDays(int year, int month);

}  // namespace yorvane
