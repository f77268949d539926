// The sort key of a GEDCOM date.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "family/date_key.h"
#include "family/gedfile.h"
#include "platform/regex.h"
#include "support/text_pieces.h"

namespace yorvane {
namespace {

using testing::ForEveryText;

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
      {"14 FEB\v1901", "00000000?"},        // a vertical tab is not a blank
      {"14 FEB\f1901", "19010214="},        // a form feed is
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

// Keys of years before Christ, which only the full reading of dates gives: a minus and four digits, ordered
// before every other key, the earlier year first, and within a year as any year's keys are.
TEST(DateKey, years_before_christ_order_before_every_other_year) {
  const TDateKey bc660 = TDateKey::Make(-660, 0, 0, 2), bc44 = TDateKey::Make(-44, 3, 15, 0);
  const TDateKey bc44Later = TDateKey::Make(-44, 3, 16, 1), bc1 = TDateKey::Make(-1, 12, 31, 0);
  EXPECT_EQ(bc660.Text(), "-06600000?");
  EXPECT_EQ(bc44.Text(), "-00440315=");
  EXPECT_EQ(bc44.Year(), -44);
  EXPECT_EQ(bc44.Month(), 3);
  EXPECT_EQ(bc44.Day(), 15);
  EXPECT_FALSE(bc44.HasNoDate());
  const TDateKey ordered[] = {bc660, bc44, bc44Later, bc1, TDateKey::Make(1, 1, 1, 0), TDateKey::Make(979, 0, 0, 2),
                              TDateKey::OfDate("0999"), TDateKey::OfDate("1850"), TDateKey::OfDate("9999")};
  for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
    EXPECT_LT(ordered[i], ordered[i + 1]) << ordered[i].Text() << " " << ordered[i + 1].Text();
    EXPECT_GE(ordered[i].SortNumber(), 0) << ordered[i].Text();  // all ordered by number, as a radix sort needs
    EXPECT_LT(ordered[i].SortNumber(), ordered[i + 1].SortNumber());
  }
  EXPECT_LT(TDateKey::OfDate("9999").SortNumber(), 1 << 30);
}

// Years counted across the start of the era, which has no year 0.
TEST(DateKey, years_are_added_across_the_start_of_the_era) {
  EXPECT_EQ(TDateKey::Make(-5, 6, 1, 0).AddYears(10).Text(), "   60601=");
  EXPECT_EQ(TDateKey::Make(-30, 0, 0, 2).AddYears(20).Text(), "-00100000?");
  EXPECT_EQ(YearsLater(-5, 10), 6);
  EXPECT_EQ(YearsLater(-50, 10), -40);
  EXPECT_EQ(YearsLater(1850, 110), 1960);
  EXPECT_EQ(TDateKey::BeforeYear(-550).Text(), "-05500000<");
  EXPECT_EQ(TDateKey::AfterYear(-550).Text(), "-05500000>");
  // The years the usual reading gives keep the keys of the assumed date texts.
  for (const int year : {0, 7, 979, 1000, 1872, 9999, 10000}) {
    EXPECT_EQ(TDateKey::BeforeYear(year), TDateKey::OfDate(AssumedDateText("BEF", year))) << year;
    EXPECT_EQ(TDateKey::AfterYear(year), TDateKey::OfDate(AssumedDateText("AFT", year))) << year;
  }
}

// The usual date forms are read without the pattern: every combination of the parts of those forms, and of
// near misses around them, must give the key the pattern gives.
TEST(GedDateToSortKey, usual_forms_give_the_keys_of_the_pattern) {
  const std::vector<std::string> qualifiers{"", "BEF ", "AFT ", "ABT ", "BET ", "bef ", "EST ", "AND ", "BEF",
                                            "ABOUT ", "BEF  "};
  const std::vector<std::string> days{"", "1 ", "12 ", "00 ", "123 ", "1  ", "7"};
  const std::vector<std::string> months{"", "MAR ", "mar ", "Dec ", "AND ", "EST ", "Q2 ", "ABT ", "XYZ ",
                                        "MAR", "QQ1 ", "M4R "};
  // The year, alone or followed by a range or a second year, well or badly formed.
  const std::vector<std::string> years{
      "1850",         "0850",         "0000",        "9999",          "185",          "18500",
      "1850 ",        " 1850",        "1850\n",      "1850/51",       "1850/1",       "1850 / 51",
      "1850/x",       "1850 - 1860",  "1850-1860",   "1850 -1860",    "1850 - ",      "1850 -",
      "1850 - abc 1", "1850 - 18\n",  "1850 AND 1860", "1850 AND1860", "1850 AND",    "1850ANDx1",
      "1850 TO 1860", "1850 - 1860 ", "1850 - \t1860", "1850 - 12 MAR 1860", "18500 - 1860", "1850 -- 1860",
      "1850 - \xC3\xA9 1"};
  for (const auto& q : qualifiers) {
    for (const auto& d : days) {
      for (const auto& m : months) {
        for (const auto& y : years) {
          const std::string date = q + d + m + y;
          ASSERT_EQ(GedDateToSortKey(date), GedDateToSortKeyByPattern(date)) << "'" << date << "'";
          ASSERT_EQ(GedDateToSortKeyByReader(date), GedDateToSortKeyByPattern(date)) << "'" << date << "'";
        }
      }
    }
  }
}

// The reader by hand gives the key of the pattern on every text made of the pieces a date is made of, in
// every order, including the blanks, line feeds and stray signs that decide how the pattern backtracks.
TEST(GedDateToSortKey, reader_gives_the_keys_of_the_pattern_on_every_short_text) {
  const std::vector<std::string> pieces{"1850", "BEF", "BET", "AND", "Q2", "MAR", " ", "\n", "\t", "\v", "-",
                                        "/", "1", "12", "x", "_", "\xC3\xA9", "\r", "AN"};
  ForEveryText(pieces, 4, [](const std::string& text) {
    ASSERT_EQ(GedDateToSortKeyByReader(text), GedDateToSortKeyByPattern(text)) << "'" << text << "'";
  });
}

// The smallest dates that made the pattern backtrack for seconds, or give up, read by hand at once. A range
// part ending in a line feed, or with one inside it, is read as the pattern reads it.
TEST(GedDateToSortKey, long_texts_of_blanks_are_read_at_once) {
  struct Case {
    std::string Date;
    std::string_view Key;
  };
  const Case cases[] = {
      {"1850 - " + std::string(10000, ' ') + "x", "00000000?"},
      {"1850 - " + std::string(10000, ' ') + "1", "18500000>"},
      {"ABT 12 MAR 1850 AND" + std::string(100000, '\t') + "x\n" + std::string(1000, ' ') + "7\n", "18500312>"},
      {"1850 - x\ny 7", "00000000?"},
      {"1850 - x\n7", "18500000>"},
      {"1850 -\n x \n7\n", "18500000>"},
      {std::string(100000, '1') + " MAR 1850", "00000000?"},
      {std::string(100000, ' ') + "1850/" + std::string(100000, '-') + "1", "18510000="},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GedDateToSortKey(c.Date), c.Key) << c.Date.substr(0, 40);
  }
}

