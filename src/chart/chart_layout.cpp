// The geometry of a lifeline chart.
#include "chart/chart_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace yorvane {
namespace {

// The number of characters of a UTF-8 text.
std::size_t CharacterCount(std::string_view text) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so each character counts
  // once, by its lead byte: "née", 4 bytes, counts 3.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The text cut to at most so many characters, the last of them "…", on a character boundary.
std::string Shortened(std::string_view text, std::size_t characters) {
  if (CharacterCount(text) <= characters) return std::string(text);
  std::size_t kept = 0;
  std::size_t at = 0;
  // Stops at the lead byte of the character that would be number `characters`, so the cut never
  // splits a character. For example, "Abcdef" to 4 keeps "Abc" (at = 3) and adds the ellipsis: 4
  // in all.
  for (; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
      if (kept + 1 == characters) break;
      ++kept;
    }
  }
  return std::string(text.substr(0, at)) + "\xE2\x80\xA6";
}

// The years between ticks: the least of the usual steps that leaves room for a year's label.
int TickStep(double pixelsPerYear, double fontSize) {
  static constexpr std::array<int, 13> kSteps{1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000, 2000};
  // The room for a year's label is four digits plus 1.5 font sizes. At font 12 that is 26.88 + 18
  // = 44.88 px, so at 6 px per year steps 1, 2 and 5 (6, 12, 30 px) are too small and 10 (60 px)
  // is chosen.
  const double room = TChartLayout::TextWidth("0000", fontSize) + 1.5 * fontSize;
  for (int step : kSteps) {
    if (step * pixelsPerYear >= room) return step;
  }
  // A scale too small even for 2000 years still gets the largest step.
  return kSteps.back();
}

}  // namespace

TMarkerLook MarkerLookOf(TEntryKind kind) {
  switch (kind) {
    case TEntryKind::Marriage: return {TMarkerShape::Diamond, "#c0392b"};
    case TEntryKind::AssumedMarriage: return {TMarkerShape::HollowDiamond, "#c0392b"};
    case TEntryKind::Divorce: return {TMarkerShape::Cross, "#7b241c"};
    case TEntryKind::Occupation: return {TMarkerShape::Square, "#1e7b4a"};
    default: return {TMarkerShape::Circle, "#6a4c9c"};
  }
}

double TChartLayout::TextWidth(std::string_view text, double fontSize) {
  // 0.56 of the font size per character: at 12 px "Undated" (7 characters) is 47.04 px wide.
  return 0.56 * fontSize * static_cast<double>(CharacterCount(text));
}

double TChartLayout::PixelsPerYearToFit(const TChartModel& model, const TChartStyle& style, double width) {
  // The tick step depends on the scale and the axis on the step: two rounds settle it.
  TChartStyle trial = style;
  // The first round lays out the axis with the given scale's step. The second does it again with
  // the scale just found, since that may change the step and so the axis. The span is never zero:
  // the constructor always makes the last year later than the first.
  for (int round = 0; round < 2; ++round) {
    const TChartLayout layout(model, trial);
    const double room = width - layout.PlotLeft() - layout.Margin();
    const double span = layout.LastYear() - layout.FirstYear();
    trial.PixelsPerYear = std::clamp(room / span, 0.05, 2000.0);
  }
  return trial.PixelsPerYear;
}

