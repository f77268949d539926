// Draws the lifeline chart with QPainter, and writes it as a file.
#include "shell/chart_painter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPdfWriter>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "chart/chart_svg.h"
#include "platform/safe_file.h"

namespace yorvane {
namespace {

// The colour string is parsed by QColor; an unparsable one gives an invalid colour.
QColor Colour(std::string_view hex) { return QColor(QString::fromLatin1(hex.data(), int(hex.size()))); }
QString Text(const std::string& text) { return QString::fromStdString(text); }

// The pixel size is rounded to nearest and kept at least 1: a font size of 10 at scale 1.3 gives
// int(13.5) = 14 pixels.
QFont ChartFont(const TChartLayout& layout, double scale = 1.0, bool bold = false) {
  QFont font(Text(layout.Style().FontName));
  font.setPixelSize(std::max(1, int(layout.Style().FontSize * scale + 0.5)));
  font.setBold(bold);
  return font;
}

// The colours of the chart's ground, words and grid.
struct TGround {
  QColor Background;
  QColor Text;
  QColor FaintText;
  QColor Grid;
  QColor Mark;  // the highlight of a marked lane
};

// Without a palette the chart keeps its own colours on white; with one, the grid is the palette's
// text colour at 12% opacity, so it stays faint on a light or a dark base.
TGround GroundOf(const QPalette* palette) {
  if (!palette) {
    return {Qt::white, Colour(chart_colours::kText), Colour(chart_colours::kFaintText), Colour(chart_colours::kGrid),
            QColor(0x30, 0x78, 0xd0)};
  }
  QColor grid = palette->color(QPalette::Text);
  grid.setAlphaF(0.12);
  return {palette->color(QPalette::Base), palette->color(QPalette::Text), palette->color(QPalette::PlaceholderText),
          grid, palette->color(QPalette::Highlight)};
}

QPen DashedPen(const QColor& colour) {
  QPen pen(colour, 1);
  pen.setStyle(Qt::DashLine);
  return pen;
}

// size is the marker's full width; the diamond spans it, while the cross, square and circle keep
// to 0.8 of the half width. save and restore keep the pen and brush from leaking to the caller.
void DrawMarker(QPainter& p, TEntryKind kind, QPointF centre, double size) {
  const TMarkerLook look = MarkerLookOf(kind);
  const QColor colour = Colour(look.Colour);
  const double r = size / 2;
  p.save();
  switch (look.Shape) {
    case TMarkerShape::Diamond:
    case TMarkerShape::HollowDiamond: {
      const QPointF points[4] = {centre + QPointF(0, -r), centre + QPointF(r, 0), centre + QPointF(0, r),
                                 centre + QPointF(-r, 0)};
      const bool hollow = look.Shape == TMarkerShape::HollowDiamond;
      p.setPen(hollow ? QPen(colour, 1.5) : QPen(Qt::white, 1));
      p.setBrush(hollow ? QBrush(Qt::white) : QBrush(colour));
      p.drawPolygon(points, 4);
      break;
    }
    case TMarkerShape::Cross: {
      const double c = r * 0.8;
      p.setPen(QPen(colour, 2.5));
      p.drawLine(centre + QPointF(-c, -c), centre + QPointF(c, c));
      p.drawLine(centre + QPointF(-c, c), centre + QPointF(c, -c));
      break;
    }
    case TMarkerShape::Square:
      p.setPen(QPen(Qt::white, 1));
      p.setBrush(colour);
      p.drawRect(QRectF(centre.x() - r * 0.8, centre.y() - r * 0.8, r * 1.6, r * 1.6));
      break;
    case TMarkerShape::Circle:
      p.setPen(QPen(Qt::white, 1));
      p.setBrush(colour);
      p.drawEllipse(centre, r * 0.8, r * 0.8);
      break;
  }
  p.restore();
}

// An assumed death decides the fill before the subject does, so a subject whose death is assumed
// still shows the assumed colour.
void DrawBar(QPainter& p, const TChartLayout& layout, std::size_t index) {
  const TChartLane& lane = layout.Model().Lanes[index];
  const auto [left, right] = layout.BarSpan(index);
  const QColor fill = Colour(lane.EndKind == TBarEnd::AssumedDeath ? chart_colours::kAssumedBar
                             : lane.IsSubject                      ? chart_colours::kSubjectBar
                                                                   : chart_colours::kBar);
  const QColor edge = Colour(chart_colours::kBarEdge);
  p.setPen(DashedBar(lane) ? DashedPen(edge) : QPen(edge, 1));
  p.setBrush(fill);
  p.drawRect(QRectF(left, layout.BarTop(index), right - left, layout.BarHeight()));
  // A living person's bar ends in an arrowhead reaching 0.6 font sizes past the bar (6 pixels at
  // size 10) and 2 pixels beyond the bar's top and bottom.
  if (lane.EndKind == TBarEnd::Living) {
    const double y = layout.BarCentre(index);
    const double h = layout.BarHeight() / 2 + 2;
    const QPointF arrow[3] = {{right, y - h}, {right + 0.6 * layout.Style().FontSize, y}, {right, y + h}};
    p.setPen(Qt::NoPen);
    p.setBrush(edge);
    p.drawPolygon(arrow, 3);
  }
  // Only marker kinds are drawn; other items of the lane leave no mark on the bar.
  for (const TChartItem& item : lane.Items) {
    if (IsMarkerKind(item.Kind)) DrawMarker(p, item.Kind, {layout.X(item.Year), layout.BarCentre(index)}, layout.MarkerSize());
  }
}

// Each symbol is sized from the font size and centred on its entry's point; a bar symbol is 1.8 by
// 0.9 font sizes.
void DrawLegend(QPainter& p, const TChartLayout& layout, const TGround& ground) {
  const double f = layout.Style().FontSize;
  const QColor edge = Colour(chart_colours::kBarEdge);
  for (const TLegendEntry& e : layout.Legend()) {
    using TSymbol = TLegendEntry::TSymbol;
    switch (e.Symbol) {
      case TSymbol::Bar:
      case TSymbol::DashedBar:
        p.setPen(e.Symbol == TSymbol::Bar ? QPen(edge, 1) : DashedPen(edge));
        p.setBrush(Colour(e.Symbol == TSymbol::Bar ? chart_colours::kBar : chart_colours::kAssumedBar));
        p.drawRect(QRectF(e.CentreX - 0.9 * f, e.CentreY - 0.45 * f, 1.8 * f, 0.9 * f));
        break;
      case TSymbol::Marker: DrawMarker(p, e.Kind, {e.CentreX, e.CentreY}, 1.1 * f); break;
      case TSymbol::Line:
        p.setPen(QPen(Colour(chart_colours::kHistoric), 1));
        p.drawLine(QPointF(e.CentreX, e.CentreY - 0.6 * f), QPointF(e.CentreX, e.CentreY + 0.6 * f));
        break;
    }
    // The pen is set again for every entry because the symbol drawing above has changed it.
    p.setPen(ground.Text);
    p.drawText(QPointF(e.TextX, e.Baseline), Text(e.Text));
  }
}

// Each historic event may have a band for its span, an upright line at its start and a label in a
// row above the plot; the band and line are clipped to the part of the plot inside the area.
void DrawHistory(QPainter& p, const TChartLayout& layout, const QRectF& area) {
  const TChartModel& model = layout.Model();
  const double f = layout.Style().FontSize;
  const QColor colour = Colour(chart_colours::kHistoric);
  QColor band = Colour(chart_colours::kBand);
  band.setAlphaF(0.6);
  const double top = std::max(area.top(), layout.PlotTop());
  const double bottom = std::min(area.bottom(), layout.PlotBottom());
  for (std::size_t i = 0; i < model.Historic.size(); ++i) {
    const THistoricPlace& place = layout.HistoricPlaces()[i];
    // One pixel of slack on each side keeps a line lying on the area's edge from being dropped.
    const bool lineSeen = place.X2 >= area.left() - 1 && place.X1 <= area.right() + 1;
    // A LabelRow below 0 means the event has no label.
    const bool labelSeen = place.LabelRow >= 0 && place.LabelX <= area.right() &&
                           place.LabelX + TChartLayout::TextWidth(place.Label, f) >= area.left();
    if (!lineSeen && !labelSeen) continue;
    // A band is filled only for an event with a span (X2 past X1) and when some of the plot lies
    // in the area.
    if (place.X2 > place.X1 && bottom > top) p.fillRect(QRectF(place.X1, top, place.X2 - place.X1, bottom - top), band);
    QColor line = colour;
    line.setAlphaF(HistoricLineOpacity(place));
    p.setPen(QPen(line, 0.8));
    // The line rises to the top of its label's text (a font size above the label's baseline), or
    // to the plot's top when the event has no label.
    const double lineTop = place.LabelRow >= 0 ? layout.HistoricRowBaseline(place.LabelRow) - f : layout.PlotTop();
    p.drawLine(QPointF(place.X1, std::max(lineTop, area.top())), QPointF(place.X1, std::min(layout.PlotBottom(), area.bottom())));
    if (place.LabelRow >= 0) {
      p.setPen(colour);
      p.drawText(QPointF(place.LabelX, layout.HistoricRowBaseline(place.LabelRow)), Text(place.Label));
    }
  }
}

// The band behind a marked lane, and a ring around its entry.
void DrawMarkBand(QPainter& p, const TChartLayout& layout, const QRectF& area, const TGround& ground, TChartMark mark) {
  // The band runs the full width of the area, not just the bar, at 18% opacity so the bars and
  // grid drawn later still show through.
  QColor band = ground.Mark;
  band.setAlphaF(0.18);
  p.fillRect(QRectF(area.left(), layout.LaneTop(mark.Lane), area.width(), layout.LaneHeight()), band);
}

// The ring's radius of 0.8 marker sizes lies outside the marker itself, which reaches at most half
// a marker size from its centre.
void DrawMarkRing(QPainter& p, const TChartLayout& layout, const TGround& ground, TChartMark mark) {
  const TChartItem& item = layout.Model().Lanes[mark.Lane].Items[mark.Item];
  p.save();
  p.setPen(QPen(ground.Mark, 2.5));
  p.setBrush(Qt::NoBrush);
  const double r = layout.MarkerSize() * 0.8;
  p.drawEllipse(QPointF(layout.X(item.Year), layout.BarCentre(mark.Lane)), r, r);
  p.restore();
}

void DrawLaneName(QPainter& p, const TChartLayout& layout, std::size_t lane, const TGround& ground) {
  // The subject's lane name is bold.
  p.setFont(ChartFont(layout, 1.0, layout.Model().Lanes[lane].IsSubject));
  p.setPen(ground.Text);
  p.drawText(QPointF(layout.Margin(), layout.LabelBaseline(lane)), Text(layout.LaneLabel(lane)));
}

}  // namespace

// The drawing order sets what lies over what: ground, title and legend, mark band, year grid,
// historic events, lanes with their bars, the mark's ring, the today line, and last the undated
// names.
void DrawChart(QPainter& p, const TChartLayout& layout, const QRectF& area, const QPalette* palette,
               const TChartMark* mark) {
  const TChartModel& model = layout.Model();
  const TGround ground = GroundOf(palette);
  // A mark naming a lane or item that the model does not have is dropped, so the mark drawing
  // never indexes past the model.
  if (mark && (mark->Lane >= model.Lanes.size() || mark->Item >= model.Lanes[mark->Lane].Items.size())) mark = nullptr;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(area, ground.Background);

  p.setFont(ChartFont(layout, 1.3, true));
  p.setPen(ground.Text);
  p.drawText(QPointF(layout.Margin(), layout.TitleBaseline()), Text(model.Title));
  p.setFont(ChartFont(layout));
  DrawLegend(p, layout, ground);

  // The lanes in view form the half-open range from first up to last.
  const auto [first, last] = layout.LanesWithin(area.top(), area.bottom());
  if (mark && mark->Lane >= first && mark->Lane < last) DrawMarkBand(p, layout, area, ground, *mark);

  // The year ticks: a grid line through the lanes in view, the year above them.
  const double gridTop = std::max(layout.PlotTop(), area.top());
  const double gridBottom = std::min(layout.PlotBottom(), area.bottom());
  const QFontMetricsF metrics(p.font());
  for (const TChartTick& t : layout.Ticks()) {
    // Ticks up to 50 pixels outside the area are still drawn, so that a year centred on a tick
    // just past the edge shows its visible half.
    if (t.X < area.left() - 50 || t.X > area.right() + 50) continue;
    p.setPen(QPen(ground.Grid, 1));
    if (gridBottom > gridTop) p.drawLine(QPointF(t.X, gridTop), QPointF(t.X, gridBottom));
    p.setPen(ground.FaintText);
    const QString year = QString::number(t.Year);
    p.drawText(QPointF(t.X - metrics.horizontalAdvance(year) / 2, layout.AxisBaseline()), year);
  }

  // Upright lines need no smoothing, and without it the many lines of a long span draw several times faster.
  p.setRenderHint(QPainter::Antialiasing, false);
  DrawHistory(p, layout, area);
  p.setRenderHint(QPainter::Antialiasing);

  for (std::size_t i = first; i < last; ++i) {
    DrawLaneName(p, layout, i, ground);
    DrawBar(p, layout, i);
  }
  if (mark && mark->Lane >= first && mark->Lane < last) DrawMarkRing(p, layout, ground, *mark);
  // The lane names may have left a bold font set.
  p.setFont(ChartFont(layout));

  // The today line is drawn only when today lies within the chart's years and some of the plot is
  // in the area.
  if (model.Today >= layout.FirstYear() && model.Today <= layout.LastYear() && gridBottom > gridTop) {
    QPen pen(Colour(chart_colours::kToday), 1);
    pen.setDashPattern({6, 3});
    p.setPen(pen);
    const double x = layout.X(model.Today);
    p.drawLine(QPointF(x, gridTop), QPointF(x, gridBottom));
  }

  if (!model.Undated.empty()) {
    p.setPen(ground.FaintText);
    // The heading of the undated names is always drawn; the names themselves are skipped when
    // above the area or more than two font sizes below it.
    p.drawText(QPointF(layout.Margin(), layout.UndatedBaseline(0)), Text(std::string(TChartLayout::kUndatedHeading)));
    for (std::size_t i = 0; i < model.Undated.size(); ++i) {
      const double y = layout.UndatedBaseline(i + 1);
      if (y < area.top() || y > area.bottom() + layout.Style().FontSize * 2) continue;
      p.drawText(QPointF(layout.Margin() + layout.Style().FontSize, y), Text(model.Undated[i]));
    }
  }
  p.restore();
}

// Paints an opaque column over the label part of the area so names stay readable over bars
// scrolled beneath them; nothing is drawn when the area misses the plot's band of y.
void DrawLaneNames(QPainter& p, const TChartLayout& layout, const QRectF& area, const QPalette* palette,
                   const TChartMark* mark) {
  const TGround ground = GroundOf(palette);
  const double top = std::max(area.top(), layout.PlotTop());
  const double bottom = std::min(area.bottom(), layout.PlotBottom());
  if (bottom <= top) return;
  const QRectF column(area.left(), top, area.width(), bottom - top);
  p.save();
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(column, ground.Background);
  const auto [first, last] = layout.LanesWithin(top, bottom);
  if (mark && mark->Lane >= first && mark->Lane < last) DrawMarkBand(p, layout, column, ground, *mark);
  // The clip keeps a long name from spilling past the column onto the plot.
  p.setClipRect(column);
  for (std::size_t i = first; i < last; ++i) DrawLaneName(p, layout, i, ground);
  p.setPen(QPen(ground.Grid, 1));
  p.drawLine(QPointF(column.right(), top), QPointF(column.right(), bottom));
  p.restore();
}

// The strip is 1.6 font sizes tall with the years' baseline 1.2 font sizes below its top: 16 and
// 12 pixels at a font size of 10.
void DrawAxisStrip(QPainter& p, const TChartLayout& layout, const QRectF& area, const QPalette* palette) {
  const TGround ground = GroundOf(palette);
  const double f = layout.Style().FontSize;
  const double height = 1.6 * f;
  p.save();
  p.fillRect(QRectF(area.left(), area.top(), area.width(), height), ground.Background);
  p.setPen(QPen(ground.Grid, 1));
  p.drawLine(QPointF(area.left(), area.top() + height), QPointF(area.right(), area.top() + height));
  p.setFont(ChartFont(layout));
  p.setPen(ground.FaintText);
  const QFontMetricsF metrics(p.font());
  for (const TChartTick& t : layout.Ticks()) {
    if (t.X < area.left() - 50 || t.X > area.right() + 50) continue;
    const QString year = QString::number(t.Year);
    p.drawText(QPointF(t.X - metrics.horizontalAdvance(year) / 2, area.top() + 1.2 * f), year);
  }
  p.restore();
}

std::optional<TChartFileType> ChartFileTypeOf(const QString& fileName) {
  // QFileInfo's suffix is the part after the last dot, so "family.tree.PNG" is taken as a PNG.
  const QString ext = QFileInfo(fileName).suffix().toLower();
  if (ext == "svg") return TChartFileType::Svg;
  if (ext == "png") return TChartFileType::Png;
  if (ext == "pdf") return TChartFileType::Pdf;
  return std::nullopt;
}

QByteArray ChartFileBytes(const TChartLayout& layout, TChartFileType type) {
  // The chart's size is rounded up to whole pixels so its last partial pixel is kept.
  const QRectF whole(0, 0, std::ceil(layout.Width()), std::ceil(layout.Height()));
  switch (type) {
    case TChartFileType::Svg: {
      const std::string svg = ChartSvg(layout);
      return QByteArray(svg.data(), qsizetype(svg.size()));
    }
    case TChartFileType::Png: {
      // Qt's images and the PNG readers in common use stop at 32767 pixels a side.
      if (whole.width() > 32767 || whole.height() > 32767) {
        throw std::runtime_error("The chart is " + std::to_string(int(whole.width())) + " by " +
                                 std::to_string(int(whole.height())) +
                                 " pixels, too large for a PNG picture; export it as SVG or PDF.");
      }
      // The image's pixels start undefined, so it is filled white before drawing.
      QImage image(whole.size().toSize(), QImage::Format_RGB32);
      image.fill(Qt::white);
      {
        QPainter painter(&image);
        DrawChart(painter, layout, whole);
      }
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      if (!image.save(&buffer, "PNG")) throw std::runtime_error("The chart could not be made into a PNG picture.");
      return bytes;
    }
    case TChartFileType::Pdf: {
      // One point a pixel; a tall chart goes on several pages, since PDF readers take pages of at most
      // 200 inches (14400 points) a side.
      constexpr double kLongestPage = 14400;
      const double width = std::min(whole.width(), kLongestPage);
      const double pageHeight = std::min(whole.height(), kLongestPage);
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(72);
        pdf.setPageSize(QPageSize(QSizeF(width, pageHeight), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(QString::fromStdString(layout.Model().Title));
        pdf.setCreator(QStringLiteral("Yorvane"));
        QPainter painter(&pdf);
        for (double top = 0; top < whole.height(); top += pageHeight) {
          if (top > 0) pdf.newPage();
          painter.save();
          // Each page shows its own band of the chart: shifted up by the band's top and clipped to
          // it, with only that band passed as the area.
          painter.translate(0, -top);
          painter.setClipRect(QRectF(0, top, width, pageHeight));
          DrawChart(painter, layout, QRectF(0, top, width, pageHeight));
          painter.restore();
        }
      }
      return bytes;
    }
  }
  // Reached only for a value outside the three types; it gives no bytes.
  return {};
}

void ExportChart(const TChartLayout& layout, const QString& fileName, TChartFileType type) {
  // The whole file is made before anything is written, so a failure such as a PNG too large leaves
  // the target file as it was.
  const QByteArray bytes = ChartFileBytes(layout, type);
  SaveBytesSafely(fileName.toStdString(), std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

}  // namespace yorvane
