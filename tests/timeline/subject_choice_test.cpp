// Choosing a subject line: the line chooses the record it was made from, whatever its id holds.
#include <gtest/gtest.h>

#include <string>

#include "support/temp_file.h"
#include "timeline/build.h"
#include "timeline/open_file.h"

namespace yorvane {
namespace {

// Ids with a blank at the end, with the separator of a subject line inside, and an id that is the tail of
// another's: each line builds the timeline of its own record.
TEST(SubjectChoice, every_line_builds_the_timeline_of_its_own_record) {
  const testing::TTempFile ged(
      "0 HEAD\n1 CHAR UTF-8\n"
      "0 @I1 @ INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE 1850\n"
      "0 @I : I2@ INDI\n1 NAME Bea /Ray/\n1 BIRT\n2 DATE 1851\n"
      "0 @I2@ INDI\n1 NAME Cat /Orr/\n1 BIRT\n2 DATE 1852\n"
      "0 TRLR\n");
  const auto file = TOpenFile::Read(ged.Path());
  TBuildWorkspace workspace;
  TBuildRequest request;
  request.Today = "20261214";
  ASSERT_EQ(file->SubjectLines().size(), 3u);
  const std::pair<std::string, std::string> expected[] = {
      {"I1 ", "Ann Lee (Id: I1 )"}, {"I : I2", "Bea Ray (Id: I : I2)"}, {"I2", "Cat Orr (Id: I2)"}};
  for (const auto& [id, title] : expected) {
    bool found = false;
    for (std::size_t row = 0; row < file->SubjectLines().size(); ++row) {
      if (file->SubjectIds()[row] != id) continue;
      found = true;
      const std::optional<std::string> chosen = file->IdOfLine(file->SubjectLines()[row]);
      ASSERT_TRUE(chosen);
      EXPECT_EQ(*chosen, id);
      request.SubjectId = *chosen;
      EXPECT_EQ(Build(*file, request, workspace)->SubjectTitle(), title) << file->SubjectLines()[row];
    }
    EXPECT_TRUE(found) << id;
  }
  // A line typed by hand still has its id read from its text; a line without one chooses nobody.
  EXPECT_EQ(file->IdOfLine("Anyone : I2"), "I2");
  EXPECT_EQ(file->IdOfLine("Anyone"), std::nullopt);
}

}  // namespace
}  // namespace yorvane
