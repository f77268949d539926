// The key of a date by the reading chosen.
#include "family/date_forms.h"

#include "family/date_reading.h"

namespace yorvane {

// Keys a date one of two ways: the usual forms through TDateKey::OfDate, or every form through
// ReadEveryDateForm, whose first or last day becomes the key.
TDateKey DateKeyOf(std::string_view date, TDateForms forms, bool atEndOfSpan) {
  if (forms == TDateForms::Usual) return TDateKey::OfDate(date);
  const auto reading = ReadEveryDateForm(date);
  if (!reading) return TDateKey::NoDate();
  // A range or a day-exact reading keeps its first day.
  const bool atEnd = atEndOfSpan && !reading->Range && reading->Precision != TDatePrecision::Day;
  const TCivilDate& day = atEnd ? reading->Last : reading->First;
  // Year 0 and years beyond four digits give no key.
  if (day.Year == 0 || day.Year < -9999 || day.Year > 9999) return TDateKey::NoDate();
  return TDateKey::Make(day.Year, day.Month, day.Day, reading->Qualifier);
}

bool OnlyEveryFormReads(std::string_view date) {
  return TDateKey::OfDate(date).HasNoDate() && !DateKeyOf(date, TDateForms::Every).HasNoDate();
}

}  // namespace yorvane
