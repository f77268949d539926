// The sort key of a GEDCOM date.
#include <gtest/gtest.h>

#include "family/gedfile.h"

namespace yorvane {
namespace {

TEST(GedDateToSortKey, keys_of_date_texts) {
  struct Case {
    std::string_view Date;
    std::string_view Key;
  };
  const Case cases[] = {
      {"1850", "18500000="},
      {"12 MAR 1850", "18500312="},
      {"MAR 1850", "18500300="},
      {"BEF 12 MAR 1850", "18500312<"},
      {"ABT 1850", "18500000?"},
      {"AFT 1850", "18500000>"},
      {"1851 - 1861", "18510000>"},
      {"BET 1850 AND 1860", "18500000>"},
      {"BET MAY 1979 AND AUG 1979", "19790500>"},
      {"BET 1850", "18500000="},           // BET without a range part is exact
      {"Q2 1850", "18500400="},
      {"Q4 1850", "18501000="},
      {"Q5 1850", "18500000="},            // no such quarter
      {"10 FEB 1700/01", "17010210="},     // a double-dated year counts as the later one
      {"abt 1850", "18500000="},           // the qualifier group is case-sensitive; abt is a month word
      {"12 mar 1850", "18500312="},        // month names ignore case
      {"EST 1850", "18500000="},
      {"FROM 1850 TO 1860", "00000000?"},  // FROM is not read
      {"", "00000000?"},
      {"unknown", "00000000?"},
      {"0900", " 9000000="},               // a leading zero leaves a blank
      {"123 MAR 1850", "185003123="},      // a day of three digits
      {"  1850", "18500000="},             // blanks before the date
      {"1850 ", "00000000?"},              // a blank after it
      {"ABT 185", "00000000?"},            // fewer than four digits
      {"99999999999 MAR 1850", "00000000?"},  // a day too large for a number cannot be a date
  };
  for (const auto& c : cases) EXPECT_EQ(GedDateToSortKey(c.Date), c.Key) << c.Date;
}

TEST(GedDateToSortKey, keys_order_dates) {
  // Unreadable dates sort first; on one day: before, exact, after, about.
  EXPECT_LT(GedDateToSortKey(""), GedDateToSortKey("1000"));
  EXPECT_LT(GedDateToSortKey("BEF 1 JAN 1900"), GedDateToSortKey("1 JAN 1900"));
  EXPECT_LT(GedDateToSortKey("1 JAN 1900"), GedDateToSortKey("AFT 1 JAN 1900"));
  EXPECT_LT(GedDateToSortKey("AFT 1 JAN 1900"), GedDateToSortKey("ABT 1 JAN 1900"));
  EXPECT_LT(GedDateToSortKey("DEC 1899"), GedDateToSortKey("1900"));
}

}  // namespace
}  // namespace yorvane
