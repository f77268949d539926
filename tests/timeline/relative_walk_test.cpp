// The relative walk: the codes it gives, the phrases and couple texts of the entries, and its limits.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "family_builder.h"
#include "timeline/entry_texts.h"

namespace yorvane {
namespace {

// Walks from a subject over the records a test builds.
class WalkTest : public testing::TBuildTest {
 protected:
  const std::string& SubjectTitle() const { return Timeline().SubjectTitle(); }
};

//                  GGF = GGM                                   F_GGP
//                     |
//          +----------+-----------+
//      GrandFather = GrandMother    GreatUncle                 F_GP
//                |
//          +-----+------------+
//      Father = Mother   Uncle                                 F_PARENTS (and Father = StepMother: F_FATHER2)
//          |                         |
//    +-----+-----+                HalfBrother
//  Subject     Sister
//  Subject = Wife                                              F_OWN
//          |
//         Son = DaughterInLaw                                  F_SON
//               |
//            Grandson = GrandsonWife                           F_GRANDSON
//                   |
//              GreatGrandson
class RelativeWalkTest : public WalkTest {
 protected:
  void SetUp() override {
    b_.Person("GGF", "Giles Smith", "M", {{"BIRT", "1760", ""}});
    b_.Person("GGM", "Gwen Smith", "F", {{"BIRT", "1765", ""}});
    b_.Person("GrandFather", "George Smith", "M", {{"BIRT", "1790", ""}});
    b_.Person("GreatUncle", "Gerald Smith", "M", {{"BIRT", "1792", ""}});
    b_.Person("GrandMother", "Grace Hill", "F", {{"BIRT", "1795", ""}});
    b_.Person("Father", "William Smith", "M", {{"BIRT", "1820", ""}});
    b_.Person("Uncle", "Fred Smith", "M", {{"BIRT", "1822", ""}});
    b_.Person("Mother", "Mary Brown", "F", {{"BIRT", "1825", ""}});
    b_.Person("StepMother", "Ann Green", "F", {{"BIRT", "1830", ""}});
    b_.Person("HalfBrother", "Harry Smith", "M", {{"BIRT", "1870", ""}});
    b_.Person("Subject", "John Smith", "M", {{"BIRT", "12 MAR 1850", "Leeds"}});
    b_.Person("Sister", "Jane Smith", "F", {{"BIRT", "1852", ""}});
    b_.Person("Wife", "Ann Jones", "F", {{"BIRT", "1855", ""}});
    b_.Person("Son", "Tom Smith", "M", {{"BIRT", "1877", ""}});
    b_.Person("DaughterInLaw", "Kate Lee", "F", {{"BIRT", "1880", ""}});
    b_.Person("Grandson", "Sam Smith", "M", {{"BIRT", "1900", ""}});
    b_.Person("GrandsonWife", "Rose Ray", "F", {{"BIRT", "1902", ""}});
    b_.Person("GreatGrandson", "Ben Smith", "M", {{"BIRT", "1925", ""}});
    b_.Family("F_GGP", "GGF", "GGM", {"GrandFather", "GreatUncle"});
    b_.Family("F_GP", "GrandFather", "GrandMother", {"Father", "Uncle"});
    b_.Family("F_PARENTS", "Father", "Mother", {"Subject", "Sister"}, {{"MARR", "1848", "York"}});
    b_.Family("F_FATHER2", "Father", "StepMother", {"HalfBrother"}, {{"MARR", "1868", ""}});
    b_.Family("F_OWN", "Subject", "Wife", {"Son"}, {{"MARR", "1875", ""}});
    b_.Family("F_SON", "Son", "DaughterInLaw", {"Grandson"}, {{"MARR", "1898", ""}});
    b_.Family("F_GRANDSON", "Grandson", "GrandsonWife", {"GreatGrandson"}, {{"MARR", "1922", ""}});
  }

