// The lifeline chart as data: lanes, their order, the ends of the bars, markers, history and undated people.
#include "chart/chart_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_file.h"
#include "timeline/build.h"
#include "timeline/historic_events.h"
#include "timeline/open_file.h"
#include "timeline/relationship.h"
#include "family/progress.h"

namespace yorvane {
namespace {

using testing::TTempFile;

std::string FixtureText(const std::string& name) {
  std::ifstream in(std::string(YORVANE_FIXTURE_DIR) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The worked example with a change: every occurrence of `from` replaced by `to`.
std::string Changed(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The chart of the timeline of John Smith (I1) built from a GEDCOM text.
TChartModel ChartOfText(const std::string& ged, TBuildRequest request) {
  const TTempFile file(ged);
  TBuildWorkspace workspace;
  request.SubjectId = "I1";
  return MakeChartModel(*Build(*TOpenFile::Read(file.Path()), request, workspace));
}

// Builds the chart of John Smith (I1) from a GEDCOM text, on a given day.
class ChartOf {
 public:
  explicit ChartOf(const std::string& ged, const std::string& today = "20261214", const std::string& events = "")
      : events_(events, ".txt") {
    TBuildRequest request;
    request.Today = today;
    if (!events.empty()) request.Historic = THistoricEvents::Load(events_.Path());
    model_ = ChartOfText(ged, request);
  }
  const TChartModel& operator*() const { return model_; }
  const TChartModel* operator->() const { return &model_; }

  const TChartLane& Lane(const std::string& name) const {
    for (const TChartLane& lane : model_.Lanes) {
      if (lane.Name == name) return lane;
    }
    ADD_FAILURE() << "no lane for " << name;
    static const TChartLane none;
    return none;
  }

 private:
  TTempFile events_;
  TChartModel model_;
};

std::vector<TEntryKind> KindsOf(const TChartLane& lane) {
  std::vector<TEntryKind> kinds;
  for (const TChartItem& item : lane.Items) kinds.push_back(item.Kind);
  return kinds;
}

// The worked example: parents above the subject, then his wife and sister, his son below; every bar's ends.
TEST(ChartModel, worked_example_lanes_order_and_bar_ends) {
  ChartOf chart(FixtureText("worked_example.ged"));
  struct TRow {
    std::string Label;
    int Generation;
    double Start, End;
    TBarEnd EndKind;
  };
  const double johnBirth = 1850 + 2 / 12.0 + 11 / 372.0;  // 12 MAR 1850
  const std::vector<TRow> expected{
      {"William Smith (father)", 1, 1820, 1880, TBarEnd::Death},
      {"Mary Brown (mother)", 1, 1825, 1935, TBarEnd::AssumedDeath},  // BEF 1935: probably dead
      {"John Smith (subject)", 0, johnBirth, 1920, TBarEnd::Death},
      {"Ann Green (wife)", 0, 1855, 1965, TBarEnd::AssumedDeath},
      {"Jane Smith (sister)", 0, 1852, 1962, TBarEnd::AssumedDeath},
      {"Tom Smith (son)", -1, 1877, 1987, TBarEnd::AssumedDeath},
  };
  ASSERT_EQ(chart->Lanes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const TChartLane& lane = chart->Lanes[i];
    SCOPED_TRACE(expected[i].Label);
    EXPECT_EQ(lane.Label(), expected[i].Label);
    EXPECT_EQ(lane.Generation, expected[i].Generation);
    EXPECT_NEAR(lane.Start, expected[i].Start, 1e-9);
    EXPECT_NEAR(lane.End, expected[i].End, 1e-9);
    EXPECT_EQ(lane.EndKind, expected[i].EndKind);
    EXPECT_TRUE(lane.StartKnown);
  }
  EXPECT_TRUE(chart->Lanes[2].IsSubject);
  EXPECT_EQ(chart->Title, "Lifelines of John Smith (Id: I1)");
  EXPECT_DOUBLE_EQ(chart->FirstYear, 1820);
  EXPECT_DOUBLE_EQ(chart->LastYear, 1987);
  EXPECT_TRUE(chart->Undated.empty());
  EXPECT_TRUE(chart->Historic.empty());
}

// The marriage stands on both partners' bars with the row's sentence; the ends keep theirs.
// With every relationship named, a lane's label takes the exact name; without, the table's word or none.
TEST(ChartModel, lane_labels_name_every_relationship_with_the_setting) {
  TBuildRequest request;
  request.Today = "20261214";
  request.Settings.MaxLevel = 3;
  const std::string ged = FixtureText("relatives.ged");
  const auto labels = [&](bool nameRelationships) {
    request.Settings.NameRelationships = nameRelationships;
    std::vector<std::string> found;
    for (const TChartLane& lane : ChartOfText(ged, request).Lanes) found.push_back(lane.Label());
    return found;
  };
  const auto has = [](const std::vector<std::string>& found, const std::string& label) {
    return std::find(found.begin(), found.end(), label) != found.end();
  };
  const std::vector<std::string> named = labels(true);
  EXPECT_TRUE(has(named, "Carl CousinsSon (first cousin once removed)"));
  EXPECT_TRUE(has(named, "Agatha GreatAunt (great-aunt)"));
  EXPECT_TRUE(has(named, "Gideon GreatGrandfather (great-grandfather)"));
  EXPECT_TRUE(has(named, "Sam Subject (subject)"));
  const std::vector<std::string> words = labels(false);
  EXPECT_TRUE(has(words, "Carl CousinsSon (cousin)"));
  EXPECT_TRUE(has(words, "Agatha GreatAunt"));
  EXPECT_TRUE(has(words, "Gideon GreatGrandfather (gt-grandfather)"));
}

TEST(ChartModel, marriage_is_on_both_partners_with_its_sentence) {
  ChartOf chart(FixtureText("worked_example.ged"));
  const TChartLane& john = chart.Lane("John Smith");
  ASSERT_EQ(KindsOf(john), (std::vector{TEntryKind::Birth, TEntryKind::Marriage, TEntryKind::Death}));
  EXPECT_EQ(john.Items[0].Sentence, "He was born in Leeds");
  EXPECT_EQ(john.Items[0].Date, "12 MAR 1850");
  EXPECT_EQ(john.Items[1].Sentence, "He married Ann Green");
  EXPECT_EQ(john.Items[2].Sentence, "He died");
  const TChartLane& ann = chart.Lane("Ann Green");
  ASSERT_EQ(KindsOf(ann), (std::vector{TEntryKind::Birth, TEntryKind::Marriage, TEntryKind::AssumedDeath}));
  EXPECT_EQ(ann.Items[1].Sentence, "He married Ann Green");
  EXPECT_EQ(ann.Items[2].Sentence, "His wife Ann Green was probably dead");
  EXPECT_EQ(ann.Items[2].Date, "BEF 1965");
  // The parents' marriage, hidden in the table before the subject's birth, is on the parents' bars.
  EXPECT_EQ(chart.Lane("William Smith").Items[1].Sentence, "His mother Mary Brown married William Smith");
}

// Without a MARR line the couple is assumed to have married before the first child: a marker of its own kind.
TEST(ChartModel, assumed_marriage_is_marked_as_such) {
  std::string ged = FixtureText("worked_example.ged");
  ged = Changed(ged, "1 MARR\n2 DATE 1875\n", "");
  ChartOf chart(ged);
  const TChartLane& john = chart.Lane("John Smith");
  ASSERT_EQ(KindsOf(john), (std::vector{TEntryKind::Birth, TEntryKind::AssumedMarriage, TEntryKind::Death}));
  EXPECT_DOUBLE_EQ(john.Items[1].Year, 1877);  // BEF 1877
  EXPECT_EQ(john.Items[1].Date, "");
  EXPECT_EQ(john.Items[1].Sentence, "He partnered Ann Green");
  EXPECT_EQ(KindsOf(chart.Lane("Ann Green"))[1], TEntryKind::AssumedMarriage);
  EXPECT_TRUE(IsMarkerKind(TEntryKind::AssumedMarriage));
  EXPECT_FALSE(IsMarkerKind(TEntryKind::AssumedDeath));
}

// Today cuts the chart: entries still to come are left out, and one whose assumed death is still to come
// may be alive, so the bar runs on to today.
TEST(ChartModel, living_bar_runs_to_today_and_later_entries_are_left_out) {
  ChartOf chart(FixtureText("worked_example.ged"), "19000701");
  const TChartLane& john = chart.Lane("John Smith");
  EXPECT_EQ(john.EndKind, TBarEnd::Living);  // died 1920, probably dead by 1960: both later than 1900
  EXPECT_NEAR(john.End, 1900.5 + 0.0 / 372, 1e-9);
  EXPECT_EQ(KindsOf(john), (std::vector{TEntryKind::Birth, TEntryKind::Marriage}));
  EXPECT_EQ(chart.Lane("William Smith").EndKind, TBarEnd::Death);
  EXPECT_DOUBLE_EQ(chart->Today, 1900.5);
  EXPECT_DOUBLE_EQ(chart->LastYear, 1900.5);
}

// A person without a birth: the bar spans the entries known, with neither end known; a person with no dated
// entry at all is listed, not drawn.
TEST(ChartModel, undated_people_are_listed_and_birthless_bars_have_unknown_ends) {
  std::string ged = FixtureText("worked_example.ged");
  ged = Changed(ged, "1 NAME Jane /Smith/\n1 SEX F\n1 BIRT\n2 DATE 1852\n",
                "1 NAME Jane /Smith/\n1 SEX F\n1 RESI\n2 DATE 1870\n2 ADDR Mill Lane\n1 RESI\n2 DATE 1890\n");
  ged = Changed(ged, "1 CHIL @I6@\n", "1 CHIL @I6@\n1 CHIL @I7@\n");
  ged = Changed(ged, "0 TRLR", "0 @I7@ INDI\n1 NAME Baby /Smith/\n1 SEX F\n1 BIRT\n2 PLAC York\n1 FAMC @F2@\n0 TRLR");
  ChartOf chart(ged);
  const TChartLane& jane = chart.Lane("Jane Smith");
  EXPECT_FALSE(jane.StartKnown);
  EXPECT_EQ(jane.EndKind, TBarEnd::Unknown);
  EXPECT_DOUBLE_EQ(jane.Start, 1870);
  EXPECT_DOUBLE_EQ(jane.End, 1890);
  EXPECT_EQ(chart->Undated, (std::vector<std::string>{"Baby Smith (daughter)"}));
  for (const TChartLane& lane : chart->Lanes) EXPECT_NE(lane.Name, "Baby Smith");
}

// A couple whose only child has an undated birth is assumed married "BEF 0000": no date, so no marker, and the
// axis does not reach back to the year 0.
TEST(ChartModel, assumed_marriage_before_an_undated_birth_is_not_drawn) {
  std::string ged = FixtureText("worked_example.ged");
  ged = Changed(ged, "1 MARR\n2 DATE 1875\n", "");
  ged = Changed(ged, "1 NAME Tom /Smith/\n1 SEX M\n1 BIRT\n2 DATE 1877\n", "1 NAME Tom /Smith/\n1 SEX M\n1 BIRT\n2 PLAC York\n");
  ChartOf chart(ged);
  EXPECT_EQ(KindsOf(chart.Lane("John Smith")), (std::vector{TEntryKind::Birth, TEntryKind::Death}));
  EXPECT_DOUBLE_EQ(chart->FirstYear, 1820);
  EXPECT_EQ(chart->Undated, (std::vector<std::string>{"Tom Smith (son)"}));
}

// Events of general history: only those the table shows, which are those of the subject's life (John Smith,
// 1850-1920), however far the lanes of his relatives reach: the famine began before his birth (his parents
// lived through it), the Second World War came after his death. A date is a line, a range a band to the end of
// its last year (HistoricSpan).
TEST(ChartModel, historic_events_only_those_the_table_shows) {
  ChartOf chart(FixtureText("worked_example.ged"), "20261214",
                "1500 :: Too early\n1914 :: Outbreak of the Great War\n1939-1945 :: Second World War\n"
                "BET 1845 AND 1852 :: Irish famine\n1870 :: Franco-Prussian War\n2020 :: Too late\n");
  ASSERT_EQ(chart->Historic.size(), 2u);
  EXPECT_EQ(chart->Historic[0].Text, "Franco-Prussian War");
  EXPECT_DOUBLE_EQ(chart->Historic[0].From, 1870);
  EXPECT_EQ(chart->Historic[1].Text, "Outbreak of the Great War");
  EXPECT_DOUBLE_EQ(chart->Historic[1].From, 1914);
  EXPECT_DOUBLE_EQ(chart->Historic[1].To, 1914);
}

// The step limit of the table holds in the chart: with one step the son stays, nobody farther shows.
TEST(ChartModel, step_limit_leaves_out_farther_relatives) {
  std::string ged = FixtureText("worked_example.ged");
  // Tom's wife and their son: two and three steps from John.
  ged = Changed(ged, "1 FAMC @F2@\n0 @F1@", "1 FAMC @F2@\n1 FAMS @F3@\n0 @F1@");
  ged = Changed(ged, "0 TRLR",
                "0 @I8@ INDI\n1 NAME Eve /Hall/\n1 SEX F\n1 BIRT\n2 DATE 1880\n1 FAMS @F3@\n"
                "0 @I9@ INDI\n1 NAME Sam /Smith/\n1 SEX M\n1 BIRT\n2 DATE 1905\n1 FAMC @F3@\n"
                "0 @F3@ FAM\n1 HUSB @I6@\n1 WIFE @I8@\n1 MARR\n2 DATE 1902\n1 CHIL @I9@\n0 TRLR");
  {
    ChartOf chart(ged);
    EXPECT_EQ(chart.Lane("Sam Smith").Relationship, "grandson");
    EXPECT_EQ(chart.Lane("Eve Hall").Relationship, "daughter-in-law");
  }
  TBuildRequest request;
  request.Today = "20261214";
  request.Settings.MaxDistance = 1;
  const TChartModel model = ChartOfText(ged, request);
  std::vector<std::string> names;
  for (const TChartLane& lane : model.Lanes) names.push_back(lane.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"William Smith", "Mary Brown", "John Smith", "Ann Green", "Jane Smith",
                                             "Tom Smith"}));
  // Tom's own marriage is two steps away: it is not on his bar.
  EXPECT_EQ(KindsOf(model.Lanes[5]), (std::vector{TEntryKind::Birth, TEntryKind::AssumedDeath}));
}

// A timeline of an id that names no individual gives an empty chart.
TEST(ChartModel, timeline_without_a_subject_gives_an_empty_chart) {
  const ChartOf chart("0 HEAD\n0 @I2@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE 1850\n0 TRLR\n");
  EXPECT_TRUE(chart->Lanes.empty());
  EXPECT_TRUE(chart->Undated.empty());
  EXPECT_EQ(chart->Title, "");
}

TEST(ChartModel, year_of_key) {
  struct TCase {
    const char* Date;
    double Year;
  };
  for (const TCase& c : std::vector<TCase>{{"1850", 1850},
                                            {"MAR 1850", 1850 + 2 / 12.0},
                                            {"12 MAR 1850", 1850 + 2 / 12.0 + 11 / 372.0},
                                            {"31 DEC 1850", 1850 + 11 / 12.0 + 30 / 372.0},
                                            {"BEF 1960", 1960}}) {
    EXPECT_NEAR(YearOfKey(TDateKey::OfDate(c.Date)), c.Year, 1e-9) << c.Date;
  }
  EXPECT_DOUBLE_EQ(YearOfKey(TDateKey::Make(850, 0, 0, 2)), 850);  // a year of three digits, blank-padded
  EXPECT_LT(YearOfKey(TDateKey::OfDate("31 DEC 1850")), 1851);
  EXPECT_DOUBLE_EQ(YearOfToday("20260101"), 2026);
}

TEST(ChartModel, generation_of_shapes) {
  struct TCase {
    const char* Shape;
    int Generation;
  };
  for (const TCase& c : std::vector<TCase>{{"s", 0},
                                            {"suh", 1},
                                            {"sdw", 0},
                                            {"sdc", -1},
                                            {"sucdc", -1},
                                            {"sdwuh", 1},
                                            {"suhuw", 2},
                                            {"suhdc", 0}}) {
    EXPECT_EQ(detail::GenerationOfShape(c.Shape), c.Generation) << c.Shape;
  }
}

TEST(ChartModel, historic_span_of_dates) {
  struct TCase {
    const char* Date;
    double From, To;
  };
  for (const TCase& c : std::vector<TCase>{{"1914", 1914, 1914},
                                            {"1939-1945", 1939, 1946},
                                            {"BET 1845 AND 1852", 1845, 1853},
                                            // A double-dated year is one date, at the later year as its key has it.
                                            {"10 FEB 1700/01", 1701 + 1 / 12.0 + 9 / 372.0, 1701 + 1 / 12.0 + 9 / 372.0},
                                            {"MAY 1940-JUN 1940", 1940 + 4 / 12.0, 1940 + 5 / 12.0}}) {
    const auto [from, to] = detail::HistoricSpan(c.Date, TDateKey::OfDate(c.Date));
    EXPECT_NEAR(from, c.From, 1e-9) << c.Date;
    EXPECT_NEAR(to, c.To, 1e-9) << c.Date;
  }
}

// A lane cap keeps the lanes nearest the subject by steps, the subject's always, in the usual order, and
// counts the rest; those left out are not taken for undated people.
TEST(ChartModel, lane_cap_keeps_the_nearest_lanes) {
  const std::string ged = FixtureText("worked_example.ged");
  const TTempFile file(ged);
  TBuildWorkspace workspace;
  TBuildRequest request;
  request.SubjectId = "I1";
  request.Today = "20261214";
  const std::shared_ptr<const TTimeline> timeline = Build(*TOpenFile::Read(file.Path()), request, workspace);
  const TChartModel all = MakeChartModel(*timeline);
  ASSERT_EQ(all.Lanes.size(), 6u);
  const auto stepsOf = [](const TChartLane& lane) { return StripDigits(lane.Code).size() / 2; };
  for (std::size_t cap : {1u, 2u, 3u, 5u, 6u, 7u}) {
    TChartOptions options;
    options.MaxLanes = cap;
    const TChartModel capped = MakeChartModel(*timeline, options);
    const std::size_t kept = std::min<std::size_t>(cap, 6);
    ASSERT_EQ(capped.Lanes.size(), kept) << cap;
    EXPECT_EQ(capped.LanesLeftOut, 6 - kept) << cap;
    EXPECT_EQ(capped.Undated, all.Undated) << cap;
    EXPECT_TRUE(std::any_of(capped.Lanes.begin(), capped.Lanes.end(), [](const TChartLane& l) { return l.IsSubject; }));
    // No lane left out is nearer than one kept; the kept keep their order.
    std::size_t farthestKept = 0;
    std::vector<std::string> keptNames;
    for (const TChartLane& lane : capped.Lanes) {
      farthestKept = std::max(farthestKept, stepsOf(lane));
      keptNames.push_back(lane.Name);
    }
    std::vector<std::string> inFullOrder;
    for (const TChartLane& lane : all.Lanes) {
      const bool isKept = std::find(keptNames.begin(), keptNames.end(), lane.Name) != keptNames.end();
      if (isKept) inFullOrder.push_back(lane.Name);
      if (!isKept) EXPECT_GE(stepsOf(lane), farthestKept) << cap << " " << lane.Name;
    }
    EXPECT_EQ(keptNames, inFullOrder) << cap;
    EXPECT_EQ(LanesLeftOutText(capped, cap).empty(), kept == 6) << cap;
  }
  TChartOptions one;
  one.MaxLanes = 2;
  EXPECT_EQ(LanesLeftOutText(MakeChartModel(*timeline, one), 2),
            "4 lanes of the farthest relatives are left out: the chart shows the 2 nearest the subject.");
}

// Under the cap a chart of fewer lanes is the chart without one: on kennedy.ged, where partners known only
// from a dated marriage (Michael Canfield) have no lane, and must not be taken for people without a date.
TEST(ChartModel, a_cap_above_the_lanes_changes_nothing) {
  TBuildWorkspace workspace;
  TBuildRequest request;
  request.SubjectId = "I104";
  request.Today = "20261214";
  const std::shared_ptr<const TTimeline> timeline =
      Build(*TOpenFile::Read(std::string(YORVANE_GEDCOM_DIR) + "/kennedy.ged"), request, workspace);
  const TChartModel all = MakeChartModel(*timeline);
  TChartOptions options;
  options.MaxLanes = kDefaultMaxLanes;
  const TChartModel capped = MakeChartModel(*timeline, options);
  ASSERT_GT(all.Lanes.size(), 100u);
  EXPECT_EQ(capped.LanesLeftOut, 0u);
  EXPECT_EQ(capped.Lanes.size(), all.Lanes.size());
  EXPECT_EQ(capped.Undated, all.Undated);
  EXPECT_EQ(std::count(all.Undated.begin(), all.Undated.end(), "Michael Canfield"), 0);
}

// A cancelled making stops with ECancelled; a making with a progress ends at 1.
TEST(ChartModel, making_tells_progress_and_stops_when_cancelled) {
  const TTempFile file(FixtureText("worked_example.ged"));
  TBuildWorkspace workspace;
  TBuildRequest request;
  request.SubjectId = "I1";
  const std::shared_ptr<const TTimeline> timeline = Build(*TOpenFile::Read(file.Path()), request, workspace);
  TProgress progress;
  TChartOptions options;
  options.MaxLanes = 3;
  options.Progress = &progress;
  EXPECT_EQ(MakeChartModel(*timeline, options).Lanes.size(), 3u);
  EXPECT_DOUBLE_EQ(progress.Fraction(), 1);
  TProgress cancelled;
  cancelled.Cancel();
  options.Progress = &cancelled;
  EXPECT_THROW(MakeChartModel(*timeline, options), ECancelled);
}

}  // namespace
}  // namespace yorvane
