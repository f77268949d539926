// Tidy names, suffixes, subject lines and places.
#include "family/name_tidy.h"

#include <gtest/gtest.h>

#include "family/ged_loader.h"
#include "family/subject_list.h"

namespace yorvane {
namespace {

// Each case starts from the NAME value as a file writes it, through the loader's normalising.
struct TNameCase {
  // This is the raw value, before NormaliseName has run over it.
  const char* Value;     // the NAME line's value
  const char* Tidy;      // as a sentence shows it
  const char* Line;      // the tidy subject line, id I1
};

TEST(TidyName, names_of_real_files_before_and_after) {
  const TNameCase cases[] = {
      {"Victoria  /Hanover/", "Victoria Hanover", "Hanover, Victoria : I1"},
      {"Albert Augustus Charles//", "Albert Augustus Charles", "[blank], Albert Augustus Charles : I1"},
      {"John Alexander //", "John Alexander", "[blank], John Alexander : I1"},
      {"Edward_VII  /Wettin/", "Edward VII Wettin", "Wettin, Edward VII : I1"},
      {"George Victor of_Waldeck//", "George Victor of Waldeck", "[blank], George Victor of Waldeck : I1"},
      {"John Fitzgerald /Kennedy/ Jr.", "John Fitzgerald Kennedy Jr.", "Kennedy, John Fitzgerald Jr. : I1"},
      {"Robert Sargent /Shriver/ III", "Robert Sargent Shriver III", "Shriver, Robert Sargent III : I1"},
      {"Robert /CAPET/ de CLERMONT", "Robert CAPET de CLERMONT", "CAPET, Robert de CLERMONT : I1"},
      {"given name /surname/jr.", "given name surname jr.", "surname, given name jr. : I1"},
      {"John Smith Jr.", "John Smith Jr.", "Smith, John Jr. : I1"},
      {"John Smith Sr", "John Smith Sr", "Smith, John Sr : I1"},
      {"Henry IV", "Henry IV", "Henry IV : I1"},
      {"Jr.", "Jr.", "Jr. : I1"},
      {"Denis R. Reid", "Denis R. Reid", "Reid, Denis R. : I1"},
      {"/Wife/", "Wife", "Wife : I1"},
      {"Elizabeth /_____/", "Elizabeth", "[blank], Elizabeth : I1"},
      {"Gerald R/Jr/Ford/", "Gerald R Jr Ford", "Ford, Gerald R Jr : I1"},
      {"", "", " : I1"},
  };
  // Each value goes through NormaliseName first, so TidyName and TidySubjectLine are tested on the
  // stored form the loader keeps and not on the file's text.
  for (const TNameCase& c : cases) {
    const std::string stored = NormaliseName(c.Value);
    EXPECT_EQ(TidyName(stored), c.Tidy) << c.Value;
    EXPECT_EQ(TidySubjectLine("I1", stored), c.Line) << c.Value;
    // Whatever the input, a tidy name keeps no slash, underscore or bracket; this covers the
    // surname marks, underscores such as those in "Edward_VII" and "/_____/", and the "[blank]"
    // that only the subject line shows for an empty surname.
    EXPECT_EQ(TidyName(stored).find_first_of("/_["), std::string::npos) << c.Value;
  }
}

// The cases show that a suffix is found whatever its case, with or without a final dot, while "V",
// "I" and "R." are rejected even though "II" and "IV" are accepted.
TEST(IsNameSuffix, knows_the_suffixes_and_not_initials) {
  for (const char* word : {"Jr.", "Jr", "jr.", "Sr.", "II", "III", "IV", "Junior", "Esq."}) {
    EXPECT_TRUE(IsNameSuffix(word)) << word;
  }
  for (const char* word : {"V", "R.", "Smith", "I", "", "."}) EXPECT_FALSE(IsNameSuffix(word)) << word;
}

// Each case shows the tidy place: parts split at commas and trimmed, empty parts dropped, and one
// ", " between those left; "Leeds,,Yorkshire, ,England" becomes "Leeds, Yorkshire, England".
TEST(TidyPlace, drops_empty_parts_and_puts_one_blank_after_each_comma) {
  const std::pair<const char*, const char*> cases[] = {
      {"Skorpios, , , , Greece", "Skorpios, Greece"},
      {"Kensington,Palace,London,England", "Kensington, Palace, London, England"},
      {", Versailles, 78646, Yvelines", "Versailles, 78646, Yvelines"},
      {"Leeds,,Yorkshire, ,England", "Leeds, Yorkshire, England"},
      {"  York  ", "York"},
      {", , ,", ""},
      {"", ""},
      {"Hope, Hempstead, Arkansas, USA", "Hope, Hempstead, Arkansas, USA"},
  };
  // A place that is already tidy, the last case, must come back unchanged.
  for (const auto& [place, tidy] : cases) EXPECT_EQ(TidyPlace(place), tidy) << place;
}

}  // namespace
}  // namespace yorvane
