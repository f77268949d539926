// Days on calendars: the Gregorian and French Republican calendars by their published arithmetic, the Julian
// and Hebrew calendars through ICU.
#include "family/calendars.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <memory>

namespace yorvane {
namespace {

// The Julian Day Number of 1 January 1970, the day ICU's and the arithmetic's counts start from.
constexpr int64_t kJdnOf1970 = 2440588;

// A year numbered with 0 and the years before it negative (1 B.C. is 0), as the arithmetic counts, and back.
int64_t AstronomicalYear(int year) { return year < 0 ? year + 1 : year; }
int HistoricalYear(int64_t year) { return static_cast<int>(year <= 0 ? year - 1 : year); }

bool IsGregorianLeap(int64_t astronomicalYear) {
  return astronomicalYear % 4 == 0 && (astronomicalYear % 100 != 0 || astronomicalYear % 400 == 0);
}

int64_t FloorDivide(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// One calendar of ICU per kind and thread, made on first use: making one costs far more than a conversion.
// The calendars count days in GMT, so that the day a date names is the day whatever the user's time zone.
icu::Calendar* JulianCalendar() {
  thread_local std::unique_ptr<icu::GregorianCalendar> calendar = [] {
    UErrorCode status = U_ZERO_ERROR;
    auto made = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::getGMT()->clone(),
                                                         icu::Locale::getRoot(), status);
    // A change to the Gregorian calendar that never comes leaves the Julian calendar for every day.
    made->setGregorianChange(U_DATE_MAX, status);
    made->setLenient(false);
    return U_SUCCESS(status) ? std::move(made) : nullptr;
  }();
  return calendar.get();
}

icu::Calendar* HebrewCalendar() {
  thread_local std::unique_ptr<icu::Calendar> calendar = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> made(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), icu::Locale("und@calendar=hebrew"), status));
    if (made) made->setLenient(false);
    return U_SUCCESS(status) ? std::move(made) : nullptr;
  }();
  return calendar.get();
}

// The Julian Day Number of the date set on an ICU calendar; nothing when ICU takes it for no day.
std::optional<int64_t> DayOfFields(icu::Calendar& calendar) {
  UErrorCode status = U_ZERO_ERROR;
  const int32_t day = calendar.get(UCAL_JULIAN_DAY, status);
  if (U_FAILURE(status)) return std::nullopt;
  return day;
}

// The days of the month set on an ICU calendar (its day set to 1).
int MonthDaysOfFields(icu::Calendar& calendar) {
  UErrorCode status = U_ZERO_ERROR;
  const int32_t days = calendar.getActualMaximum(UCAL_DATE, status);
  return U_SUCCESS(status) ? days : 0;
}

void SetJulian(icu::Calendar& calendar, int year, int month, int day) {
  calendar.clear();
  calendar.set(UCAL_ERA, year < 0 ? icu::GregorianCalendar::BC : icu::GregorianCalendar::AD);
  calendar.set(UCAL_YEAR, year < 0 ? -year : year);
  calendar.set(UCAL_MONTH, month - 1);
  calendar.set(UCAL_DATE, day);
}

// Hebrew leap years (those with Adar I) are the 3rd, 6th, 8th, 11th, 14th, 17th and 19th of the 19-year cycle.
bool IsHebrewLeap(int year) { return (7 * static_cast<int64_t>(year) + 1) % 19 < 7; }

// The month of ICU's Hebrew calendar for a GEDCOM month, which is the same list counted from 0 (Adar I is 5
// and Adar 6 in every year); -1 for a month that cannot be placed.
int IcuHebrewMonth(int year, int month) {
  constexpr int kAdarI = 6, kAdar = 7;
  if (month < 1 || month > 13) return -1;
  if (month == kAdarI && !IsHebrewLeap(year)) month = kAdar;
  return month - 1;
}

bool SetHebrew(icu::Calendar& calendar, int year, int month, int day) {
  const int icuMonth = IcuHebrewMonth(year, month);
  if (year < 1 || icuMonth < 0) return false;
  calendar.clear();
  calendar.set(UCAL_YEAR, year);
  calendar.set(UCAL_MONTH, icuMonth);
  calendar.set(UCAL_DATE, day);
  return true;
}

// The French Republican calendar began on 22 September 1792 (1 VEND 1). In the years it was used, 3, 7 and 11
// had a sixth complementary day (they were sextile); the years after are counted on by the same four-year
// cycle (every year y with y % 4 == 3 is sextile), as the calendar's arithmetic is usually continued.
constexpr int64_t kFirstRepublicanDay = 2375840;  // 22 September 1792
bool IsSextile(int year) { return year % 4 == 3; }

}  // namespace

// The arithmetic of the proleptic Gregorian calendar (H. Hinnant's days-from-civil), which is also what ICU
// computes inside its calendars: here it needs no calendar object, so that reading the usual dates neither
// allocates nor calls ICU.
int64_t DayOfGregorian(int year, int month, int day) {
  int64_t y = AstronomicalYear(year) - (month <= 2);
  const int64_t era = FloorDivide(y, 400);
  const int64_t yearOfEra = y - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468 + kJdnOf1970;
}

TCivilDate GregorianOfDay(int64_t jdn) {
  const int64_t z = jdn - kJdnOf1970 + 719468;
  const int64_t era = FloorDivide(z, 146097);
  const int64_t dayOfEra = z - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int64_t year = yearOfEra + era * 400 + (month <= 2);
  return TCivilDate{HistoricalYear(year), month, day};
}

int GregorianMonthDays(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsGregorianLeap(AstronomicalYear(year)) ? 29 : kDays[month - 1];
}

int64_t DayOfJulian(int year, int month, int day) {
  icu::Calendar* calendar = JulianCalendar();
  if (!calendar) return 0;
  SetJulian(*calendar, year, month, day);
  return DayOfFields(*calendar).value_or(0);
}

int JulianMonthDays(int year, int month) {
  icu::Calendar* calendar = JulianCalendar();
  if (!calendar || month < 1 || month > 12 || year == 0) return 0;
  SetJulian(*calendar, year, month, 1);
  return MonthDaysOfFields(*calendar);
}

std::optional<int64_t> DayOfHebrew(int year, int month, int day) {
  icu::Calendar* calendar = HebrewCalendar();
  if (!calendar || day < 1 || day > HebrewMonthDays(year, month)) return std::nullopt;
  if (!SetHebrew(*calendar, year, month, day)) return std::nullopt;
  return DayOfFields(*calendar);
}

int HebrewMonthDays(int year, int month) {
  icu::Calendar* calendar = HebrewCalendar();
  if (!calendar || !SetHebrew(*calendar, year, month, 1)) return 0;
  return MonthDaysOfFields(*calendar);
}

std::optional<int64_t> DayOfFrenchRepublican(int year, int month, int day) {
  if (year < 1 || day < 1 || day > FrenchRepublicanMonthDays(year, month)) return std::nullopt;
  const int64_t yearStart = kFirstRepublicanDay + 365 * static_cast<int64_t>(year - 1) + year / 4;
  return yearStart + 30 * (month - 1) + (day - 1);
}

int FrenchRepublicanMonthDays(int year, int month) {
  if (month >= 1 && month <= 12) return 30;
  if (month == 13) return IsSextile(year) ? 6 : 5;
  return 0;
}

}  // namespace yorvane
