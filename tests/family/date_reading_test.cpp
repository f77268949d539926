// The full reading of GEDCOM dates: every form on one table, the spans of days, the forms by name, and the
// agreement with the date key on every date of the real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "family/date_key.h"
#include "family/date_reading.h"
#include "family/gedfile.h"

namespace yorvane {
namespace {

// The first day a reading names, from its First: the parts a Gregorian date does not give are its first.
int64_t FirstDayOf(const TCivilDate& first) {
  // Parts a text does not give are 0 in First and are replaced by 1 here, so {1850, 0, 0} gives
  // the day of 1 Jan 1850 and {1979, 5, 0} the day of 1 May 1979; this is what each reading's
  // FirstDay must equal.
  return DayOfGregorian(first.Year, first.Month ? first.Month : 1, first.Day ? first.Day : 1);
}

// The codes are the positions of the key's last character in "=<?>", as used further down: '=' is
// 0, '<' 1, '?' 2, '>' 3, so a reading's Qualifier can be compared with the key's.
constexpr int kExact = 0, kBefore = 1, kAbout = 2, kAfter = 3;

// First is always expected as a Gregorian date, whatever the calendar of the text: "@#DJULIAN@ 4
// OCT 1582" is expected as 14 Oct 1582 and "HEBREW 1 TSH 5785" as 3 Oct 2024. A range or period
// expects kAfter with Range set, while "BET 1850" without AND expects kAfter with Range clear.
TEST(ReadEveryDateForm, reads_every_form) {
  struct Case {
    std::string_view Date;
    // The Gregorian year, month and day the reading starts on, 0 for a month or day the text
    // leaves out; years before Christ are negative, as in {-44, 0, 0} for "44 B.C.".
    TCivilDate First;
    int Qualifier;
    bool Range;
  };
  // Grouped by the feature each text shows; for a range only the start is placed, so an end on an
  // unknown calendar still gives a reading.
  const Case cases[] = {
      // The forms the date key reads, read alike.
      {"1850", {1850, 0, 0}, kExact, false},
      {"12 MAR 1850", {1850, 3, 12}, kExact, false},
      {"MAR 1850", {1850, 3, 0}, kExact, false},
      {"BEF 12 MAR 1850", {1850, 3, 12}, kBefore, false},
      {"ABT 1850", {1850, 0, 0}, kAbout, false},
      {"AFT 1850", {1850, 0, 0}, kAfter, false},
      {"1851 - 1861", {1851, 0, 0}, kAfter, true},
      {"1850-1860", {1850, 0, 0}, kAfter, true},
      {"BET 1850 AND 1860", {1850, 0, 0}, kAfter, true},
      {"BET MAY 1979 AND AUG 1979", {1979, 5, 0}, kAfter, true},
      {"Q2 1850", {1850, 4, 0}, kExact, false},
      {"Q4 1850", {1850, 10, 0}, kExact, false},
      {"10 FEB 1700/01", {1701, 2, 10}, kExact, false},
      {"12 mar 1850", {1850, 3, 12}, kExact, false},
      {"0900", {900, 0, 0}, kExact, false},
      {"  1850", {1850, 0, 0}, kExact, false},
      {"14 FEB\f1901", {1901, 2, 14}, kExact, false},
      {"ABOUT 1850", {1850, 0, 0}, kAbout, false},
      {"CIRCA 1850", {1850, 0, 0}, kAbout, false},
      {"BEFORE 1850", {1850, 0, 0}, kBefore, false},
      {"AFTER 1850", {1850, 0, 0}, kAfter, false},
      {"BET 1850", {1850, 0, 0}, kAfter, false},  // no earlier than 1850
      // Qualifiers in any case, with a dot; EST and CAL.
      {"abt 1850", {1850, 0, 0}, kAbout, false},
      {"Abt. 1850", {1850, 0, 0}, kAbout, false},
      {"abt. 1850", {1850, 0, 0}, kAbout, false},
      {"bef 1850", {1850, 0, 0}, kBefore, false},
      {"Aft 1850", {1850, 0, 0}, kAfter, false},
      {"EST 30 DEC 1997", {1997, 12, 30}, kAbout, false},
      {"CAL 31 DEC 1997", {1997, 12, 31}, kAbout, false},
      {"bet 1850 and 1860", {1850, 0, 0}, kAfter, true},
      // Periods and interpreted dates.
      {"FROM 1850 TO 1860", {1850, 0, 0}, kAfter, true},
      {"FROM 20 JAN 1961 TO 22 NOV 1963", {1961, 1, 20}, kAfter, true},
      {"FROM 18 Jun 1525", {1525, 6, 18}, kAfter, true},
      {"TO 1559", {1559, 0, 0}, kBefore, false},
      {"INT 31 DEC 1997 (12/31/97)", {1997, 12, 31}, kExact, false},
      {"INT 1995", {1995, 0, 0}, kExact, false},
      // Month names in full and in any case, blanks anywhere.
      {"29 December 1812", {1812, 12, 29}, kExact, false},
      {"29 DECEMBER 1812", {1812, 12, 29}, kExact, false},
      {"12 Aug 1485", {1485, 8, 12}, kExact, false},
      {" 2 APR  742 ", {742, 4, 2}, kExact, false},
      {"ABT     863", {863, 0, 0}, kAbout, false},
      {"\t1850\r\n", {1850, 0, 0}, kExact, false},
      // Alternatives, a question mark, a temple code.
      {"1850 or 1851", {1850, 0, 0}, kAbout, false},
      {"1850?", {1850, 0, 0}, kAbout, false},
      {"ABT 1850 ?", {1850, 0, 0}, kAbout, false},
      {"22 AUG 1877 SG", {1877, 8, 22}, kExact, false},
      {"BEF 1877 SLAKE", {1877, 0, 0}, kBefore, false},
      // Years of one to four digits, before Christ, dual.
      {"ABT 979", {979, 0, 0}, kAbout, false},
      {"794", {794, 0, 0}, kExact, false},
      {"7", {7, 0, 0}, kExact, false},
      {"0201 BC", {-201, 0, 0}, kExact, false},
      {"660 BC", {-660, 0, 0}, kExact, false},
      {"44 B.C.", {-44, 0, 0}, kExact, false},
      {"44 BCE", {-44, 0, 0}, kExact, false},
      {"5 MAY 0005 B.C.", {-5, 5, 5}, kExact, false},
      {"1743/44", {1744, 0, 0}, kExact, false},
      {"1743/4", {1744, 0, 0}, kExact, false},
      {"21 Feb 1506/1507", {1507, 2, 21}, kExact, false},
      {"1699/00", {1700, 0, 0}, kExact, false},
      {"       1056/1060", {1056, 0, 0}, kAfter, true},  // no dual year: a span
      {"FROM 1 Feb 1513/4", {1514, 2, 1}, kAfter, true},
      // Calendars: 5.5.1 escapes, 7.0 keywords, a month that only one calendar has.
      {"@#DGREGORIAN@ 31 DEC 1997", {1997, 12, 31}, kExact, false},
      {"@#DJULIAN@ 4 OCT 1582", {1582, 10, 14}, kExact, false},
      {"@#DJULIAN@ 29 FEB 1700", {1700, 3, 11}, kExact, false},
      {"@#DFRENCH R@ 2 PLUV 1", {1793, 1, 21}, kExact, false},
      {"@#DHEBREW@ 1 TSH 5785", {2024, 10, 3}, kExact, false},
      {"BET @#DJULIAN@ 1700 AND @#DJULIAN@ 1701", {1700, 1, 11}, kAfter, true},
      {"JULIAN 4 OCT 1582", {1582, 10, 14}, kExact, false},
      {"ABT JULIAN 4 OCT 1582", {1582, 10, 14}, kAbout, false},
      {"FRENCH_R 18 BRUM 8", {1799, 11, 9}, kExact, false},
      {"HEBREW 1 TSH 5785", {2024, 10, 3}, kExact, false},
      {"GREGORIAN 12 AUG 1401", {1401, 8, 12}, kExact, false},
      {"FROM GREGORIAN 730 BCE TO JULIAN 1 MAR 1264", {-730, 0, 0}, kAfter, true},
      {"11 NIVO 0006", {1797, 12, 31}, kExact, false},
      // A range ending on a calendar that cannot be placed is placed by its start.
      {"BET 1950 AND _UNKNOWN 26 _MONTH 60", {1950, 0, 0}, kAfter, true},
      {"FROM JUL 1950 TO @#DROMAN@ 1960", {1950, 7, 0}, kAfter, true},
      {"HEBREW 5785", {2024, 10, 3}, kExact, false},
      {"FRENCH_R VEND 1", {1792, 9, 22}, kExact, false},
  };
  for (const auto& c : cases) {
    const auto reading = ReadEveryDateForm(c.Date);
    // An ASSERT ends the test at the first unread text, since the lines below would dereference an
    // empty optional.
    ASSERT_TRUE(reading) << "'" << c.Date << "'";
    // The fields are streamed one by one so that a mismatch shows the year, month and day that
    // were read.
    EXPECT_EQ(reading->First, c.First) << "'" << c.Date << "': " << reading->First.Year << "-"
                                       << reading->First.Month << "-" << reading->First.Day;
    // FirstDay must be the Gregorian day number of First with its missing parts filled in as
    // FirstDayOf fills them.
    EXPECT_EQ(reading->FirstDay, FirstDayOf(c.First)) << "'" << c.Date << "'";
    EXPECT_EQ(reading->Qualifier, c.Qualifier) << "'" << c.Date << "'";
    EXPECT_EQ(reading->Range, c.Range) << "'" << c.Date << "'";
  }
}

// Last is the end of the span the start date names at its precision, again in Gregorian terms. A
// quarter has Month precision and ends with its third month, so "Q1 1850" ends on 31 Mar 1850.
// "BET 1850 AND 1860" ends on 31 Dec 1850, the end of its start date and not of 1860.
TEST(ReadEveryDateForm, spans_end_on_the_last_day_of_the_year_month_or_quarter) {
  struct Case {
    std::string_view Date;
    TCivilDate Last;
    TDatePrecision Precision;
  };
  const Case cases[] = {
      {"1850", {1850, 12, 31}, TDatePrecision::Year},
      {"FEB 1900", {1900, 2, 28}, TDatePrecision::Month},
      {"FEB 2000", {2000, 2, 29}, TDatePrecision::Month},
      {"Q1 1850", {1850, 3, 31}, TDatePrecision::Month},
      {"12 MAR 1850", {1850, 3, 12}, TDatePrecision::Day},
      {"44 BC", {-44, 12, 31}, TDatePrecision::Year},
      {"@#DJULIAN@ 1700", {1701, 1, 11}, TDatePrecision::Year},      // 31 Dec 1700 Julian
      {"@#DJULIAN@ FEB 1700", {1700, 3, 11}, TDatePrecision::Month},  // a leap day in the Julian calendar
      {"HEBREW 5784", {2024, 10, 2}, TDatePrecision::Year},
      {"HEBREW TVT 5785", {2025, 1, 29}, TDatePrecision::Month},
      {"FRENCH_R COMP 3", {1795, 9, 22}, TDatePrecision::Month},  // the sixth complementary day
      {"FRENCH_R 1", {1793, 9, 21}, TDatePrecision::Year},
      {"BET 1850 AND 1860", {1850, 12, 31}, TDatePrecision::Year},  // the span of the start date
  };
  for (const auto& c : cases) {
    const auto reading = ReadEveryDateForm(c.Date);
    ASSERT_TRUE(reading) << "'" << c.Date << "'";
    EXPECT_EQ(reading->Last, c.Last) << "'" << c.Date << "': " << reading->Last.Year << "-" << reading->Last.Month
                                     << "-" << reading->Last.Day;
    // LastDay must be the Gregorian day number of Last, just as FirstDay is checked against First.
    EXPECT_EQ(reading->LastDay, DayOfGregorian(c.Last.Year, c.Last.Month, c.Last.Day)) << "'" << c.Date << "'";
    EXPECT_EQ(reading->Precision, c.Precision) << "'" << c.Date << "'";
  }
}

// Each text lacks a date that can be placed: an unknown or malformed calendar, a day its month
// lacks (31 FEB, 29 FEB 1900), a zero year, a day or month without a year, a range without its
// end, or words or numbers left after the date.
TEST(ReadEveryDateForm, texts_without_a_date_that_can_be_placed_are_not_read) {
  const std::string_view texts[] = {
      "", "   ", "(No idea of the date)", "(Probably about 1470)", "@#DROMAN@ 1850", "@#DUNKNOWN@ 1850",
      "@#DJULIAN 1850", "_UNKNOWN 87", "BET FRENCH_R 2 _JOUR 8 AND _CALENDRIER 4 COMP 8",
      "_CALENDAR 8 _MONTH 190 _EPOCH", "FROM _UNKNOWN 67 TO 1767", "BET 1950 AND _UNKNOWN", "31 FEB 1850", "29 FEB 1900", "0 MAR 1850", "123 MAR 1850", "MAR 0",
      "0", "0 BC", "12345", "10 JAN", "MAR", "1850 xyz", "1850 (a phrase)", "INT 1850 (unclosed", "FOO 1850",
      "Q5 1850", "13 1850", "FROM 1850 TO", "1850 -", "1850 or", "BET 1850 AND", "1850/60", "1850/1849", "1850/", "44 BC BC",
      "HEBREW 1 JAN 1850", "FRENCH_R 1401 BCE", "HEBREW 1401 BCE", "@#DHEBREW@ 30 TVT 5785", "FRENCH_R 6 COMP 4",
      "HEBREW Q1 5785", "1850 AND", "ABT", "?", "SG", "1850 1851", "12 MAR 1850 12", "1 2 3 4 5 6 7 8 9 10 11 12 "
      "13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30", "1850 \xC3\xA9", "14 FEB\v1901", "ABT abt 1850",
  };
  // Each must give an empty optional.
  for (const std::string_view text : texts) EXPECT_FALSE(ReadEveryDateForm(text)) << "'" << text << "'";
}

// A text of a megabyte is looked at once, character by character.
TEST(ReadEveryDateForm, long_texts_are_read_at_once) {
  // The results are all that is checked; a reader that went back over the blanks for each start
  // would make this test run for minutes.
  const std::string blanks(1000000, ' ');
  EXPECT_FALSE(ReadEveryDateForm(blanks));
  // Blanks on both sides of a year are allowed, as for "\t1850\r\n" in the first table.
  EXPECT_TRUE(ReadEveryDateForm(blanks + "1850" + blanks));
  // An unclosed phrase, an unclosed calendar escape and a million digits, too many for a year,
  // each give no reading.
  EXPECT_FALSE(ReadEveryDateForm("(" + blanks));
  EXPECT_FALSE(ReadEveryDateForm("@#D" + blanks));
  EXPECT_FALSE(ReadEveryDateForm(std::string(1000000, '1')));
  // 100000 month words, 400000 characters in all, with no year among them.
  std::string words;
  for (int i = 0; i < 100000; ++i) words += "MAR ";
  EXPECT_FALSE(ReadEveryDateForm(words));
}

// Each text gets one name. A text with nothing unusual that can be placed is "usual", and one that
// cannot be placed and shows none of the named features is "other", as "31 FEB 1850" is.
TEST(DateFormOf, names_the_form_of_a_date) {
  struct Case {
    std::string_view Date;
    std::string_view Form;
  };
  const Case cases[] = {
      {"", "empty"},
      {"  ", "empty"},
      {"(Early 1553)", "phrase"},
      {"INT 1995 (from estimated age)", "interpreted (INT)"},
      {"@#DFRENCH R@ 2 PLUV 1", "calendar escape"},
      {"@#DROMAN@ 1850", "calendar escape"},
      {"JULIAN 1401", "calendar keyword"},
      {"_UNKNOWN 87", "extension calendar"},
      {"11 NIVO 0006", "month of another calendar"},
      {"FROM 1850 TO 1860", "period (FROM/TO)"},
      {"TO 1850", "period (FROM/TO)"},
      {"0201 BC", "B.C."},
      {"1743/44", "dual year"},
      {"        996", "year of 1 to 3 digits"},
      {"abt 1850", "qualifier not in capitals"},
      {"EST 1850", "estimated or calculated"},
      {"29 December 1812", "month name in full"},
      {"1850 or 1851", "alternatives (or)"},
      {"1850?", "question mark"},
      {"22 AUG 1877 SG", "temple code"},
      {"BET 12 MAR 1850 AND Q2 1860", "usual"},
      {"10 JAN", "other"},
      {"31 FEB 1850", "other"},
  };
  for (const auto& c : cases) EXPECT_EQ(DateFormOf(c.Date), c.Form) << "'" << c.Date << "'";
}

// ---- the dates of the real files ----

struct TFileDates {
  // The folder and file name, shown in failure messages and used as the property name in the
  // counting test.
  std::string File;
  // The file's DATE values in the order the reader meets them.
  std::vector<std::string> Dates;
};

// Every DATE value of every file of the folders of real files.
const std::vector<TFileDates>& DatesOfRealFiles() {
  // A function-local static is built once, with thread-safe initialisation, so the two tests below
  // share one pass over every file.
  static const std::vector<TFileDates> files = [] {
    // The three folders sit beside YORVANE_GEDCOM_DIR, in its parent.
    const std::filesystem::path data = std::filesystem::path(YORVANE_GEDCOM_DIR).parent_path();
    std::vector<TFileDates> found;
    for (const char* folder : {"gedcom", "gedcom-dates", "gedcom7"}) {
      std::vector<std::filesystem::path> paths;
      for (const auto& entry : std::filesystem::directory_iterator(data / folder)) {
        if (entry.path().extension() == ".ged") paths.push_back(entry.path());
      }
      // directory_iterator gives no set order; sorting keeps the files, their failures and their
      // recorded properties in the same order on every run.
      std::sort(paths.begin(), paths.end());
      for (const auto& path : paths) {
        TFileDates file{std::string(folder) + "/" + path.filename().string(), {}};
        TReadGed reader(path.string(), true);
        while (reader.ReadNext()) {
          // DATE lines of any level are kept; each value is copied into a std::string, so the
          // dates outlive the reader and its views.
          if (reader.TagView() == "DATE") file.Dates.emplace_back(reader.ValueView());
        }
        found.push_back(std::move(file));
      }
    }
    return found;
  }();
  return files;
}

// The forms the date key misreads, where the full reading may differ from it.
struct TMisreading {
  std::string_view How;
  // Tells whether a date has this form; the test below asks each entry in turn.
  bool (*Shown)(std::string_view date);
  bool SameDay;  // whether the day is still the key's (only the qualifier differs)
};
// If a date shows more than one of these forms, the last matching entry is the one used.
const TMisreading kMisreadings[] = {
    {"a qualifier not in capitals: the key takes it for a month that is none, and reads an exact date",
     [](std::string_view date) { return DateFormOf(date) == "qualifier not in capitals"; }, true},
    {"EST and CAL: the key takes them for months that are none, and reads an exact date",
     [](std::string_view date) { return DateFormOf(date) == "estimated or calculated"; }, true},
    {"a month of the Hebrew or French Republican calendar without its calendar: the key reads a day of no month "
     "of a Gregorian year",
     [](std::string_view date) { return DateFormOf(date) == "month of another calendar"; }, false},
    {"a slash in a range (1056/1060, BET 1712/13 AND 1714/15): the key takes the first slash for a dual year's, "
     "and reads an exact date a year after the start",
     [](std::string_view date) {
       // Only a slashed date that the full reading takes for a range counts: "1056/1060" does,
       // while the dual year "1743/44" is read with Range clear and is compared as usual.
       return date.find('/') != std::string_view::npos && ReadEveryDateForm(date) && ReadEveryDateForm(date)->Range;
     },
     false},
};

// For every date the key places, the full reading must place it too and start on the same day with
// the same qualifier, except on the forms in kMisreadings.
TEST(ReadEveryDateForm, agrees_with_the_date_key_on_every_date_of_the_real_files) {
  std::size_t compared = 0;
  for (const auto& file : DatesOfRealFiles()) {
    for (const auto& date : file.Dates) {
      const TDateKey key = TDateKey::OfDate(date);
      // Dates the key cannot place are not compared; the next test counts them.
      if (key.HasNoDate()) continue;
      ++compared;
      const auto reading = ReadEveryDateForm(date);
      // Stops the whole test at the first date the key reads and the full reading does not.
      ASSERT_TRUE(reading) << file.File << ": '" << date << "' has the key " << key.String();
      const TMisreading* misreading = nullptr;
      for (const auto& m : kMisreadings) {
        if (m.Shown(date)) misreading = &m;
      }
      // Where the key reads another day, nothing is compared.
      if (misreading && !misreading->SameDay) continue;
      // Like First, the key gives 0 for a month or day the text leaves out, so the two can be
      // compared field by field.
      const TCivilDate keyDate{key.Year(), key.Month(), key.Day()};
      EXPECT_EQ(reading->First, keyDate) << file.File << ": '" << date << "' has the key " << key.String();
      // For example "ABT 1850" has the key "18500000?", whose '?' is at position 2, kAbout.
      const int keyQualifier = static_cast<int>(std::string_view("=<?>").find(key.Text().back()));
      // A misreading that keeps the day is compared on the day only: "abt 1850" has an exact key
      // but is read as kAbout.
      if (!misreading) {
        EXPECT_EQ(reading->Qualifier, keyQualifier) << file.File << ": '" << date << "' has the key " << key.String();
      }
    }
  }
  // A floor on the count, so a run that finds few files or few dates fails instead of passing with
  // little compared.
  EXPECT_GT(compared, 9000u);
}

// The counts of dates that neither reading reads, per file, as properties of the test.
TEST(ReadEveryDateForm, counts_the_dates_each_reading_leaves_unread) {
  // Each file's counts and the totals are recorded as test properties, which gtest writes to its
  // report, so they can be followed without failing the test.
  std::size_t unreadByKey = 0, unreadByFullReading = 0;
  for (const auto& file : DatesOfRealFiles()) {
    std::size_t byKey = 0, byFullReading = 0;
    for (const auto& date : file.Dates) {
      // Each bool adds 0 or 1.
      byKey += TDateKey::OfDate(date).HasNoDate();
      byFullReading += !ReadEveryDateForm(date).has_value();
    }
    RecordProperty(file.File, std::to_string(file.Dates.size()) + " dates, " + std::to_string(byKey) +
                                  " unread by the key, " + std::to_string(byFullReading) +
                                  " unread by the full reading");
    // The full reading reads every date the key reads.
    EXPECT_LE(byFullReading, byKey) << file.File;
    unreadByKey += byKey;
    unreadByFullReading += byFullReading;
  }
  RecordProperty("unread by the key", static_cast<int>(unreadByKey));
  RecordProperty("unread by the full reading", static_cast<int>(unreadByFullReading));
}

}  // namespace
}  // namespace yorvane