  void Walk() { WalkTest::Walk("Subject"); }
};

TEST_F(RelativeWalkTest, gives_every_record_the_code_of_its_first_path) {
  Walk();
  const std::map<std::string, std::string> expected{
      {"Subject", "s"},          {"F_PARENTS", "su"},     {"Father", "suh"},           {"Mother", "suw"},
      {"Sister", "suc2"},        {"F_OWN", "sd1"},        {"Wife", "sd1w"},            {"Son", "sd1c1"},
      {"F_GP", "suhu"},          {"GrandFather", "suhuh"}, {"GrandMother", "suhuw"},   {"Uncle", "suhuc2"},
      {"F_FATHER2", "suhd2"},    {"StepMother", "suhd2w"}, {"HalfBrother", "suhd2c1"}, {"F_SON", "sd1c1d1"},
      {"DaughterInLaw", "sd1c1d1w"}, {"Grandson", "sd1c1d1c1"}, {"F_GGP", "suhuhu"},   {"GGF", "suhuhuh"},
      {"GreatUncle", "suhuhuc2"}, {"F_GRANDSON", "sd1c1d1c1d1"}, {"GreatGrandson", "sd1c1d1c1d1c1"}};
  for (const auto& [id, code] : expected) EXPECT_EQ(CodeOf(id), code) << id;
  EXPECT_EQ(SubjectTitle(), "John Smith (Id: Subject)");
  EXPECT_EQ(Timeline().SubjectBirthKey().Text(), "18500312=");
}

// The level the walk gives a record, which the chart's generation window reads: a partner counts one above
// the family it was reached through, a child one below.
TEST_F(RelativeWalkTest, gives_every_record_the_level_of_its_path) {
  b_.Person("Nephew", "Ned Orr", "M", {{"BIRT", "1875", ""}});
  b_.Person("WifeFather", "Walt Jones", "M", {{"BIRT", "1825", ""}});
  b_.Family("F_SISTER", "", "Sister", {"Nephew"});
  b_.Family("F_WIFE_PARENTS", "WifeFather", "", {"Wife"});
  Walk();
  const struct {
    const char* Id;
    const char* Shape;
    int Level;
  } cases[] = {{"Subject", "s", 0},       {"Father", "suh", 1},          {"Wife", "sdw", 1},
               {"Son", "sdc", -1},        {"Nephew", "sucdc", -2},       {"WifeFather", "sdwuh", 2},
               {"GrandMother", "suhuw", 2}, {"HalfBrother", "suhdc", 0}, {"F_OWN", "sd", 0}};
  for (const auto& c : cases) {
    const TRecordRef record = Find(c.Id).value();
    EXPECT_EQ(Timeline().Reach().ShapeText(record), c.Shape) << c.Id;
    EXPECT_EQ(Timeline().Reach().LevelOf(record), c.Level) << c.Id;
  }
}

TEST_F(RelativeWalkTest, names_relatives_and_couples_from_the_subject) {
  Walk();
  const std::map<std::string, std::string> expected{
      {"Subject", "He"},
      {"Father", "His father William Smith"},
      {"Sister", "His sister Jane Smith"},
      {"StepMother", "His step-mother Ann Green"},
      {"HalfBrother", "His half-brother Harry Smith"},
      {"Uncle", "His uncle Fred Smith"},
      {"GrandFather", "His grandfather George Smith"},
      {"Son", "His son Tom Smith"},
      {"DaughterInLaw", "His daughter-in-law Kate Lee"},
      {"Grandson", "His grandson Sam Smith"},
      // The parents' family is met before either parent is visited: equal fallback codes put the wife first.
      {"F_PARENTS", "His mother Mary Brown & William Smith"},
      // The father has his code by then; the step-mother only the longer fallback.
      {"F_FATHER2", "His father William Smith & Ann Green"},
      {"F_OWN", "He & Ann Jones"},
      {"F_GP", "His grandmother Grace Hill & George Smith"},
      {"F_SON", "His son Tom Smith & Kate Lee"}};
  for (const auto& [id, who] : expected) EXPECT_EQ(WhoOf(id), who) << id;
}

TEST_F(RelativeWalkTest, generation_window_is_one_wider_for_the_walk_than_for_the_entries) {
  settings_.MaxLevel = 1;
  settings_.MinLevel = 1;
  Walk();
  // Grandparents (level 2) are visited but not added; through their parents' family the great-uncle (level 1)
  // is added. Great-grandparents (level 3) are reached but not visited, so their families are not followed.
  EXPECT_EQ(WhoOf("GrandFather"), "(none)");
  EXPECT_EQ(WhoOf("GreatUncle"), "His great-uncle Gerald Smith");
  EXPECT_EQ(CodeOf("GGF"), "suhuhuh");
  EXPECT_EQ(WhoOf("GGF"), "(none)");
  // Below: grandchildren (level -2) are visited but not added; great-grandchildren (level -3) not visited.
  EXPECT_EQ(WhoOf("Son"), "His son Tom Smith");
  EXPECT_EQ(WhoOf("Grandson"), "(none)");
  EXPECT_EQ(CodeOf("F_GRANDSON"), "sd1c1d1c1d1");
  EXPECT_EQ(CodeOf("GreatGrandson"), "sd1c1d1c1d1c1");
  EXPECT_EQ(WhoOf("GreatGrandson"), "(none)");
}

TEST_F(RelativeWalkTest, default_window_leaves_out_great_grandparents) {
  Walk();
  EXPECT_EQ(WhoOf("GrandFather"), "His grandfather George Smith");
  EXPECT_EQ(WhoOf("GGF"), "(none)");  // level 3: visited, not added
  EXPECT_EQ(WhoOf("GreatGrandson"), "(none)");
}

TEST_F(RelativeWalkTest, step_limit_reaches_but_does_not_visit_the_next_ring) {
  settings_.MaxDistance = 1;
  Walk();
  for (const char* id : {"Father", "Mother", "Sister", "Wife", "Son"}) EXPECT_NE(WhoOf(id), "(none)") << id;
  // Two steps away: reached (coded) but not visited, so nothing of theirs or beyond is added.
  for (const char* id : {"GrandFather", "Uncle", "StepMother", "HalfBrother", "DaughterInLaw", "Grandson"}) {
    EXPECT_EQ(WhoOf(id), "(none)") << id;
  }
  EXPECT_EQ(CodeOf("GrandFather"), "suhuh");
  EXPECT_EQ(CodeOf("Grandson"), "sd1c1d1c1");
  EXPECT_EQ(CodeOf("GreatGrandson"), "");
  EXPECT_EQ(CodeOf("GGF"), "");
}

TEST_F(RelativeWalkTest, subject_of_unknown_sex_gives_phrases_without_a_possessive) {
  b_.Record("Subject").Sex = "";
  Walk();
  EXPECT_EQ(WhoOf("Subject"), "Subject");
  EXPECT_EQ(WhoOf("Father"), " father William Smith");
  EXPECT_EQ(WhoOf("F_OWN"), "Subject & Ann Jones");
}

TEST_F(RelativeWalkTest, subject_naming_no_record_visits_nothing) {
  WalkTest::Walk("NOBODY");
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(SubjectTitle(), "");
  EXPECT_EQ(Timeline().Subject(), kNoRecord);
  EXPECT_EQ(Timeline().EntryRowCount(), 0u);
  EXPECT_EQ(CodeOf("Father"), "");
}

TEST_F(RelativeWalkTest, ids_are_looked_up_ignoring_case) {
  WalkTest::Walk("subject");
  EXPECT_EQ(CodeOf("Subject"), "s");
  EXPECT_EQ(SubjectTitle(), "John Smith (Id: subject)");
}

TEST_F(WalkTest, family_listed_twice_counts_both_mentions) {
  b_.Person("S", "Sue Day", "F", {{"BIRT", "1850", ""}});
  b_.Person("H1", "Hal Day", "M");
  b_.Person("H2", "Hugh Law", "M");
  b_.Family("F1", "H1", "S", {}, {{"MARR", "1870", ""}});
  b_.Family("F2", "H2", "S", {}, {{"MARR", "1880", ""}});
  // S's own families: F1, F1 again, F2.
  b_.Record("S").Links = {"F1", "F1", "F2"};
  const std::size_t reached = Walk("S");
  EXPECT_EQ(CodeOf("F1"), "sd1");
  EXPECT_EQ(CodeOf("F2"), "sd3");
  // The subject as wife comes first in her couple texts.
  std::vector<std::string> couples;
  for (const auto& [key, e] : Events()) {
    if (e.Kind == TEntryKind::Marriage) couples.push_back(Timeline().Texts().Who(e));
  }
  EXPECT_EQ(couples, (std::vector<std::string>{"She & Hal Day", "She & Hugh Law"}));
  EXPECT_EQ(reached, 5u);
}

TEST_F(WalkTest, family_without_husband_names_him_blank) {
  b_.Person("S", "John Smith", "M", {{"BIRT", "1850", ""}});
  b_.Person("M", "Mary Brown", "F");
  b_.Family("F", "", "M", {"S"}, {{"MARR", "1848", ""}});
  Walk("S");
  EXPECT_EQ(WhoOf("F"), "His mother Mary Brown & [blank]");
}

TEST_F(WalkTest, child_of_two_families_keeps_the_code_of_the_first) {
  b_.Person("S", "John Smith", "M", {{"BIRT", "1850", ""}});
  b_.Person("Kid", "Kit Smith", "F", {{"BIRT", "1880", ""}});
  b_.Person("W1", "Ann One", "F");
  b_.Person("W2", "Bea Two", "F");
  b_.Family("F1", "S", "W1", {"Kid"});
  b_.Family("F2", "S", "W2", {"Kid"});
  Walk("S");
  EXPECT_EQ(CodeOf("Kid"), "sd1c1");
}


// The search for an ancestry cycle keeps its working memory in the workspace: each build that reaches the
// cycle tells it, from whichever subject, and a build that does not reach it tells nothing.
TEST_F(WalkTest, every_build_that_reaches_an_ancestry_cycle_tells_it) {
  b_.Person("Sam", "Sam Loop", "M", {{"BIRT", "1900", ""}});
  b_.Person("Son", "Son Loop", "M", {{"BIRT", "1930", ""}});
  b_.Person("Lone", "Lone Person", "F", {{"BIRT", "1950", ""}});
  b_.Family("F1", "Son", "", {"Sam"});
  b_.Family("F2", "Sam", "", {"Son"});
  const std::string marked = " Rows of the people on it are marked (ancestry cycle).";
  const std::string fromSam =
      "An ancestry cycle: Sam Loop (Sam), child of Son Loop (Son), child of Sam Loop (Sam)." + marked;
  const std::string fromSon =
      "An ancestry cycle: Son Loop (Son), child of Sam Loop (Sam), child of Son Loop (Son)." + marked;
  const struct {
    std::string Subject;
    std::vector<std::string> Messages;
  } builds[] = {{"Sam", {fromSam}}, {"Sam", {fromSam}}, {"Lone", {}}, {"Son", {fromSon}}, {"Sam", {fromSam}}};
  for (const auto& build : builds) {
    Walk(build.Subject);
    EXPECT_EQ(Timeline().Messages(), build.Messages) << build.Subject;
  }
}

}  // namespace
}  // namespace yorvane
