// The key of a date by the reading chosen.
#include "family/date_forms.h"

#include <gtest/gtest.h>

namespace yorvane {
namespace {

TEST(DateKeyOf, every_form_places_a_date_by_the_day_it_happened) {
  struct Case {
    std::string_view Date;
    bool AtEndOfSpan;
    std::string_view Usual, Every;
  };
  const Case cases[] = {
      {"12 MAR 1850", false, "18500312=", "18500312="},
      {"1850", false, "18500000=", "18500000="},
      {"1850", true, "18500000=", "18501231="},      // a christening, death or burial: the end of its year
      {"MAR 1850", true, "18500300=", "18500331="},  // or of its month
      {"12 MAR 1850", true, "18500312=", "18500312="},
      {"BET 1850 AND 1860", true, "18500000>", "18500000>"},  // a range is placed by its start
      {"FROM 1850 TO 1860", false, "00000000?", "18500000>"},
      {"abt 1850", false, "18500000=", "18500000?"},
      {"Abt. 979", false, "00000000?", " 9790000?"},
      {"44 B.C.", false, "00000000?", "-00440000="},
      {"@#DJULIAN@ 4 OCT 1582", false, "00000000?", "15821014="},
      {"unknown", false, "00000000?", "00000000?"},
      {"", true, "00000000?", "00000000?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateKeyOf(c.Date, TDateForms::Usual, c.AtEndOfSpan).Text(), c.Usual) << c.Date;
    EXPECT_EQ(DateKeyOf(c.Date, TDateForms::Every, c.AtEndOfSpan).Text(), c.Every) << c.Date;
  }
}

TEST(DateKeyOf, a_burial_in_a_year_comes_after_a_death_on_a_day_of_it) {
  EXPECT_LT(DateKeyOf("1 SEP 1877", TDateForms::Every, true), DateKeyOf("1877", TDateForms::Every, true));
  EXPECT_GT(DateKeyOf("1 SEP 1877", TDateForms::Usual, true), DateKeyOf("1877", TDateForms::Usual, true));
  // A christening in a year after a birth on a day of it.
  EXPECT_LT(DateKeyOf("3 MAR 1850", TDateForms::Every, false), DateKeyOf("1850", TDateForms::Every, true));
}

TEST(DateKeyOf, on_one_day_before_exact_after_about_as_the_usual_reading_orders) {
  const std::string_view ordered[] = {"BEF 1 JAN 1900", "1 JAN 1900", "AFT 1 JAN 1900", "ABT 1 JAN 1900",
                                      "bef. 2 January 1900", "2 JAN 1900 ?"};
  for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
    EXPECT_LT(DateKeyOf(ordered[i], TDateForms::Every), DateKeyOf(ordered[i + 1], TDateForms::Every)) << ordered[i];
  }
  // Around the year 1000 and the start of the era.
  const std::string_view years[] = {"660 BC", "1 BC", "1", "ABT 979", "0999", "1000"};
  for (std::size_t i = 0; i + 1 < std::size(years); ++i) {
    EXPECT_LT(DateKeyOf(years[i], TDateForms::Every), DateKeyOf(years[i + 1], TDateForms::Every)) << years[i];
  }
}

TEST(DateKeyOf, only_every_form_reads_what_the_usual_reading_cannot) {
  EXPECT_TRUE(OnlyEveryFormReads("Abt. 1430"));
  EXPECT_FALSE(OnlyEveryFormReads("ABT 1430"));
  EXPECT_FALSE(OnlyEveryFormReads("(a phrase)"));
}

}  // namespace
}  // namespace yorvane
