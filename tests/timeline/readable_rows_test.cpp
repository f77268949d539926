// Readable rows: a file whose ids do not begin with I, listed with every individual, and its timelines with
// tidy names, places and occupations; with the settings off the rows read as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "timeline/build.h"
#include "timeline/open_file.h"

namespace yorvane {
namespace {

// tests/fixtures/other_ids.ged:
//   P2 John_Henry /Doe/ Jr. (M, died 1950, no birth) == P3 Mary // (F, born 1870)   married 1895
//                                        |
//                        P1 Pat /Doe/ (sex unknown, born 1900, a blacksmith)
const std::string kFixture = YORVANE_FIXTURE_DIR "/other_ids.ged";

std::vector<std::string> Descriptions(const TTimeline& timeline) {
  std::vector<std::string> texts;
  for (const TGridRow& row : timeline.Rows()) texts.emplace_back(row.Description);
  return texts;
}

std::shared_ptr<const TTimeline> BuildOf(const TOpenFile& file, const std::string& id, TTimelineSettings settings) {
  TBuildWorkspace workspace;
  TBuildRequest request;
  request.Settings = settings;
  request.SubjectId = id;
  request.Today = "20261214";
  return Build(file, request, workspace);
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(ListEveryone, a_file_whose_ids_do_not_begin_with_i_lists_everyone_only_when_asked) {
  const auto usual = TOpenFile::Read(kFixture);
  EXPECT_TRUE(usual->SubjectLines().empty());
  const TListingCount count = CountListing(usual->Records(), usual->SubjectRules());
  EXPECT_EQ(count.People, 3u);
  EXPECT_EQ(count.NoBirthDate, 1u);  // P2
  EXPECT_EQ(count.OtherId, 2u);      // P1 and P3 have dated births

  const auto everyone = TOpenFile::Read(kFixture, TSubjectListing::Make, nullptr, TDateForms::Usual, {true, true});
  EXPECT_EQ(everyone->SubjectLines(),
            (std::vector<std::string>{"[blank], Mary : P3", "Doe, John Henry Jr. : P2", "Doe, Pat : P1"}));
  EXPECT_EQ(CountListing(everyone->Records(), everyone->SubjectRules()).NoBirthDate, 0u);
}

TEST(ListEveryone, a_subject_without_a_dated_birth_gets_rows_without_ages_or_an_assumed_death) {
  const auto file = TOpenFile::Read(kFixture);
  TTimelineSettings settings;
  settings.ListEveryone = true;
  const auto timeline = BuildOf(*file, "P2", settings);
  EXPECT_EQ(timeline->SubjectTitle(), "John_Henry /Doe/ Jr. (Id: P2), birth not known");
  const auto texts = Descriptions(*timeline);
  EXPECT_TRUE(Holds(texts, "He married Mary [blank]")) << "rows show from the start";
  for (const TGridRow& row : timeline->Rows()) {
    if (row.Entry == nullptr) continue;
    EXPECT_TRUE(row.Age.empty()) << row.Description;
    EXPECT_FALSE(row.Entry->second.Kind == TEntryKind::AssumedDeath &&
                 row.Entry->second.Record.Index == timeline->Subject());
  }
  // The title is the only change a subject with a birth gets.
  const auto born = BuildOf(*file, "P1", settings);
  EXPECT_EQ(born->SubjectTitle(), "Pat Doe (Id: P1)");
  EXPECT_EQ(Descriptions(*born), Descriptions(*BuildOf(*file, "P1", {})));
}

TEST(TidyNames, rows_show_tidy_names_places_occupations_and_a_neutral_possessive) {
  const auto file = TOpenFile::Read(kFixture);
  const auto usual = Descriptions(*BuildOf(*file, "P1", {}));
  EXPECT_TRUE(Holds(usual, "Subject was born in Leeds,,Yorkshire, ,England"));
  EXPECT_TRUE(Holds(usual, "Subject was Blacksmith"));
  EXPECT_TRUE(Holds(usual, " father John_Henry /Doe/ Jr. died"));

  TTimelineSettings settings;
  settings.TidyNames = true;
  const auto timeline = BuildOf(*file, "P1", settings);
  EXPECT_EQ(timeline->SubjectTitle(), "Pat Doe (Id: P1)");
  const auto tidy = Descriptions(*timeline);
  EXPECT_TRUE(Holds(tidy, "Subject was born in Leeds, Yorkshire, England"));
  EXPECT_TRUE(Holds(tidy, "Subject worked as a blacksmith"));
  EXPECT_TRUE(Holds(tidy, "Their father John Henry Doe Jr. died"));
  EXPECT_TRUE(Holds(tidy, "Their mother Mary was born"));
  for (const std::string& text : tidy) {
    EXPECT_EQ(text.find("[blank]"), std::string::npos) << text;
    EXPECT_EQ(text.find('_'), std::string::npos) << text;
    EXPECT_FALSE(text.starts_with(' ')) << text;
  }
}

}  // namespace
}  // namespace yorvane
