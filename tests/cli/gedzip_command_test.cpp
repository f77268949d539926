// yorvane-cli on GEDZIP archives (.gdz): the commands read the archive's gedcom.ged as they read a GEDCOM file.
#include <gtest/gtest.h>

#include <string>

#include "support/cli_run.h"
#include "support/temp_file.h"
#include "platform/zip_archive.h"

namespace yorvane::cli {
namespace {

// The loose file is the archive's GEDCOM on its own, so each command's output for the two must
// match.
const std::string kArchive = YORVANE_GEDCOM7_DIR "/maximal70.gdz";
const std::string kLoose = YORVANE_GEDCOM7_DIR "/maximal70.ged";

TEST(GedzipCommands, subjects_and_timeline_read_an_archive_as_its_gedcom_file) {
  const testing::TCliRun subjects = testing::RunCliCommand("subjects", {kArchive});
  EXPECT_EQ(subjects.ExitCode, 0) << subjects.Err;
  EXPECT_EQ(subjects.Out, "Name, Immigrant : I1\n");
  EXPECT_EQ(subjects.Out, testing::RunCliCommand("subjects", {kLoose}).Out);

  // Both runs get the same options, so only the input differs; --today is fixed so that the output
  // does not depend on the day the test runs.
  const std::vector<std::string> options = {"I1", "--events", "/nonexistent/events.txt", "--today", "2030-01-01"};
  std::vector<std::string> archiveArgs = {kArchive}, looseArgs = {kLoose};
  archiveArgs.insert(archiveArgs.end(), options.begin(), options.end());
  looseArgs.insert(looseArgs.end(), options.begin(), options.end());
  const testing::TCliRun timeline = testing::RunCliCommand("timeline", archiveArgs);
  EXPECT_EQ(timeline.ExitCode, 0) << timeline.Err;
  EXPECT_NE(timeline.Out.find("1 JAN 2000"), std::string::npos) << timeline.Out;
  EXPECT_EQ(timeline.Out, testing::RunCliCommand("timeline", looseArgs).Out);
}

// The archive is built in memory with a single stored entry and no gedcom.ged, then saved with a
// .gdz ending; the error must name both the archive's path and the missing entry, with nothing on
// stdout.
TEST(GedzipCommands, an_archive_without_gedcom_ged_is_named_with_exit_2) {
  TZipArchive zip;
  zip.AddEntry("media/photo.jpg", "not a photo", TZipMethod::Store, 0);
  const testing::TTempFile archive(zip.Finish(), ".gdz");
  const testing::TCliRun run = testing::RunCliCommand("subjects", {archive.Path()});
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find(archive.Path()), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("gedcom.ged"), std::string::npos) << run.Err;
}

}  // namespace
}  // namespace yorvane::cli
