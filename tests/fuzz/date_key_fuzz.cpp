// Fuzz target: the sort key of a date text, and its full reading. The key is read by hand in linear time; on
// texts short enough for the date pattern to answer at once, it must give the pattern's key. A full reading
// spans its days in order, and its Gregorian dates are the days it names.
#include <cstddef>
#include <cstdint>
#include <string>

#include "family/date_key.h"
#include "family/date_reading.h"
#include "family/gedfile.h"
#include "fuzz_support.h"
#include "platform/regex.h"

namespace {

void CheckFullReading(std::string_view text) {
  using namespace yorvane;
  if (DateFormOf(text).empty()) fuzz::Fail("a date form without a name", text);
  const auto reading = ReadEveryDateForm(text);
  if (!reading) return;
  if (reading->FirstDay > reading->LastDay) fuzz::Fail("a span that ends before it begins", text);
  if (GregorianOfDay(reading->LastDay) != reading->Last) fuzz::Fail("a last date that is not the last day", text);
  // First is the first day's date, with the parts a Gregorian date does not give left 0.
  const TCivilDate first = GregorianOfDay(reading->FirstDay);
  const TCivilDate& given = reading->First;
  if (given.Year != first.Year || (given.Month != 0 && given.Month != first.Month) ||
      (given.Day != 0 && given.Day != first.Day) || (given.Month == 0 && given.Day != 0)) {
    fuzz::Fail("a first date that is not the first day", text);
  }
  if (given.Year == 0 || reading->Last.Year == 0) fuzz::Fail("a year 0", text);
  if (reading->Precision == TDatePrecision::Day && reading->FirstDay != reading->LastDay) {
    fuzz::Fail("a day that spans more than one", text);
  }
  if (reading->Qualifier < 0 || reading->Qualifier > 3 || (reading->Range && reading->Qualifier != 3)) {
    fuzz::Fail("a qualifier of no code", text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace yorvane;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string key = GedDateToSortKey(text);
  const char qualifier = key.empty() ? '\0' : key.back();
  if (key.size() < 9 || (qualifier != '=' && qualifier != '<' && qualifier != '?' && qualifier != '>')) {
    fuzz::Fail("a key of the wrong form", key);
  }
  if (GedDateToSortKeyByReader(text) != key) fuzz::Fail("the shortcut and the reader differ", text);
  if (size <= 64) {
    try {
      if (GedDateToSortKeyByPattern(text) != key) fuzz::Fail("the reader and the pattern differ", text);
    } catch (const ERegexError&) {
      // the pattern gave up: nothing to compare with
    }
  }
  CheckFullReading(text);
  return 0;
}
