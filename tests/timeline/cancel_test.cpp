// A load or a build that is cancelled stops and changes nothing that was made before: the file open before,
// and the timeline built before.
#include <gtest/gtest.h>

#include "support/temp_file.h"
#include "timeline/build.h"
#include "timeline/open_file.h"

namespace yorvane {
namespace {

// A family of many people: enough lines and records for the progress to be told along the way.
std::string ManyPeople(int count) {
  std::string text = "0 HEAD\n1 CHAR UTF-8\n";
  for (int i = 1; i <= count; ++i) {
    text += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME Person" + std::to_string(i) + " /Smith/\n1 BIRT\n2 DATE " +
            std::to_string(1800 + i % 150) + "\n1 FAMC @F1@\n";
  }
  text += "0 @F1@ FAM\n";
  for (int i = 1; i <= count; ++i) text += "1 CHIL @I" + std::to_string(i) + "@\n";
  return text + "0 TRLR\n";
}

// The grid rows' texts.
std::vector<std::string> Descriptions(const TTimeline& timeline) {
  std::vector<std::string> texts;
  for (const TGridRow& row : timeline.Rows()) texts.emplace_back(row.Description);
  return texts;
}

TEST(Cancel, a_cancelled_load_keeps_the_file_open_before) {
  testing::TTempFile first("0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE 1850\n0 TRLR\n");
  testing::TTempFile second(ManyPeople(20000));
  const auto file = TOpenFile::Read(first.Path());
  TBuildWorkspace workspace;
  TBuildRequest request;
  request.SubjectId = "I1";
  const auto timeline = Build(*file, request, workspace);
  const auto rows = Descriptions(*timeline);

  TProgress progress;
  progress.Cancel();
  EXPECT_THROW(TOpenFile::Read(second.Path(), TSubjectListing::Make, &progress), ECancelled);
  EXPECT_EQ(file->FileName(), first.Path());
  EXPECT_EQ(file->SubjectLines(), std::vector<std::string>{"Lee, Ann : I1"});
  EXPECT_EQ(Descriptions(*timeline), rows);

  // Uncancelled, the same load tells its progress up to the whole.
  TProgress whole;
  const auto next = TOpenFile::Read(second.Path(), TSubjectListing::Make, &whole);
  EXPECT_EQ(whole.Fraction(), 1.0);
  EXPECT_EQ(next->SubjectLines().size(), 20000u);
}

TEST(Cancel, a_cancelled_build_gives_no_timeline_and_leaves_the_one_before) {
  testing::TTempFile family(ManyPeople(20000));
  const auto file = TOpenFile::Read(family.Path());
  TBuildWorkspace workspace;
  TBuildRequest request;
  request.SubjectId = "I1";
  const auto before = Build(*file, request, workspace);
  ASSERT_GT(before->Rows().size(), 100u);
  const auto rows = Descriptions(*before);

  TProgress progress;
  progress.Cancel();
  request.SubjectId = "I2";
  EXPECT_THROW(Build(*file, request, workspace, &progress), ECancelled);
  EXPECT_EQ(Descriptions(*before), rows);

  TProgress whole;
  const auto next = Build(*file, request, workspace, &whole);
  EXPECT_EQ(whole.Fraction(), 1.0);
  EXPECT_EQ(next->SubjectTitle(), "Person2 Smith (Id: I2)");
  EXPECT_GT(next->Rows().size(), 100u);
}

}  // namespace
}  // namespace yorvane
