// The words of relationship codes: the table of codes to words, by sex.
#include <gtest/gtest.h>

#include "timeline/relative_walk.h"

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
  TPFData male, female, unknown;
  male.Sex = "M";
  female.Sex = "F";
  unknown.Sex = "U";
  EXPECT_EQ(RelationshipWord(&male, c.Code), c.Male) << c.Code;
  EXPECT_EQ(RelationshipWord(&female, c.Code), c.Female) << c.Code;
  EXPECT_EQ(RelationshipWord(&unknown, c.Code), c.Neutral) << c.Code;
  EXPECT_EQ(RelationshipWord(nullptr, c.Code), c.Neutral) << c.Code;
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

TEST(StripDigits, removes_every_run_of_digits) {
  EXPECT_EQ(StripDigits("sd1c2"), "sdc");
  EXPECT_EQ(StripDigits("sd12c345h"), "sdch");
  EXPECT_EQ(StripDigits(""), "");
}

}  // namespace
}  // namespace yorvane
