// The exact names of relationships, worked out from the steps of a code: the names by code and sex, and the
// names a timeline built with the setting on gives to the relatives of a drawn family.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "timeline/build.h"
#include "timeline/entry_texts.h"
#include "timeline/open_file.h"
#include "timeline/relationship.h"

namespace yorvane {
namespace {

// One table row: a relationship code and the names expected for a male, a female and an
// unknown-sex relative at its end. All three empty means the code names nothing.
struct TNameCase {
  // The letters trace a path from the subject s: u goes to the parents' family, d with a number to
  // an own family by its position, h or w to a family's husband or wife, c with a number to its
  // child by position. For example, sd1wuh is first own family, its wife, her parents' family, its
  // husband: father-in-law.
  const char* Code;
  const char* Male;
  const char* Female;
  const char* Neutral;
};

// gtest finds this by argument-dependent lookup, so a failing parameter prints as its code rather
// than as the struct's raw bytes.
void PrintTo(const TNameCase& c, std::ostream* os) { *os << "code " << c.Code; }

// The fixture holds no state; each INSTANTIATE_TEST_SUITE_P below supplies a table of rows to it.
class RelationshipNameTest : public ::testing::TestWithParam<TNameCase> {};

// Each row is checked for all three sexes against the overload taking one sex, the sex of the
// individual at the path's end. The code is streamed on failure because the parameter index alone
// does not say which row broke.
TEST_P(RelationshipNameTest, names_the_relative_for_each_sex) {
  const TNameCase& c = GetParam();
  EXPECT_EQ(RelationshipName(TSex::Male, c.Code), c.Male) << c.Code;
  EXPECT_EQ(RelationshipName(TSex::Female, c.Code), c.Female) << c.Code;
  EXPECT_EQ(RelationshipName(TSex::Unknown, c.Code), c.Neutral) << c.Code;
}

// Generations are counted by u steps; the h or w at each step and the child and family numbers do
// not change the word. suhuwuhuw climbs four times (father, his mother, her father, his wife), so
// it is a 2nd great-grandparent. sd1c1d1c1d2c1 descends three times: great-grandchild.
INSTANTIATE_TEST_SUITE_P(
    DirectLine, RelationshipNameTest,
    ::testing::Values(TNameCase{"s", "He", "She", "Subject"},
                      TNameCase{"suh", "father", "mother", "parent"},
                      TNameCase{"suwuh", "grandfather", "grandmother", "grandparent"},
                      TNameCase{"suwuhuw", "great-grandfather", "great-grandmother", "great-grandparent"},
                      TNameCase{"suhuwuhuw", "2nd great-grandfather", "2nd great-grandmother",
                                "2nd great-grandparent"},
                      TNameCase{"suhuhuhuhuhuh", "4th great-grandfather", "4th great-grandmother", "4th great-grandparent"},
                      TNameCase{"sd2c3", "son", "daughter", "child"},
                      TNameCase{"sd1c1d1c1d2c1", "great-grandson", "great-granddaughter", "great-grandchild"},
                      TNameCase{"sd1c1d1c1d1c1d1c1", "2nd great-grandson", "2nd great-granddaughter",
                                "2nd great-grandchild"}));

// Siblings share both parents through the parents' family (uc); a child of a parent's other family shares
// one parent, on the father's side or the mother's.
INSTANTIATE_TEST_SUITE_P(
    SiblingsUnclesNephews, RelationshipNameTest,
    ::testing::Values(TNameCase{"suc2", "brother", "sister", "sibling"},
                      TNameCase{"suhd2c1", "half-brother", "half-sister", "half-sibling"},
                      TNameCase{"suwd3c2", "half-brother", "half-sister", "half-sibling"},
                      TNameCase{"suhuc3", "uncle", "aunt", "parent's sibling"},
                      TNameCase{"suwuc1", "uncle", "aunt", "parent's sibling"},
                      TNameCase{"suhuhuc3", "great-uncle", "great-aunt", "grandparent's sibling"},
                      TNameCase{"suwuhuc2", "great-uncle", "great-aunt", "grandparent's sibling"},
                      TNameCase{"suwuwuhuc2", "2nd great-uncle", "2nd great-aunt", "great-grandparent's sibling"},
                      TNameCase{"suhuhd2c1", "half-uncle", "half-aunt", "parent's half-sibling"},
                      TNameCase{"suwuhuhd2c1", "half great-uncle", "half great-aunt", "grandparent's half-sibling"},
                      TNameCase{"suc2d1c1", "nephew", "niece", "sibling's child"},
                      TNameCase{"suc2d1c1d1c1", "great-nephew", "great-niece", "sibling's grandchild"},
                      TNameCase{"suc2d1c1d1c1d1c1", "2nd great-nephew", "2nd great-niece",
                                "sibling's great-grandchild"},
                      TNameCase{"suhd2c1d1c1", "half-nephew", "half-niece", "half-sibling's child"}));

// Cousins: the degree from the nearer side, removed by the difference, whichever side is longer.
INSTANTIATE_TEST_SUITE_P(
    Cousins, RelationshipNameTest,
    ::testing::Values(TNameCase{"suhuc2d1c1", "first cousin", "first cousin", "first cousin"},
                      TNameCase{"suwuc1d2c4", "first cousin", "first cousin", "first cousin"},
                      TNameCase{"suhuc2d1c1d1c1", "first cousin once removed", "first cousin once removed",
                                "first cousin once removed"},
                      TNameCase{"suhuhuc1d1c1", "first cousin once removed", "first cousin once removed",
                                "first cousin once removed"},
                      TNameCase{"suwuhuwuc1d1c1", "first cousin twice removed", "first cousin twice removed",
                                "first cousin twice removed"},
                      TNameCase{"suhuhuc1d1c1d1c1", "second cousin", "second cousin", "second cousin"},
                      TNameCase{"suhuwuc1d1c1d1c1d1c1d1c1", "second cousin twice removed",
                                "second cousin twice removed", "second cousin twice removed"},
                      TNameCase{"suhuhuhuc1d1c1d1c1d1c1", "third cousin", "third cousin", "third cousin"},
                      TNameCase{"suhuhuc1d1c1d1c1d1c1d1c1d1c1", "second cousin three times removed",
                                "second cousin three times removed", "second cousin three times removed"},
                      TNameCase{"suhuhuhuhuhuhuhuhuhuhuhuc1d1c1d1c1d1c1d1c1d1c1d1c1d1c1d1c1d1c1d1c1d1c1",
                                "eleventh cousin", "eleventh cousin", "eleventh cousin"},
                      TNameCase{"suhuhd2c1d1c1", "half first cousin", "half first cousin", "half first cousin"}));

// Marriages: spouses, in-laws on both sides of a marriage, step-relatives.
INSTANTIATE_TEST_SUITE_P(
    Marriages, RelationshipNameTest,
    ::testing::Values(TNameCase{"sd1w", "husband", "wife", "spouse"},
                      TNameCase{"sd2h", "husband", "wife", "spouse"},
                      TNameCase{"sd1wuh", "father-in-law", "mother-in-law", "parent-in-law"},
                      TNameCase{"sd1wuc3", "brother-in-law", "sister-in-law", "sibling-in-law"},
                      TNameCase{"suc2d1w", "brother-in-law", "sister-in-law", "sibling-in-law"},
                      TNameCase{"sd1c1d1w", "son-in-law", "daughter-in-law", "child-in-law"},
                      TNameCase{"sd1c1d1c1d1h", "grandson-in-law", "granddaughter-in-law", "grandchild-in-law"},
                      TNameCase{"suhd2w", "step-father", "step-mother", "step-parent"},
                      TNameCase{"suwd2h", "step-father", "step-mother", "step-parent"},
                      TNameCase{"suhd2wd1c1", "step-brother", "step-sister", "step-sibling"},
                      TNameCase{"sd1wd2c1", "step-son", "step-daughter", "step-child"}));

// Anyone else: a chain from the nearest named relatives, the sex of each link as far as the code tells it
// (a husband is male, a wife female, a child unknown).
INSTANTIATE_TEST_SUITE_P(
    Chains, RelationshipNameTest,
    ::testing::Values(
        TNameCase{"sd1wuhuc2d1c1", "wife's first cousin", "wife's first cousin", "wife's first cousin"},
        TNameCase{"sd1huhuc1", "husband's uncle", "husband's aunt", "husband's parent's sibling"},
        TNameCase{"sd1wuhuh", "wife's grandfather", "wife's grandmother", "wife's grandparent"},
        TNameCase{"suhuc1d1w", "parent's sibling's husband", "parent's sibling's wife", "parent's sibling's spouse"},
        TNameCase{"sd1wuhuc2d1w", "wife's parent's sibling's husband", "wife's parent's sibling's wife",
                  "wife's parent's sibling's spouse"},
        TNameCase{"suhd2wd1h", "step-mother's husband", "step-mother's wife", "step-mother's spouse"},
        TNameCase{"suhd2wuc1", "step-mother's brother", "step-mother's sister", "step-mother's sibling"},
        TNameCase{"suc1d1wuh", "sister-in-law's father", "sister-in-law's mother", "sister-in-law's parent"},
        TNameCase{"suhuhuc1d1c1d1h", "first cousin once removed's husband", "first cousin once removed's wife",
                  "first cousin once removed's spouse"},
        TNameCase{"sd1wd1h", "wife's husband", "wife's wife", "wife's spouse"},
        // A child whose own parents' family is not the one that lists it.
        TNameCase{"sd1c1uh", "child's father", "child's mother", "child's parent"}));

// None of these end on an individual: empty, su and sd1hu stop at a family, suu takes two family
// steps in a row, and sxh and husband hold letters that are not steps. Each gives an empty name
// for every sex.
INSTANTIATE_TEST_SUITE_P(NotCodes, RelationshipNameTest,
                         ::testing::Values(TNameCase{"", "", "", ""}, TNameCase{"su", "", "", ""},
                                           TNameCase{"sd1hu", "", "", ""},
                                           TNameCase{"sxh", "", "", ""}, TNameCase{"suu", "", "", ""},
                                           TNameCase{"husband", "", "", ""}));

// The sexes of the individuals on the way name the links of a chain.
TEST(RelationshipNameOnPath, names_each_link_by_its_sex) {
  using enum TSex;
  // One sex per individual on the path, subject first: subject, sister (c2), her son (c1), his
  // wife (w). The sister's sex makes the link a sibling, the son's makes it nephew, and the chain
  // ends with the wife.
  const std::vector<TSex> nephewsWife{Male, Female, Male, Female};
  EXPECT_EQ(RelationshipName("suc2d1c1d1w", nephewsWife), "nephew's wife");
  // With the son's sex unknown, no nephew/niece word fits, so the neutral sibling's child stands
  // for that link and the wife is chained onto it.
  const std::vector<TSex> unknownNephew{Male, Female, Unknown, Female};
  EXPECT_EQ(RelationshipName("suc2d1c1d1w", unknownNephew), "sibling's child's wife");
  // A female subject, her husband, a daughter of his second family (d2), and her husband: the
  // first three give step-daughter, the last adds 's husband.
  const std::vector<TSex> stepDaughtersHusband{Female, Male, Female, Male};
  EXPECT_EQ(RelationshipName("sd1hd2c1d1h", stepDaughtersHusband), "step-daughter's husband");
  // One sex per individual, the subject's first.
  EXPECT_EQ(RelationshipName("suc2d1c1d1w", std::vector<TSex>{Male, Female, Female}), "");
  // A path of just the subject takes its pronoun from the one sex given.
  EXPECT_EQ(RelationshipName("s", std::vector<TSex>{Female}), "She");
}

// The drawn family of tests/fixtures/relatives.ged, as seen from Sam Subject (I1); every individual is born,
// and the id of each says who it is to Sam:
//
//  GREAT_GRANDFATHER = GREAT_GRANDMOTHER            MOTHERS_GRANDFATHER = MOTHERS_GRANDMOTHER
//         |                                                   |
//    +----+-----------------+                           +-----+------------+
//    |                      |                           |                  |
//  GRANDFATHER =         GREAT_UNCLE =                MOTHERS_MOTHER =    GREAT_AUNT
//  GRANDMOTHER           GREAT_UNCLES_WIFE            MOTHERS_FATHER
//    |                      |                           |
//    +--------+             PARENTS_COUSIN =            |
//    |        |             PARENTS_COUSINS_HUSBAND     |
//    |     UNCLE =             |                        |
//    |     UNCLES_WIFE         SECOND_COUSIN            |   (GREAT_AUNT dies in 1930)
//    |        |                                         |
//    |     COUSIN = COUSINS_WIFE                        |
//    |        |                                         |
//    |     COUSINS_SON                                  |
//  FATHER =========================================== MOTHER
//  FATHER = STEPMOTHER = STEPMOTHERS_HUSBAND             |
//         |            |                          +------+------+
//   HALF_BROTHER    STEPSISTER                    |             |
//                                                 I1 = WIFE     SISTER = SISTERS_HUSBAND
//                                                   |                |
//                                                  SON = SONS_WIFE  SISTERS_CHILD (no SEX)
//
//  WIFES_GRANDFATHER = WIFES_GRANDMOTHER (married 1935, after Sam and WIFE)
//         |
//    +----+----------------+
//    |                     |
//  WIFES_FATHER =        WIFES_UNCLE = WIFES_UNCLES_WIFE
//  WIFES_MOTHER            |
//    |                   WIFES_COUSIN
//    +------+-------+
//    |              |
//  WIFE        WIFES_BROTHER
class DrawnFamilyTest : public ::testing::Test {
 protected:
  // Runs before each test. The fixture holds no shared timeline, so each test must build its own
  // through Relationships.
  void SetUp() override {
    file_ = TOpenFile::Read(YORVANE_FIXTURE_DIR "/relatives.ged");
    request_.SubjectId = "I1";
    // A fixed date keeps the timeline independent of the day the tests run.
    request_.Today = "20261214";
    // Both ends of the generation window are set to 3 so that great-grandparents, three levels up,
    // get entries and appear in the expected map.
    request_.Settings.MaxLevel = 3;
    request_.Settings.MinLevel = 3;
  }

