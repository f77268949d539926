// The geometry of a lifeline chart at one scale: where the title, the legend, the year axis, the lanes with
// their bars and markers, the events of general history and the list of undated people stand, in pixels. Both
// the SVG writer and the window draw from it, and the window asks it what lies under the mouse.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chart/chart_model.h"

namespace yorvane {

struct TChartStyle {
  double PixelsPerYear = 6;
  double FontSize = 12;  // pixels
  std::string FontName = "Calibri";
  std::size_t LabelCharacters = 40;  // the widest label of the label column, in characters
  // A label of general history that fits neither right nor left of its line starts at the chart's margin
  // instead of before the chart's left edge (the window's narrow plots); off, it may be cut there.
  bool HistoricLabelsInside = false;
};

// How a marker is drawn.
enum class TMarkerShape : uint8_t { Diamond, HollowDiamond, Cross, Square, Circle };

struct TMarkerLook {
  TMarkerShape Shape;
  std::string_view Colour;  // "#rrggbb"
};
// The look of a marker kind (IsMarkerKind).
TMarkerLook MarkerLookOf(TEntryKind kind);

// The colours of the chart, "#rrggbb".
namespace chart_colours {
inline constexpr std::string_view kBar = "#9dbde3";
inline constexpr std::string_view kSubjectBar = "#f0b865";
inline constexpr std::string_view kBarEdge = "#3f6290";
inline constexpr std::string_view kAssumedBar = "#dde8f5";  // the bar of one who probably died by its end
inline constexpr std::string_view kHistoric = "#b03a2e";
inline constexpr std::string_view kBand = "#f6e2df";
inline constexpr std::string_view kGrid = "#e4e4e4";
inline constexpr std::string_view kText = "#202020";
inline constexpr std::string_view kFaintText = "#666666";
inline constexpr std::string_view kToday = "#2e8b57";
}  // namespace chart_colours

// Whether a lane's bar is drawn with a dashed edge: an end the file does not give (an assumed death, a start
// or end that is only the first or last entry known).
inline bool DashedBar(const TChartLane& lane) {
  return !lane.StartKnown || lane.EndKind == TBarEnd::AssumedDeath || lane.EndKind == TBarEnd::Unknown;
}

struct TChartTick {
  double X;
  int Year;
};

// Where an event of general history is drawn: a line at X1 (a band to X2), and its label in one of the rows
// above the lanes, or none when every row is taken there.
struct THistoricPlace {
  double X1;
  double X2;
  int LabelRow;  // -1: no label
  double LabelX;
  std::string Label;
};

// Over a long life the lines of history stand close together: a line without a label is drawn faint.
inline double HistoricLineOpacity(const THistoricPlace& place) { return place.LabelRow >= 0 ? 0.7 : 0.25; }

// One entry of the legend: a marker (or a bar, or a line) and its words. The legend wraps at the chart's width.
struct TLegendEntry {
  enum class TSymbol : uint8_t { Bar, DashedBar, Marker, Line };
  TSymbol Symbol;
  TEntryKind Kind;  // for a marker
  std::string Text;
  double CentreX = 0;  // the centre of the symbol
  double CentreY = 0;
  double TextX = 0;    // the start of the words on their baseline
  double Baseline = 0;
};

// What lies under a point.
struct TChartHit {
  enum class TWhat : uint8_t { None, Item, Bar, Label, Historic };
  TWhat What = TWhat::None;
  std::size_t Lane = 0;
  std::size_t Item = 0;      // for Item and Bar: the lane's entry (for a bar, the nearest one)
  std::size_t Historic = 0;
};

class TChartLayout {
 public:
  static constexpr int kHistoricRows = 3;

  TChartLayout(const TChartModel& model, TChartStyle style);

  const TChartModel& Model() const { return model_; }
  const TChartStyle& Style() const { return style_; }

  double Width() const { return width_; }
  double Height() const { return height_; }
  double Margin() const { return style_.FontSize; }
  double TitleBaseline() const { return titleBaseline_; }
  const std::vector<TLegendEntry>& Legend() const { return legend_; }
  // The baseline of a row of labels of general history (0 the top row).
  double HistoricRowBaseline(int row) const { return historyTop_ + (row + 1) * rowHeight_ - 0.3 * style_.FontSize; }
  double AxisBaseline() const { return axisBaseline_; }

  // The first and last years of the axis, whole ticks around the model's span.
  double FirstYear() const { return firstYear_; }
  double LastYear() const { return lastYear_; }
  double PlotLeft() const { return plotLeft_; }
  double PlotRight() const { return X(lastYear_); }
  double PlotTop() const { return plotTop_; }
  double PlotBottom() const { return plotTop_ + LaneHeight() * static_cast<double>(model_.Lanes.size()); }
  double X(double year) const { return plotLeft_ + (year - firstYear_) * style_.PixelsPerYear; }
  double YearAt(double x) const { return firstYear_ + (x - plotLeft_) / style_.PixelsPerYear; }

  double LaneHeight() const { return 1.9 * style_.FontSize; }
  double LaneTop(std::size_t lane) const { return plotTop_ + LaneHeight() * static_cast<double>(lane); }
  double BarHeight() const { return 0.9 * style_.FontSize; }
  double BarTop(std::size_t lane) const { return LaneTop(lane) + (LaneHeight() - BarHeight()) / 2; }
  double BarCentre(std::size_t lane) const { return LaneTop(lane) + LaneHeight() / 2; }
  // The bar's left and right; a bar of no length is drawn one marker wide.
  std::pair<double, double> BarSpan(std::size_t lane) const;
  double MarkerSize() const { return 1.1 * style_.FontSize; }
  // The label of a lane, shortened with "…" to the width of the label column.
  const std::string& LaneLabel(std::size_t lane) const { return labels_[lane]; }
  double LabelBaseline(std::size_t lane) const { return BarCentre(lane) + 0.35 * style_.FontSize; }

  // The lanes that meet the band of y from top to bottom: [first, last).
  std::pair<std::size_t, std::size_t> LanesWithin(double top, double bottom) const;

  const std::vector<TChartTick>& Ticks() const { return ticks_; }
  const std::vector<THistoricPlace>& HistoricPlaces() const { return historic_; }

  // The list of undated people under the lanes: its heading, then one line each.
  double UndatedBaseline(std::size_t line) const { return undatedTop_ + (line + 1) * rowHeight_; }
  static constexpr std::string_view kUndatedHeading = "Not drawn, for want of a date:";

  // What lies under the point (x, y).
  TChartHit HitTest(double x, double y) const;
  // The entry of a lane nearest to the year.
  std::size_t NearestItem(std::size_t lane, double year) const;

  // The scale that fits the whole axis into a width of so many pixels.
  static double PixelsPerYearToFit(const TChartModel& model, const TChartStyle& style, double width);

  // The width of a text in the chart's font, estimated from the number of characters (the chart is laid out
  // without a font engine, the same for every drawer).
  static double TextWidth(std::string_view text, double fontSize);

 private:
  const TChartModel& model_;
  TChartStyle style_;
  double width_ = 0;
  double height_ = 0;
  double rowHeight_ = 0;
  double titleBaseline_ = 0;
  double historyTop_ = 0;
  double axisBaseline_ = 0;
  double plotTop_ = 0;
  double plotLeft_ = 0;
  double undatedTop_ = 0;
  double firstYear_ = 0;
  double lastYear_ = 0;
  std::vector<std::string> labels_;
  std::vector<TChartTick> ticks_;
  std::vector<THistoricPlace> historic_;
  std::vector<TLegendEntry> legend_;
};

}  // namespace yorvane
