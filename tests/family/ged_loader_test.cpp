// The GEDCOM loader: which lines make which parts of the model, and its helper texts.
#include "family/ged_loader.h"

#include <gtest/gtest.h>

#include "platform/regex.h"
#include "support/model_text.h"
#include "support/temp_file.h"

namespace yorvane {
namespace {

using testing::ModelText;
using testing::TTempFile;

// Writes the GEDCOM text to a temporary file, reads it into a fresh list through the overload that
// fills a list it is given, and returns the list as ModelText renders it. The expected texts show
// one line per record in file order, with a record's entries indented beneath it as "TAG | date |
// place".
std::string LoadText(std::string_view gedcom) {
  TTempFile file(gedcom);
  TRecordList records;
  ReadGedRecords(file.Path(), records);
  return ModelText(records);
}

// Each case pairs a file's text with the model text it must give, and the label names the case
// when it fails. In the link fields, each link is followed by a comma and a link that names
// nothing is left empty. So FAMS lines of F3, F3 and "no id" give "F3,F3,,", and CHIL of I3 and of
// the absent I4 gives "I3,,".
TEST(GedLoader, lines_and_the_model_they_make) {
  struct Case {
    std::string_view What;
    std::string_view Gedcom;
    std::string_view Model;
  };
  const Case cases[] = {
      {"header and submitter records stay out",
       "0 HEAD\n1 CHAR UTF-8\n1 NAME Not a person\n0 @U1@ SUBM\n1 NAME Sub Mitter\n0 @I1@ INDI\n1 NAME Ann /Lee/\n",
       "I1 name=Ann Lee sex= famc/husb= wife= fams/chil=\n"},
      {"a later record's NAME does not reach the individual",
       "0 @I1@ INDI\n1 NAME Ann /Lee/\n0 @R1@ REPO\n1 NAME Record Office\n",
       "I1 name=Ann Lee sex= famc/husb= wife= fams/chil=\n"},
      {"only the NAME value is used",
       "0 @I1@ INDI\n1 NAME John /Smith/\n2 GIVN Johnny\n2 SURN Smyth\n",
       "I1 name=John Smith sex= famc/husb= wife= fams/chil=\n"},
      {"sex is the first character; the last NAME and FAMC win; FAMS keep every line",
       "0 @I1@ INDI\n1 NAME A /B/\n1 NAME C /D/\n1 SEX Male\n1 FAMC @F1@\n1 FAMC @F2@\n1 FAMS @F3@\n"
       "1 FAMS @F3@\n1 FAMS no id\n0 @F1@ FAM\n0 @F2@ FAM\n0 @F3@ FAM\n",
       "I1 name=C D sex=M famc/husb=F2 wife= fams/chil=F3,F3,,\nF1 name= sex= famc/husb= wife= fams/chil=\n"
       "F2 name= sex= famc/husb= wife= fams/chil=\nF3 name= sex= famc/husb= wife= fams/chil=\n"},
      {"a family's links",
       "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I4@\n0 @I1@ INDI\n0 @I2@ INDI\n0 @I3@ INDI\n",
       "F1 name= sex= famc/husb=I1 wife=I2 fams/chil=I3,,\nI1 name= sex= famc/husb= wife= fams/chil=\n"
       "I2 name= sex= famc/husb= wife= fams/chil=\nI3 name= sex= famc/husb= wife= fams/chil=\n"},
      {"links are resolved ignoring case; the first record of an id wins; a link to the other kind names nothing",
       "0 @I1@ INDI\n1 FAMC @f1@\n1 FAMS @I2@\n0 @F1@ FAM\n1 HUSB @i2@\n1 WIFE @F1@\n0 @I2@ INDI\n1 NAME First /One/\n"
       "0 @i2@ INDI\n1 NAME Second /One/\n",
       "I1 name= sex= famc/husb=F1 wife= fams/chil=,\nF1 name= sex= famc/husb=I2 wife= fams/chil=\n"
       "I2 name=First One sex= famc/husb= wife= fams/chil=\ni2 name=Second One sex= famc/husb= wife= fams/chil=\n"},
      {"events keep date and place; a deeper DATE replaces an earlier one; the event value is not used",
       "0 @I1@ INDI\n1 BIRT\n2 DATE 1850\n2 SOUR @S1@\n3 DATE 1900\n2 PLAC York\n1 DEAT Y\n1 BURI\n"
       "2 PLAC Leeds\n",
       "I1 name= sex= famc/husb= wife= fams/chil=\n  BIRT | 1900 | York\n  DEAT |  | \n  BURI |  | Leeds\n"},
      {"DIVO is read, DIV is not",
       "0 @F1@ FAM\n1 MARR\n2 DATE 1870\n1 DIV\n2 DATE 1880\n1 DIVO\n2 DATE 1890\n",
       "F1 name= sex= famc/husb= wife= fams/chil=\n  MARR | 1870 | \n  DIVO | 1890 | \n"},
      {"an occupation with place and date",
       "0 @I1@ INDI\n1 OCCU Farmer\n2 PLAC Kent\n2 DATE 1851\n",
       "I1 name= sex= famc/husb= wife= fams/chil=\n  OCCU | 1851 | Farmer, Kent\n"},
      {"TITL replaces the occupation; organisation after it; FROM and TO make a range",
       "0 @I1@ INDI\n1 OCCU\n2 TITL Clerk\n2 ORG Bank of England\n2 FROM 1840\n2 TO 1845\n",
       "I1 name= sex= famc/husb= wife= fams/chil=\n  OCCU | 1840 - 1845 | Clerk, Bank of England\n"},
      {"a residence address puts the locality before the town",
       "0 @I1@ INDI\n1 RESI ignored\n2 PLAC Rose Cottage\n2 TOWN Ashford\n2 LOCA Kennington\n2 TO 1861\n",
       "I1 name= sex= famc/husb= wife= fams/chil=\n  RESI | BEF 1861 | Rose Cottage, Kennington, Ashford\n"},
      {"every part of an address in order; DWEL and PLAC set the same part",
       "0 @I1@ INDI\n1 RESI\n2 COUN England\n2 CO Kent\n2 TOWN Ashford\n2 LOCA Kennington\n2 ROAD High St\n"
       "2 DWEL No 4\n2 DATE ABT 1851\n",
       "I1 name= sex= famc/husb= wife= fams/chil=\n  RESI | ABT 1851 | No 4, High St, Kennington, Ashford, Kent, "
       "England\n"},
      {"level-2 lines outside an entry are passed over",
       "0 @I1@ INDI\n1 NOTE x\n2 DATE 1850\n2 PLAC York\n1 SEX F\n",
       "I1 name= sex=F famc/husb= wife= fams/chil=\n"},
      {"the last line of the file inside an event still makes the event",
       "0 @I1@ INDI\n1 CHR\n2 DATE 1 MAY 1850",
       "I1 name= sex= famc/husb= wife= fams/chil=\n  CHR | 1 MAY 1850 | \n"},
      {"an INDI line without an id gives a record under the empty key",
       "0 INDI\n1 NAME No /Id/\n",
       " name=No Id sex= famc/husb= wife= fams/chil=\n"},
      {"a record with no events has no entries",
       "0 @I1@ INDI\n0 @F1@ FAM\n",
       "I1 name= sex= famc/husb= wife= fams/chil=\nF1 name= sex= famc/husb= wife= fams/chil=\n"},
      {"tags are compared exactly",
       "0 @I1@ indi\n0 @I2@ INDI\n1 name Lower\n1 birt\n2 DATE 1850\n",
       "I2 name= sex= famc/husb= wife= fams/chil=\n"},
      {"an entry ends at the next level-1 line, which is then read",
       "0 @I1@ INDI\n1 OCCU Smith\n1 NAME Ann /Lee/\n1 RESI\n2 PLAC Leeds\n0 @I2@ INDI\n",
       "I1 name=Ann Lee sex= famc/husb= wife= fams/chil=\n  OCCU |  | Smith\n  RESI |  | Leeds\n"
       "I2 name= sex= famc/husb= wife= fams/chil=\n"},
      {"a continued place is one value",
       "0 @I1@ INDI\n1 BIRT\n2 PLAC St Mary's,\n3 CONC  York\n",
       "I1 name= sex= famc/husb= wife= fams/chil=\n  BIRT |  | St Mary's, York\n"},
  };
  // Every case goes through a real file, so the reader's own file handling is exercised too.
  for (const auto& c : cases) EXPECT_EQ(LoadText(c.Gedcom), c.Model) << c.What;
}

// The same list is used for both reads: the first fills it, then a path that cannot be opened must
// not throw and must leave the list with no records, not the record from before.
TEST(GedLoader, file_that_cannot_be_read_empties_the_model) {
  TRecordList records;
  // The temporary file lives until the end of this full expression, so it still exists while it is
  // read.
  ReadGedRecords(TTempFile("0 @I1@ INDI\n").Path(), records);
  ASSERT_EQ(records.Count(), 1u);
  ReadGedRecords("/nonexistent/file.ged", records);
  EXPECT_EQ(records.Count(), 0u);
}

// An ending "/surname/" loses its slashes and is joined to the given names by one space, with
// surrounding spaces trimmed. A surname of nothing or only spaces becomes "[blank]". A slashed
// part followed by more text leaves the value untouched. An empty given part still leaves the
// joining space, so "/Smith/" gives " Smith".
TEST(GedLoader, name_normalisation) {
  struct Case {
    std::string_view Value, Name;
  };
  const Case cases[] = {
      {"John /Smith/", "John Smith"},
      {"John //", "John [blank]"},
      {"John / /", "John [blank]"},
      {"/Smith/", " Smith"},
      {"John /Smith/ Jr", "John /Smith/ Jr"},   // the surname is not at the end
      {"John Smith", "John Smith"},
      {"John   /Smith/  ", "John Smith"},
      {"Anne /de la Tour/", "Anne de la Tour"},
      {"Élise /Brontë/", "Élise Brontë"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NormaliseName(c.Value), c.Name) << c.Value;
}

// NormaliseName and XrefOf settle the usual values without the pattern engine; they must agree with the
// patterns everywhere.
TEST(GedLoader, names_and_links_agree_with_the_patterns) {
  // The reference is built in two steps: first each "/ spaces /" is replaced by "[blank]", then an
  // ending surname is unwrapped as "$1 $2". The lazy first group and the "\s*" before the slash
  // are what trim the spaces between the given names and the surname.
  static const TRegex emptySurname(R"(/\s*/)");
  static const TRegex endingSurname(R"(^(.*?)\s*/(.+)/\s*$)");
  static const TRegex xrefPattern(R"(\@(.+?)\@\s*$)");
  // The values reach the edges of both patterns: tabs and newlines, unclosed slashes, several
  // slashes, a lone slash and multibyte letters.
  const char* const names[] = {
      "John /Smith/", "  John  /Smith/", "/Smith/", "John / Smith /", "John /Smith/  ", "John /Smith/ Jr",
      "John //", "John /  /", "J /S/", "John /van der Berg/", "/ /", "//", "John /Smith/\n", "John\t/Smith/",
      "John /Sm\nith/", "a/b/c/d/", "a/b/ /", "John /Smith", "John Smith/", "/", " / x /", "Élise /Brontë/",
  };
  // Trace for "John //": the first step gives "John [blank]", which has no slashes left, so the
  // second step keeps it, and that is what NormaliseName must give.
  for (const char* name : names) {
    EXPECT_EQ(NormaliseName(name), endingSurname.ReplaceFirst(emptySurname.ReplaceAll(name, "[blank]"), "$1 $2"))
        << name;
  }
  // The link pattern is not anchored at the start, so text may come before the first "@". It needs
  // at least one character between the two signs, and nothing but whitespace after the closing
  // one.
  const char* const links[] = {"@F3@", "@F3@ ", "@@", "@@@", "@a@b@", "@F\n3@", "x@F3@", "@F3", "@ @", "@é@"};
  for (const char* link : links) {
    const auto match = xrefPattern.Match(link);
    // Where the pattern does not match, XrefOf must give the empty string.
    EXPECT_EQ(XrefOf(link), match ? match->Group(1) : "") << link;
  }
}

// DateRangeText reads the usual dates without the pattern engine; it must agree with the pattern everywhere.
TEST(GedLoader, date_range_text_agrees_with_the_pattern) {
  // The pattern takes an optional "BET " or "FROM " lead, a lazy start in group 2, and optionally
  // a "-", "AND" or "TO" separator followed by an end in group 5. Because "(\S.+)" needs at least
  // two characters, "1851-1" cannot split: group 2 widens to the whole "1851-1".
  static const TRegex rangePattern(R"(^(BET\s|FROM\s)?(.+?)(\s*(-|AND|TO)\s*(\S.+))?$)");
  static const TRegex qualified(R"(^(BEF|AFT|ABT))");
  // A non-empty DATE that matches replaces both ends, even when it has no end part and group 5 is
  // empty. Two ends that differ give "from - to", and equal ends give one date. A lone end gets
  // "BEF " unless it already starts with BEF, AFT or ABT.
  auto byPattern = [](std::string from, std::string to, const std::string& date) -> std::string {
    if (!date.empty()) {
      if (const auto match = rangePattern.Match(date)) {
        from = match->Group(2);
        to = match->Group(5);
      }
    }
    if (!from.empty() && !to.empty() && from != to) return from + " - " + to;
    if (!from.empty()) return from;
    if (!to.empty()) return qualified.Test(to) ? to : "BEF " + to;
    return "";
  };
  const char* const dates[] = {
      "1851", "ABT 1851", "12 MAR 1851", "abt 1851", "EST 1851", "Q2 1851", "BEF 1851", "AFT 1851", "1851 ",
      " 1851", "1851-1861", "1851 - 1861", "1851  -1861", "1851-61", "1851-1", "1851-", "-1861", "1851--1861",
      "FROM 1851 TO 1861", "FROM 1851 TO 1851", "FROM 1851", "FROM 1851 TO", "FROM  1851 TO 1861",
      "FROM\t1851 TO 1861", "FROM 1851 TO 1861 ", "FROM ABT 1851 TO 1861", "FROM 1851 TO ABT 1861", "FROM ",
      "FROM", "FROMAGE", "BET 1851 AND 1861", "BET 1851 AND 61", "BET 1851 AND 1", "BET 1851", "BET",
      "BETWEEN 1851 AND 1861", "1851 AND 1861", "1851AND1861", "1851 TO 1861", "1851TO1861", "TOTAL 1851",
      "MAR 1851 TO JUN 1861", "1851 AND 1861 AND 1871", "1851/52", "1851\n", "1851\n-1861", "Bront\xC3\xAB 1851",
      "TO 1861", "AND", "-", "- 1861", "12-13 MAR 1851", "1851 - 1861 - 1871", "1851 TO 1861 TO 1871",
  };
  for (const char* date : dates) {
    // Each date is tried with no ends, with both ends and with only an end, so both the DATE
    // override and every fallback are compared.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"", ""}, {"1840", "1845"}, {"", "1845"}}) {
      EXPECT_EQ(DateRangeText(from, to, date), byPattern(from, to, date)) << from << "|" << to << "|" << date;
    }
  }
}

// The id is taken from "@...@" only when nothing but whitespace follows the closing sign. Text
// before it is allowed ("x @I1@" gives "I1"), while text after it or an empty id gives the empty
// string.
TEST(GedLoader, xref_of_a_value) {
  struct Case {
    std::string_view Value, Id;
  };
  const Case cases[] = {
      {"@F3@", "F3"}, {"@F3@  ", "F3"}, {"F3", ""}, {"@F3", ""}, {"@@", ""}, {"", ""}, {"x @I1@", "I1"},
      {"@F3@ more", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(XrefOf(c.Value), c.Id) << c.Value;
}

// Parts are joined by ", ", and empty parts are passed over. This means an empty first part adds
// no leading separator and an empty middle part adds no doubled one.
TEST(GedLoader, append_part) {
  std::string text;
  AppendPart(text, "");
  EXPECT_EQ(text, "");
  AppendPart(text, "Farmer");
  AppendPart(text, "");
  AppendPart(text, "Kent");
  EXPECT_EQ(text, "Farmer, Kent");
}

// A non-empty DATE wins over FROM and TO. Without one, the ends give a range, one date when they
// are equal, or "BEF" before a lone TO unless it is already qualified ("AFT 1861" stays).
TEST(GedLoader, date_range_text) {
  struct Case {
    std::string_view From, To, Date, Text;
  };
  const Case cases[] = {
      {"", "", "BET 1851 AND 1861", "1851 - 1861"},
      {"", "", "FROM 1851 TO 1861", "1851 - 1861"},
      {"", "", "1851-1861", "1851 - 1861"},
      {"", "", "ABT 1851", "ABT 1851"},
      {"", "", "FROM 1851", "1851"},
      {"", "1861", "", "BEF 1861"},
      {"", "AFT 1861", "", "AFT 1861"},
      {"1840", "1845", "1851", "1851"},   // DATE overrides FROM and TO
      {"1840", "1845", "", "1840 - 1845"},
      {"1840", "1840", "", "1840"},       // equal ends give one date
      {"1840", "", "", "1840"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateRangeText(c.From, c.To, c.Date), c.Text) << c.From << "|" << c.To << "|" << c.Date;
  }
}

}  // namespace
}  // namespace yorvane
