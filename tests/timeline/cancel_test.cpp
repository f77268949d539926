// A load or a build that is cancelled stops and leaves the core as it was: the file open before, and no
// half-built timeline.
#include <gtest/gtest.h>

#include "support/temp_file.h"
#include "timeline/timeline_core.h"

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

TEST(Cancel, a_cancelled_load_keeps_the_file_open_before) {
  testing::TTempFile first("0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE 1850\n0 TRLR\n");
  testing::TTempFile second(ManyPeople(20000));
  TTimelineCore core;
  core.LoadGedFile(first.Path());
  core.SubjectId = "I1";
  core.BuildTimeline();
  const auto rows = core.GridRows().size();

  TProgress progress;
  progress.Cancel();
  EXPECT_THROW(core.LoadGedFile(second.Path(), &progress), ECancelled);
  EXPECT_EQ(core.GedFileName, first.Path());
  EXPECT_EQ(core.SubjectLines(), std::vector<std::string>{"Lee, Ann : I1"});
  EXPECT_EQ(core.SubjectId, "I1");
  EXPECT_EQ(core.GridRows().size(), rows);
  EXPECT_TRUE(core.CanSave());

  // Uncancelled, the same load tells its progress up to the whole.
  TProgress whole;
  core.LoadGedFile(second.Path(), &whole);
  EXPECT_EQ(whole.Fraction(), 1.0);
  EXPECT_EQ(core.SubjectLines().size(), 20000u);
}

TEST(Cancel, a_cancelled_build_shows_no_timeline) {
  testing::TTempFile family(ManyPeople(20000));
  TTimelineCore core;
  core.LoadGedFile(family.Path());
  core.Settings.EventFileName.clear();
  core.SubjectId = "I1";
  core.BuildTimeline();
  ASSERT_TRUE(core.CanSave());
  ASSERT_GT(core.GridRows().size(), 100u);

  TProgress progress;
  progress.Cancel();
  EXPECT_THROW(core.BuildTimeline(&progress), ECancelled);
  EXPECT_FALSE(core.CanSave());
  EXPECT_EQ(core.GridRows().size(), 1u);  // the titles alone

  TProgress whole;
  core.BuildTimeline(&whole);
  EXPECT_TRUE(core.CanSave());
  EXPECT_EQ(whole.Fraction(), 1.0);
}

}  // namespace
}  // namespace yorvane
