// The words of relationship codes: the table of codes to words, by sex.
#include <gtest/gtest.h>

#include "timeline/relationship.h"

namespace yorvane {
namespace {

struct TWordCase {
  const char* Code;
  const char* Male;
  const char* Female;
  const char* Neutral;
};

void PrintTo(const TWordCase& c, std::ostream* os) { *os << "code " << c.Code; }

class RelationshipWordTest : public ::testing::TestWithParam<TWordCase> {};

TEST_P(RelationshipWordTest, gives_the_word_for_each_sex) {
  const TWordCase& c = GetParam();
  EXPECT_EQ(RelationshipWord(TSex::Male, c.Code), c.Male) << c.Code;
  EXPECT_EQ(RelationshipWord(TSex::Female, c.Code), c.Female) << c.Code;
  EXPECT_EQ(RelationshipWord(TSex::Unknown, c.Code), c.Neutral) << c.Code;
  // The shape tree gives the same word from the code's shape.
  TShapeTree shapes;
  if (!std::string_view(c.Code).empty()) EXPECT_EQ(shapes.Word(shapes.OfCode(c.Code), TSex::Male), c.Male) << c.Code;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, RelationshipWordTest,
    ::testing::Values(
        TWordCase{"s", "He", "She", "Subject"},
        TWordCase{"suh", "father", "mother", "parent"},
        TWordCase{"suw", "father", "mother", "parent"},
        TWordCase{"suc2", "brother", "sister", "sibling"},
        TWordCase{"suhuw", "grandfather", "grandmother", "grandparent"},
        TWordCase{"suwuhuw", "gt-grandfather", "gt-grandmother", "gt-grandparent"},
        TWordCase{"sd1w", "husband", "wife", "spouse"},
        TWordCase{"sd12h", "husband", "wife", "spouse"},
        TWordCase{"suhd2w", "step-father", "step-mother", "step-parent"},
        TWordCase{"sd1wuc3", "brother-in-law", "sister-in-law", "sibling-in-law"},
        TWordCase{"sd1wuh", "father-in-law", "mother-in-law", "parent-in-law"},
        TWordCase{"sd1c1d1c2", "grandson", "granddaughter", "grandchild"},
        TWordCase{"sd1c1d1c1d2c1", "gt-grandson", "gt-granddaughter", "gt-grandchild"},
        TWordCase{"suhd2c1", "half-brother", "half-sister", "half-sibling"},
        TWordCase{"suc2d1c1", "nephew", "niece", ""},
        TWordCase{"sd1c1", "son", "daughter", "child"},
        TWordCase{"suwuc4", "uncle", "aunt", ""},
        TWordCase{"sd1wd2c1", "step-son", "step-daughter", "step-child"},
        TWordCase{"sd1c1d1w", "son-in-law", "daughter-in-law", "child-in-law"},
        TWordCase{"sd1c1d1c1d1h", "grandson-in-law", "granddaughter-in-law", "grandchild-in-law"},
        TWordCase{"suhd2wd1c1", "step-brother", "step-sister", "step-sibling"},
        TWordCase{"suhuhuc3", "great-uncle", "great-aunt", ""},
        // Where patterns overlap the earlier row wins: the first cousin row takes this code.
        TWordCase{"suhuhuc2d1c1", "cousin", "cousin", "cousin"},
        TWordCase{"suhuc2d1c1", "cousin", "cousin", "cousin"},
        TWordCase{"suhuc2d1c1d1c1", "cousin", "cousin", "cousin"},
        TWordCase{"suhuhuc1d1c1d1c1", "2nd cousin", "2nd cousin", "2nd cousin"},
        // A great-uncle through a mother, the subject's own family and unknown shapes name nothing.
        TWordCase{"suwuhuc2", "", "", ""},
        TWordCase{"sd1", "", "", ""},
        TWordCase{"su", "", "", ""},
        TWordCase{"sd1c1d1wuc2", "", "", ""},
        TWordCase{"", "", "", ""}));

// One step limit serves the walk and the rows: an individual at most MaxDistance steps away passes (its shape
// has 1 + 2k letters for k steps), and a family only when the individual it was reached through is fewer
// than MaxDistance steps away (one letter more).
TEST(StepLimit, individuals_within_the_distance_and_families_of_nearer_individuals_pass) {
  struct TCase {
    const char* Shape;
    int MaxDistance;
    bool Beyond;
  };
  const TCase cases[] = {
      {"s", 1, false},       {"su", 1, false},        {"suh", 1, false},       {"suhu", 1, true},
      {"suhuh", 1, true},    {"sd", 1, false},        {"sdc", 1, false},       {"sdcd", 1, true},
      {"suhuh", 2, false},   {"suhuhu", 2, true},     {"suhuhuh", 2, true},    {"sdcdcdcdcdc", 5, false},
      {"sdcdcdcdcdcd", 5, true}, {"suhuhuhuhuhuhuhuhuhuhuh", 0, false}};
  for (const TCase& c : cases) {
    EXPECT_EQ(BeyondStepLimit(std::string_view(c.Shape).size(), c.MaxDistance), c.Beyond)
        << c.Shape << " at " << c.MaxDistance;
  }
}

TEST(StripDigits, removes_every_run_of_digits) {
  EXPECT_EQ(StripDigits("sd1c2"), "sdc");
  EXPECT_EQ(StripDigits("sd12c345h"), "sdch");
  EXPECT_EQ(StripDigits(""), "");
}

}  // namespace
}  // namespace yorvane
