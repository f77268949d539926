// The geometry of the chart: the year axis, the lanes, the labels of history, and what lies under a point.
#include "chart/chart_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_samples.h"

namespace yorvane {
namespace {

// A small model by hand: two lanes over 1820 to 1935 and the events of history given.
TChartModel SmallModel(std::vector<TChartHistoric> historic = {}) {
  using testing::SampleLane;
  TChartModel model = testing::SampleModel(
      "Lifelines of John Smith (Id: I1)", 1820, 1935, 2026,
      {SampleLane("William Smith", "father", 1820, 1880, TBarEnd::Death,
                  {{1820, TEntryKind::Birth, "1820", "His father William Smith was born"},
                   {1848, TEntryKind::Marriage, "1848", "His mother Mary Brown married William Smith"},
                   {1880, TEntryKind::Death, "1880", "His father William Smith died"}}),
       SampleLane("Mary Brown", "mother", 1825, 1935, TBarEnd::AssumedDeath,
                  {{1825, TEntryKind::Birth, "1825", "His mother Mary Brown was born"},
                   {1848, TEntryKind::Marriage, "1848", "His mother Mary Brown married William Smith"},
                   {1935, TEntryKind::AssumedDeath, "BEF 1935", "His mother Mary Brown was probably dead"}})});
  model.Historic = std::move(historic);
  return model;
}

TEST(ChartLayout, axis_runs_from_tick_to_tick_around_the_lanes) {
  const TChartModel model = SmallModel();
  struct TCase {
    double PixelsPerYear;
    int Step;
    double First, Last;
  };
  for (const TCase& c : std::vector<TCase>{{6, 10, 1820, 1940}, {1, 50, 1800, 1950}, {30, 2, 1820, 1936}}) {
    const TChartLayout layout(model, TChartStyle{c.PixelsPerYear, 12, "Calibri"});
    SCOPED_TRACE(c.PixelsPerYear);
    EXPECT_DOUBLE_EQ(layout.FirstYear(), c.First);
    EXPECT_DOUBLE_EQ(layout.LastYear(), c.Last);
    ASSERT_GE(layout.Ticks().size(), 2u);
    EXPECT_EQ(layout.Ticks()[1].Year - layout.Ticks()[0].Year, c.Step);
    EXPECT_EQ(layout.Ticks().back().Year, c.Last);
    EXPECT_DOUBLE_EQ(layout.Ticks()[0].X, layout.PlotLeft());
    EXPECT_DOUBLE_EQ(layout.X(1880) - layout.X(1870), 10 * c.PixelsPerYear);
    // The year labels never crowd each other.
    EXPECT_GE(layout.Ticks()[1].X - layout.Ticks()[0].X, TChartLayout::TextWidth("0000", 12) + 12);
  }
}

TEST(ChartLayout, lanes_stack_below_the_axis) {
  const TChartModel model = SmallModel();
  const TChartLayout layout(model, TChartStyle{});
  EXPECT_GT(layout.PlotTop(), layout.AxisBaseline());
  EXPECT_DOUBLE_EQ(layout.LaneTop(1) - layout.LaneTop(0), layout.LaneHeight());
  EXPECT_DOUBLE_EQ(layout.PlotBottom(), layout.LaneTop(2));
  EXPECT_GE(layout.Height(), layout.PlotBottom());
  EXPECT_GE(layout.Width(), layout.X(layout.LastYear()));
  EXPECT_EQ(layout.LaneLabel(0), "William Smith (father)");
  // Only the lanes in view: a band within the second lane, one above all lanes, one through both.
  using TRange = std::pair<std::size_t, std::size_t>;
  EXPECT_EQ(layout.LanesWithin(layout.LaneTop(1) + 1, layout.LaneTop(1) + 2), TRange(1, 2));
  EXPECT_EQ(layout.LanesWithin(0, layout.PlotTop()), TRange(0, 0));
  EXPECT_EQ(layout.LanesWithin(0, 1e9), TRange(0, 2));
}

TEST(ChartLayout, long_labels_are_shortened) {
  TChartModel model = SmallModel();
  model.Lanes[0].Name = std::string(60, 'x') + "\xC3\xA9";  // ends in an accented letter of two bytes
  const TChartLayout layout(model, TChartStyle{});
  EXPECT_EQ(layout.LaneLabel(0), std::string(39, 'x') + "\xE2\x80\xA6");
}

TEST(ChartLayout, hit_test_finds_markers_bars_labels_and_history) {
  const TChartModel model = SmallModel({{1914, 1914, "1914", "Outbreak of the Great War"},
                                        {1850, 1860, "1850-1859", "A decade"}});
  const TChartLayout layout(model, TChartStyle{});
  using TWhat = TChartHit::TWhat;
  struct TCase {
    const char* What;
    double X, Y;
    TWhat Expected;
    std::size_t Lane, Item, Historic;
  };
  const double mother = layout.BarCentre(1);
  ASSERT_LT(layout.HistoricPlaces()[0].LabelX, layout.X(1914) - 20);
  const std::vector<TCase> cases{
      {"the marriage marker", layout.X(1848) + 2, mother, TWhat::Item, 1, 1, 0},
      {"the bar near its end", layout.X(1930), mother - 2, TWhat::Bar, 1, 2, 0},
      {"the bar near its start", layout.X(1830), layout.BarCentre(0), TWhat::Bar, 0, 0, 0},
      {"the label column", 5, mother, TWhat::Label, 1, 0, 0},
      {"the line of 1914", layout.X(1914) + 1, layout.BarCentre(0), TWhat::Historic, 0, 0, 0},
      {"the band, off the bars", layout.X(1855), layout.LaneTop(0) + 1, TWhat::Historic, 0, 0, 1},
      // Its label would pass the right edge: it ends at the line.
      {"the label of 1914", layout.X(1914) - 20, layout.HistoricRowBaseline(0) - 3, TWhat::Historic, 0, 0, 0},
      {"past the father's bar", layout.X(1900), layout.BarCentre(0), TWhat::None, 0, 0, 0},
      {"above everything", layout.X(1900), 2, TWhat::None, 0, 0, 0},
  };
  for (const TCase& c : cases) {
    const TChartHit hit = layout.HitTest(c.X, c.Y);
    EXPECT_EQ(hit.What, c.Expected) << c.What;
    if (c.Expected == TWhat::Item || c.Expected == TWhat::Bar || c.Expected == TWhat::Label) {
      EXPECT_EQ(hit.Lane, c.Lane) << c.What;
    }
    if (c.Expected == TWhat::Item || c.Expected == TWhat::Bar) {
      EXPECT_EQ(hit.Item, c.Item) << c.What;
    }
    if (c.Expected == TWhat::Historic) {
      EXPECT_EQ(hit.Historic, c.Historic) << c.What;
    }
  }
}

// Labels of history that would overlap go into the next row; with every row taken a label is left out.
TEST(ChartLayout, history_labels_take_free_rows) {
  std::vector<TChartHistoric> events;
  for (int i = 0; i < TChartLayout::kHistoricRows + 1; ++i) {
    events.push_back({1900.0 + i, 1900.0 + i, "1900", "A long label of an event " + std::to_string(i)});
  }
  events.push_back({1950, 1950, "1950", "Far away"});
  const TChartModel model = SmallModel(events);
  const TChartLayout layout(model, TChartStyle{});
  std::vector<int> rows;
  for (const THistoricPlace& p : layout.HistoricPlaces()) rows.push_back(p.LabelRow);
  EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, -1, 0}));
}

// A label too long for either side of its line passes the chart's left edge in a file; the window keeps it
// inside, from the margin on.
TEST(ChartLayout, a_long_history_label_stays_inside_when_asked) {
  const TChartModel model = SmallModel({{1900, 1900, "1900", std::string(150, 'x')}});
  TChartStyle style{1, 12, "Calibri"};
  EXPECT_LT(TChartLayout(model, style).HistoricPlaces()[0].LabelX, 0);
  style.HistoricLabelsInside = true;
  const TChartLayout inside(model, style);
  EXPECT_DOUBLE_EQ(inside.HistoricPlaces()[0].LabelX, inside.Margin());
  EXPECT_EQ(inside.HistoricPlaces()[0].LabelRow, 0);
}

TEST(ChartLayout, fit_fills_the_width) {
  const TChartModel model = SmallModel();
  const double ppy = TChartLayout::PixelsPerYearToFit(model, TChartStyle{}, 1200);
  const TChartLayout layout(model, TChartStyle{ppy, 12, "Calibri"});
  EXPECT_NEAR(layout.Width(), 1200, 1);
}

}  // namespace
}  // namespace yorvane
