// Choosing a subject line: the line chooses the record it was made from, whatever its id holds.
#include <gtest/gtest.h>

#include <string>

#include "support/temp_file.h"
#include "timeline/timeline_core.h"

namespace yorvane {
namespace {

// Ids with a blank at the end, with the separator of a subject line inside, and an id that is the tail of
// another's: each line builds the timeline of its own record.
TEST(SubjectChoice, every_line_builds_the_timeline_of_its_own_record) {
  const testing::TTempFile file(
      "0 HEAD\n1 CHAR UTF-8\n"
      "0 @I1 @ INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE 1850\n"
      "0 @I : I2@ INDI\n1 NAME Bea /Ray/\n1 BIRT\n2 DATE 1851\n"
      "0 @I2@ INDI\n1 NAME Cat /Orr/\n1 BIRT\n2 DATE 1852\n"
      "0 TRLR\n");
  TTimelineCore core;
  core.TodayOverride = "20261214";
  core.LoadGedFile(file.Path());
  ASSERT_EQ(core.SubjectLines().size(), 3u);
  const std::pair<std::string, std::string> expected[] = {
      {"I1 ", "Ann Lee (Id: I1 )"}, {"I : I2", "Bea Ray (Id: I : I2)"}, {"I2", "Cat Orr (Id: I2)"}};
  for (const auto& [id, title] : expected) {
    bool found = false;
    for (std::size_t row = 0; row < core.SubjectLines().size(); ++row) {
      if (core.SubjectIds()[row] != id) continue;
      found = true;
      ASSERT_TRUE(core.ChooseSubjectLine(core.SubjectLines()[row]));
      EXPECT_EQ(core.SubjectId, id);
      core.BuildTimeline();
      EXPECT_EQ(core.SubjectTitle, title) << core.SubjectLines()[row];
    }
    EXPECT_TRUE(found) << id;
  }
  // A line typed by hand still has its id read from its text.
  ASSERT_TRUE(core.ChooseSubjectLine("Anyone : I2"));
  EXPECT_EQ(core.SubjectId, "I2");
}

}  // namespace
}  // namespace yorvane