  // Builds the timeline, and gives each individual's relationship by its id.
  std::map<std::string, std::string> Relationships(bool nameRelationships) {
    // Stored before Build because the build reads it. Each call rebuilds and replaces timeline_,
    // and Descriptions reads whichever build came last.
    request_.Settings.NameRelationships = nameRelationships;
    // The same workspace_ serves every build within one test.
    timeline_ = Build(*file_, request_, workspace_);
    std::map<std::string, std::string> relationships;
    const TEntryTexts texts = timeline_->Texts();
    // An individual with several events writes the same id key more than once, so the map ends
    // with one entry per individual. Family events fail IsIndividual and are skipped, which keeps
    // couples out of the map.
    for (const auto& [key, e] : timeline_->Events()) {
      if (HasRecord(e) && e.Record.IsIndividual()) {
        relationships[std::string(texts.RecordId(e))] = texts.Relationship(e);
      }
    }
    return relationships;
  }
  // The descriptions of the timeline's rows.
  std::vector<std::string> Descriptions() const {
    // Needs a prior Relationships call; timeline_ is empty until then.
    std::vector<std::string> descriptions;
    for (const TGridRow& row : timeline_->Rows()) {
      // Rows without an Entry carry no event text and are left out.
      if (row.Entry) descriptions.emplace_back(row.Description);
    }
    return descriptions;
  }