// The parts of an occupation's date read by hand are the groups the range pattern takes, on every text made of
// the pieces such a date is made of.
TEST(DateRangeParts, reader_gives_the_groups_of_the_pattern_on_every_short_text) {
  static const TRegex rangePattern(R"(^(BET\s|FROM\s)?(.+?)(\s*(-|AND|TO)\s*(\S.+))?$)");
  const std::vector<std::string> pieces{"1851", "BET", "FROM", "AND", "TO", " ", "\n", "\t", "\v", "-", "x", "1",
                                        "A", "T"};
  testing::ExpectReaderGivesGroups(rangePattern, 2, 5, pieces, 5, [](std::string_view text) {
    const auto parts = ReadDateRangeParts(text);
    return parts ? std::optional(std::pair(parts->From, parts->To)) : std::nullopt;
  });
}

// A date of a megabyte of blanks, which took the pattern six minutes, is read at once.
TEST(DateRangeParts, long_runs_of_blanks_are_read_at_once) {
  const std::string blanks(1000000, ' ');
  auto parts = ReadDateRangeParts("1850 - " + blanks + "x");
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->From.size(), 1000008u);
  EXPECT_EQ(parts->To, "");
  const std::string ranged = "FROM 1850" + blanks + "TO" + blanks + "1860\n";
  parts = ReadDateRangeParts(ranged);
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->From, "1850");
  EXPECT_EQ(parts->To, "1860");
}

// And so must every date of the real files.
TEST(GedDateToSortKey, dates_of_real_files_give_the_keys_of_the_pattern) {
  std::set<std::string> dates;
  for (const auto& file : std::filesystem::directory_iterator(YORVANE_GEDCOM_DIR)) {
    if (file.path().extension() != ".ged") continue;
    std::ifstream in(file.path(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const auto at = line.find(" DATE ");
      if (at != std::string::npos) dates.insert(line.substr(at + 6));
    }
  }
  ASSERT_GT(dates.size(), 1000u);
  for (const auto& date : dates) {
    ASSERT_EQ(GedDateToSortKey(date), GedDateToSortKeyByPattern(date)) << "'" << date << "'";
    ASSERT_EQ(GedDateToSortKeyByReader(date), GedDateToSortKeyByPattern(date)) << "'" << date << "'";
  }
}

}  // namespace
}  // namespace yorvane
