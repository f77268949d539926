// Days on calendars, against dates whose day numbers and equivalents are published.
#include <gtest/gtest.h>

#include "family/calendars.h"

namespace yorvane {
namespace {

TEST(Calendars, known_days_of_every_calendar) {
  EXPECT_EQ(DayOfGregorian(2000, 1, 1), 2451545);
  EXPECT_EQ(DayOfGregorian(1582, 10, 15), 2299161);  // the first day of the Gregorian calendar
  EXPECT_EQ(DayOfJulian(1582, 10, 4), 2299160);      // the last day of the Julian calendar in Rome
  EXPECT_EQ(DayOfGregorian(1582, 10, 14), 2299160);
  EXPECT_EQ(DayOfJulian(-4713, 1, 1), 0);             // the day the count begins
  EXPECT_EQ(GregorianOfDay(0), (TCivilDate{-4714, 11, 24}));
  EXPECT_EQ(DayOfJulian(1, 1, 1), DayOfGregorian(-1, 12, 30));
  EXPECT_EQ(DayOfHebrew(5785, 1, 1), DayOfGregorian(2024, 10, 3));   // 1 TSH 5785
  EXPECT_EQ(DayOfHebrew(5785, 7, 14), DayOfGregorian(2025, 3, 14));  // Purim, 14 Adar 5785
  EXPECT_EQ(DayOfHebrew(1, 1, 1), DayOfJulian(-3761, 10, 7));        // the first day of the calendar
  EXPECT_EQ(DayOfFrenchRepublican(1, 1, 1), DayOfGregorian(1792, 9, 22));
  EXPECT_EQ(DayOfFrenchRepublican(1, 5, 2), DayOfGregorian(1793, 1, 21));   // 2 PLUV 1
  EXPECT_EQ(DayOfFrenchRepublican(8, 2, 18), DayOfGregorian(1799, 11, 9));  // 18 BRUM 8
  EXPECT_EQ(DayOfFrenchRepublican(14, 4, 11), DayOfGregorian(1806, 1, 1));  // the calendar's last day
  EXPECT_EQ(DayOfFrenchRepublican(4, 1, 1), DayOfGregorian(1795, 9, 23));   // after the sextile year 3
}

TEST(Calendars, month_lengths_follow_each_calendars_leap_years) {
  EXPECT_EQ(GregorianMonthDays(1900, 2), 28);
  EXPECT_EQ(GregorianMonthDays(2000, 2), 29);
  EXPECT_EQ(GregorianMonthDays(-1, 2), 29);  // 1 B.C. is a leap year (the year 0 of the arithmetic)
  EXPECT_EQ(GregorianMonthDays(1850, 13), 0);
  EXPECT_EQ(JulianMonthDays(1900, 2), 29);
  EXPECT_EQ(JulianMonthDays(1901, 2), 28);
  EXPECT_EQ(JulianMonthDays(1850, 0), 0);
  EXPECT_EQ(FrenchRepublicanMonthDays(3, 13), 6);
  EXPECT_EQ(FrenchRepublicanMonthDays(4, 13), 5);
  EXPECT_EQ(FrenchRepublicanMonthDays(4, 7), 30);
  EXPECT_EQ(HebrewMonthDays(5785, 4), 29);  // Tevet
  EXPECT_EQ(HebrewMonthDays(5785, 13), 29);  // Elul
  EXPECT_EQ(HebrewMonthDays(5785, 14), 0);
}

TEST(Calendars, days_that_do_not_exist_cannot_be_placed) {
  EXPECT_FALSE(DayOfHebrew(5785, 4, 30));
  EXPECT_FALSE(DayOfHebrew(0, 1, 1));
  EXPECT_FALSE(DayOfHebrew(5785, 0, 1));
  EXPECT_FALSE(DayOfFrenchRepublican(4, 13, 6));
  EXPECT_FALSE(DayOfFrenchRepublican(0, 1, 1));
  EXPECT_FALSE(DayOfFrenchRepublican(1, 1, 31));
  // Adar I written in a year without it is Adar, as users unaware of the two Adars write it.
  EXPECT_EQ(DayOfHebrew(5785, 6, 1), DayOfHebrew(5785, 7, 1));
  EXPECT_NE(DayOfHebrew(5784, 6, 1), DayOfHebrew(5784, 7, 1));
}

TEST(Calendars, gregorian_days_go_there_and_back_across_the_years_before_christ) {
  for (int64_t day = DayOfGregorian(-4800, 1, 1); day <= DayOfGregorian(2100, 12, 31); day += 97) {
    const TCivilDate date = GregorianOfDay(day);
    ASSERT_NE(date.Year, 0);
    ASSERT_EQ(DayOfGregorian(date.Year, date.Month, date.Day), day) << date.Year << "-" << date.Month;
  }
  EXPECT_EQ(DayOfGregorian(1, 1, 1) - 1, DayOfGregorian(-1, 12, 31));
}

}  // namespace
}  // namespace yorvane