TChartLayout::TChartLayout(const TChartModel& model, TChartStyle style) : model_(model), style_(std::move(style)) {
  const double f = style_.FontSize;
  // One row height serves the legend lines, the rows of history labels and the undated list.
  rowHeight_ = 1.4 * f;

  // The axis: whole ticks around the span, at least one step long.
  const int step = TickStep(style_.PixelsPerYear, f);
  // Rounded out to whole steps: a span from 1843.5 to 1921.2 with step 10 becomes 1840 to 1930. A
  // span that rounds to a single tick gets one step more.
  firstYear_ = std::floor(model_.FirstYear / step) * step;
  lastYear_ = std::ceil(model_.LastYear / step) * step;
  if (lastYear_ <= firstYear_) lastYear_ = firstYear_ + step;

  // The label column.
  labels_.reserve(model_.Lanes.size());
  double labelWidth = TextWidth("Undated", f);
  for (const TChartLane& lane : model_.Lanes) {
    // A limit below 2 is raised to 2, so a shortened label keeps at least one character before the
    // "…".
    labels_.push_back(Shortened(lane.Label(), std::max<std::size_t>(style_.LabelCharacters, 2)));
    labelWidth = std::max(labelWidth, TextWidth(labels_.back(), f));
  }
  // The plot starts after the margin, the widest label (at least as wide as "Undated") and a gap
  // of one font size.
  plotLeft_ = Margin() + labelWidth + f;

  // This needs plotLeft_ and firstYear_, so it must come after both. Since lastYear_ is a whole
  // step, the last tick falls on the plot's right edge.
  width_ = X(lastYear_) + Margin();
  for (int year = static_cast<int>(firstYear_); year <= static_cast<int>(lastYear_); year += step) {
    ticks_.push_back({X(year), year});
  }

  // The legend, left to right, on as many lines as the width needs.
  using TSymbol = TLegendEntry::TSymbol;
  const std::array<TLegendEntry, 8> legend{{
      {TSymbol::Bar, TEntryKind::Birth, "life"},
      {TSymbol::DashedBar, TEntryKind::AssumedDeath, "end assumed or unknown"},
      {TSymbol::Marker, TEntryKind::Marriage, "married"},
      {TSymbol::Marker, TEntryKind::AssumedMarriage, "partnered (assumed)"},
      {TSymbol::Marker, TEntryKind::Divorce, "divorced"},
      {TSymbol::Marker, TEntryKind::Occupation, "occupation"},
      {TSymbol::Marker, TEntryKind::Residence, "residence"},
      {TSymbol::Line, TEntryKind::Historic, "history"},
  }};
  titleBaseline_ = Margin() + 1.3 * f;
  double x = Margin();
  double baseline = titleBaseline_ + 1.8 * f;
  for (TLegendEntry entry : legend) {
    const double entryWidth = 2.2 * f + TextWidth(entry.Text, f);
    // The legend wraps only when an entry is not first on its line, so an entry wider than the
    // chart still takes a line of its own. It wraps to the axis width, before undated labels may
    // widen the chart below.
    if (x > Margin() && x + entryWidth > width_ - Margin()) {
      x = Margin();
      baseline += rowHeight_;
    }
    entry.CentreX = x + 0.9 * f;
    entry.CentreY = baseline - 0.35 * f;
    entry.TextX = x + 2.2 * f;
    entry.Baseline = baseline;
    x += entryWidth + f;
    legend_.push_back(std::move(entry));
  }
  // Each part stands below the last: title, legend lines, three rows of history labels, axis
  // labels, lanes, then the undated list. That order of steps is needed.
  historyTop_ = baseline + 0.6 * f;
  axisBaseline_ = historyTop_ + kHistoricRows * rowHeight_ + 1.2 * f;
  plotTop_ = axisBaseline_ + 0.5 * f;
  undatedTop_ = PlotBottom() + 0.8 * f;

  // Events of general history: a label goes into the first row that is free where it starts.
  std::array<double, kHistoricRows> rowEnds;
  // Every row starts free.
  rowEnds.fill(-1e300);
  for (const TChartHistoric& h : model_.Historic) {
    THistoricPlace place{X(h.From), X(h.To), -1, 0, h.Text};
    const double labelWidth = TextWidth(h.Text, f);
    // A label that would pass the right edge ends at its line instead.
    place.LabelX = place.X1 + 0.2 * f + labelWidth > X(lastYear_) ? place.X1 - 0.2 * f - labelWidth : place.X1 + 0.2 * f;
    if (style_.HistoricLabelsInside) place.LabelX = std::max(place.LabelX, Margin());
    // First fit in model order: a row is free when the label starts at least half a font size
    // after the end of the last label in it. With all three rows taken, LabelRow stays -1 and the
    // line is drawn without a label.
    for (int row = 0; row < kHistoricRows; ++row) {
      if (place.LabelX > rowEnds[row] + 0.5 * f) {
        place.LabelRow = row;
        rowEnds[row] = place.LabelX + labelWidth;
        break;
      }
    }
    historic_.push_back(std::move(place));
  }

  // UndatedBaseline(0) is the heading's line, so UndatedBaseline(n) is the last of n names.
  height_ = model_.Undated.empty() ? PlotBottom() + Margin() + 1.2 * f
                                   : UndatedBaseline(model_.Undated.size()) + Margin();
  for (const std::string& label : model_.Undated) {
    // Long undated labels can widen the chart past the axis. The ticks and legend keep their
    // places.
    width_ = std::max(width_, Margin() + f + TextWidth(label, f) + Margin());
  }
}