  // Read once in SetUp; every build in the test reads from it.
  std::shared_ptr<const TOpenFile> file_;
  TBuildRequest request_;
  TBuildWorkspace workspace_;
  // Kept so Descriptions can read the rows of the last build.
  std::shared_ptr<const TTimeline> timeline_;
};

// Map equality also fails if any individual is missing or extra, so this checks that every born
// individual in the fixture gets exactly this name. COUSINS_SON and PARENTS_COUSIN both come out
// as first cousin once removed, whichever side is longer. SISTERS_CHILD has no sex and takes the
// neutral name. Relatives with no single word, such as UNCLES_WIFE, get a chain.
TEST_F(DrawnFamilyTest, every_relative_gets_its_exact_name) {
  const std::map<std::string, std::string> expected{
      {"I1", "He"},
      {"FATHER", "father"},
      {"MOTHER", "mother"},
      {"SISTER", "sister"},
      {"SISTERS_HUSBAND", "brother-in-law"},
      {"SISTERS_CHILD", "sibling's child"},
      {"STEPMOTHER", "step-mother"},
      {"HALF_BROTHER", "half-brother"},
      {"STEPMOTHERS_HUSBAND", "step-mother's husband"},
      {"STEPSISTER", "step-sister"},
      {"GRANDFATHER", "grandfather"},
      {"GRANDMOTHER", "grandmother"},
      {"UNCLE", "uncle"},
      {"UNCLES_WIFE", "uncle's wife"},
      {"COUSIN", "first cousin"},
      {"COUSINS_WIFE", "first cousin's wife"},
      {"COUSINS_SON", "first cousin once removed"},
      {"GREAT_GRANDFATHER", "great-grandfather"},
      {"GREAT_GRANDMOTHER", "great-grandmother"},
      {"GREAT_UNCLE", "great-uncle"},
      {"GREAT_UNCLES_WIFE", "great-uncle's wife"},
      {"PARENTS_COUSIN", "first cousin once removed"},
      {"PARENTS_COUSINS_HUSBAND", "first cousin once removed's husband"},
      {"SECOND_COUSIN", "second cousin"},
      {"MOTHERS_FATHER", "grandfather"},
      {"MOTHERS_MOTHER", "grandmother"},
      {"MOTHERS_GRANDFATHER", "great-grandfather"},
      {"MOTHERS_GRANDMOTHER", "great-grandmother"},
      {"GREAT_AUNT", "great-aunt"},
      {"WIFE", "wife"},
      {"SON", "son"},
      {"SONS_WIFE", "daughter-in-law"},
      {"WIFES_FATHER", "father-in-law"},
      {"WIFES_MOTHER", "mother-in-law"},
      {"WIFES_BROTHER", "brother-in-law"},
      {"WIFES_GRANDFATHER", "wife's grandfather"},
      {"WIFES_GRANDMOTHER", "wife's grandmother"},
      {"WIFES_UNCLE", "wife's uncle"},
      {"WIFES_UNCLES_WIFE", "wife's uncle's wife"},
      {"WIFES_COUSIN", "wife's first cousin"},
  };
  // The expected map is built from true, the setting on.
  EXPECT_EQ(Relationships(true), expected);
}

TEST_F(DrawnFamilyTest, names_fill_the_sentences_of_relatives_and_couples) {
  // Called only for its build; Descriptions then reads the rows of that timeline.
  Relationships(true);
  const std::vector<std::string> descriptions = Descriptions();
  // A description must match a whole row text exactly, so a missing or extra word fails the check.
  const auto has = [&](const std::string& description) {
    return std::find(descriptions.begin(), descriptions.end(), description) != descriptions.end();
  };
  // The male subject gives the possessive His, then the relationship, the name and the event's
  // words.
  EXPECT_TRUE(has("His first cousin once removed Carl CousinsSon was born"));
  EXPECT_TRUE(has("His great-aunt Agatha GreatAunt died"));
  EXPECT_TRUE(has("His sibling's child Robin SistersChild was born"));
  // Neither partner was reached when the family was: the wife is named on the way through the family.
  EXPECT_TRUE(has("His wife's grandmother Wilma WifesGrandmother married Wilfred WifesGrandfather"));
}

// With the setting off, the words come from the code-to-word table, which has fewer entries and
// shorter words.
TEST_F(DrawnFamilyTest, without_the_setting_the_table_gives_its_words) {
  const std::map<std::string, std::string> words = Relationships(false);
  // The step-mother's word is the same in both modes.
  EXPECT_EQ(words.at("STEPMOTHER"), "step-mother");
  // The first cousin row of the table also takes the once-removed codes, so both of these read
  // just cousin.
  EXPECT_EQ(words.at("COUSINS_SON"), "cousin");
  EXPECT_EQ(words.at("PARENTS_COUSIN"), "cousin");
  EXPECT_EQ(words.at("SECOND_COUSIN"), "2nd cousin");
  // The table names no great-aunt reached through the mother, and no wife's cousin, so both are
  // empty. at throws if an id is absent, which also fails the test.
  EXPECT_EQ(words.at("GREAT_AUNT"), "");
  EXPECT_EQ(words.at("WIFES_COUSIN"), "");
  const std::vector<std::string> descriptions = Descriptions();
  // With an empty relationship, the row carries the bare name with no possessive before it.
  EXPECT_NE(std::find(descriptions.begin(), descriptions.end(), "Agatha GreatAunt died"), descriptions.end());
  const std::string couple = "Wilma WifesGrandmother married Wilfred WifesGrandfather";
  // The couple row of the wife's grandparents likewise carries only names here.
  EXPECT_NE(std::find(descriptions.begin(), descriptions.end(), couple), descriptions.end());
}

// Queen Victoria's timeline in royal92.ged: with the setting on, every row of a relative or a couple begins
// with her possessive and the relationship, none with a bare name.
TEST(RoyalRelatives, every_row_of_a_relative_names_the_relationship) {
  // Only NameRelationships is set; the other settings keep the defaults of TBuildRequest.
  const auto file = TOpenFile::Read(YORVANE_GEDCOM_DIR "/royal92.ged");
  TBuildRequest request;
  request.SubjectId = "I1";
  // A fixed date, as in the drawn family's SetUp, keeps the result independent of the run day.
  request.Today = "20261214";
  request.Settings.NameRelationships = true;
  TBuildWorkspace workspace;
  const auto timeline = Build(*file, request, workspace);
  const TEntryTexts texts = timeline->Texts();
  // Counts the rows actually checked, so the final check fails if the loop tests nothing.
  std::size_t rows = 0;
  for (const TGridRow& row : timeline->Rows()) {
    // Rows with no entry, or whose event has no record, have no relative to name and are skipped.
    if (!row.Entry || !HasRecord(row.Entry->second)) continue;
    ++rows;
    const std::string_view description = row.Description;
    // The subject is female, so a relative's row opens with Her and her own rows with She.
    // Anything else, such as a bare name, fails.
    EXPECT_TRUE(description.starts_with("Her ") || description.starts_with("She ")) << description;
    if (row.Entry->second.Record.IsIndividual()) {
      // Couple rows are covered by the prefix check alone; an individual's row must also have a
      // non-empty relationship.
      EXPECT_FALSE(texts.Relationship(row.Entry->second).empty()) << description;
    }
  }
  // A lower bound that stops the test passing on a near-empty timeline; it is not an exact count
  // of rows.
  EXPECT_GT(rows, 300u);
}

}  // namespace
}  // namespace yorvane
