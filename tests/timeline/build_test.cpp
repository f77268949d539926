// Builds side by side: workspaces of their own over one open file, on threads of their own, give the
// timelines that the same builds give one after another.
#include "timeline/build.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "timeline/historic_events.h"
#include "timeline/open_file.h"

namespace yorvane {
namespace {

// A timeline as text: its title, its count of entries and its grid rows.
std::vector<std::string> TextOf(const TTimeline& timeline) {
  std::vector<std::string> lines{timeline.SubjectTitle(), std::to_string(timeline.Events().size())};
  for (const TGridRow& row : timeline.Rows()) {
    lines.push_back(std::string(row.Age) + "|" + std::string(row.Date) + "|" + std::string(row.Description));
  }
  return lines;
}

// The timelines of the subjects built in one workspace, one after another.
std::vector<std::vector<std::string>> BuildAll(const TOpenFile& file, TBuildRequest request,
                                               const std::vector<std::string>& subjects) {
  TBuildWorkspace workspace;
  std::vector<std::vector<std::string>> texts;
  for (const std::string& subject : subjects) {
    request.SubjectId = subject;
    texts.push_back(TextOf(*Build(file, request, workspace)));
  }
  return texts;
}

// Both ways of keeping the assumed marriages: with the settings alike, the marriage a build assumes for a
// family does not depend on which build assumed it first.
class SideBySide : public ::testing::TestWithParam<TBuildRequest::TMarriages> {};

TEST_P(SideBySide, two_workspaces_on_two_threads_give_the_rows_of_one_after_another) {
  const auto file = TOpenFile::Read(YORVANE_GEDCOM_DIR "/royal92.ged");
  std::vector<std::string> subjects;
  const std::vector<std::string>& ids = file->SubjectIds();
  for (std::size_t i = 0; i < ids.size(); i += ids.size() / 12) subjects.push_back(ids[i]);
  TBuildRequest request;
  request.Today = "20261214";
  request.AssumedMarriages = GetParam();
  request.Historic = THistoricEvents::Load(YORVANE_SOURCE_DIR "/data/HistEvnts.txt");
  ASSERT_FALSE(request.Historic->Events().empty());

  // One after another, over a file of its own (whose assumed marriages no build has made yet).
  const auto alone = TOpenFile::Read(YORVANE_GEDCOM_DIR "/royal92.ged");
  const std::vector<std::vector<std::string>> expected = BuildAll(*alone, request, subjects);
  ASSERT_GT(expected.front().size(), 10u);

  // Side by side, the second thread in the other order.
  const std::vector<std::string> reversed(subjects.rbegin(), subjects.rend());
  std::vector<std::vector<std::string>> first, second;
  std::thread other([&] { second = BuildAll(*file, request, reversed); });
  first = BuildAll(*file, request, subjects);
  other.join();
  EXPECT_EQ(first, expected);
  EXPECT_EQ(std::vector(second.rbegin(), second.rend()), expected);
}

INSTANTIATE_TEST_SUITE_P(Marriages, SideBySide,
                         ::testing::Values(TBuildRequest::TMarriages::OfThisBuild,
                                           TBuildRequest::TMarriages::OfOpenFile));

}  // namespace
}  // namespace yorvane