std::pair<double, double> TChartLayout::BarSpan(std::size_t lane) const {
  const TChartLane& l = model_.Lanes[lane];
  double left = X(l.Start);
  double right = X(l.End);
  // A bar shorter than 2 pixels is widened to 2 on its right.
  if (right - left < 2) right = left + 2;
  return {left, right};
}

std::pair<std::size_t, std::size_t> TChartLayout::LanesWithin(double top, double bottom) const {
  const double h = LaneHeight();
  const double n = static_cast<double>(model_.Lanes.size());
  // For example, lanes 22.8 px high (font 12), plot top 200, band 230 to 300: floor(1.3) = 1 and
  // ceil(4.4) = 5 give lanes 1 to 4. Clamping to [0, n], with the last never below the first,
  // gives an empty range for a band outside the lanes.
  const double first = std::clamp(std::floor((top - plotTop_) / h), 0.0, n);
  const double last = std::clamp(std::ceil((bottom - plotTop_) / h), 0.0, n);
  return {static_cast<std::size_t>(first), static_cast<std::size_t>(std::max(first, last))};
}

std::size_t TChartLayout::NearestItem(std::size_t lane, double year) const {
  const std::vector<TChartItem>& items = model_.Lanes[lane].Items;
  std::size_t best = 0;
  for (std::size_t i = 1; i < items.size(); ++i) {
    // The strict "<" keeps the earlier entry on a tie. A lane without entries returns 0.
    if (std::abs(items[i].Year - year) < std::abs(items[best].Year - year)) best = i;
  }
  return best;
}

TChartHit TChartLayout::HitTest(double x, double y) const {
  using TWhat = TChartHit::TWhat;
  TChartHit hit;
  const double f = style_.FontSize;
  if (y >= plotTop_ && y < PlotBottom()) {
    const auto lane = static_cast<std::size_t>((y - plotTop_) / LaneHeight());
    hit.Lane = lane;
    const TChartLane& l = model_.Lanes[lane];
    const double centre = BarCentre(lane);
    // Left of the plot lies the label column.
    if (x < plotLeft_) {
      hit.What = TWhat::Label;
      return hit;
    }
    // The nearest marker within reach, then the bar.
    if (std::abs(y - centre) <= MarkerSize() / 2 + 1) {
      double bestDistance = MarkerSize() / 2 + 1;
      for (std::size_t i = 0; i < l.Items.size(); ++i) {
        if (!IsMarkerKind(l.Items[i].Kind)) continue;
        const double distance = std::abs(X(l.Items[i].Year) - x);
        if (distance <= bestDistance) {
          bestDistance = distance;
          hit.What = TWhat::Item;
          hit.Item = i;
        }
      }
      if (hit.What == TWhat::Item) return hit;
      const auto [left, right] = BarSpan(lane);
      // A bar is hit with 2 px of slack, and only in a lane that has entries, since the hit names
      // the nearest entry.
      if (x >= left - 2 && x <= right + 2 && std::abs(y - centre) <= BarHeight() / 2 + 2 && !l.Items.empty()) {
        hit.What = TWhat::Bar;
        hit.Item = NearestItem(lane, YearAt(x));
        return hit;
      }
    }
  }
  // A line of general history (3 pixels either side), a band, or a label above the lanes.
  const bool inPlot = y >= historyTop_ && y < PlotBottom();
  // Searched from last to first, so where events overlap the later one in model order is found
  // first.
  for (std::size_t i = historic_.size(); i-- > 0;) {
    const THistoricPlace& p = historic_[i];
    const bool onLine = inPlot && y >= plotTop_ - f && std::abs(x - p.X1) <= 3;
    const bool inBand = inPlot && y >= plotTop_ && p.X2 > p.X1 && x >= p.X1 && x <= p.X2;
    bool onLabel = false;
    if (p.LabelRow >= 0) {
      const double base = HistoricRowBaseline(p.LabelRow);
      // A label's box runs from one font size above its baseline to 0.3 font sizes below it.
      onLabel = y <= base + 0.3 * f && y >= base - f && x >= p.LabelX && x <= p.LabelX + TextWidth(p.Label, f);
    }
    if (onLine || onLabel || inBand) {
      hit = TChartHit{TWhat::Historic, 0, 0, i};
      // A hit only in a band is kept while the search goes on. A line or label found later returns
      // at once, and another band replaces it.
      if (!inBand || onLine || onLabel) return hit;  // a band yields to a line or label over it
    }
  }
  // None when nothing is found, though Lane may already hold the lane under y.
  return hit;
}

}  // namespace yorvane
