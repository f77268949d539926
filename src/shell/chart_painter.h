// The lifeline chart drawn with QPainter from its layout, and the chart written as an SVG, PNG or PDF file.
#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <cstddef>
#include <optional>

#include "chart/chart_layout.h"

class QPainter;
class QPalette;

namespace yorvane {

// An entry of the chart marked as chosen (the grid's selected row): its lane and its place in the lane.
struct TChartMark {
  std::size_t Lane = 0;
  std::size_t Item = 0;
};

// Draws what of the chart meets the area (in chart pixels); the painter is already placed so that the
// chart's origin is where it belongs. Only the lanes within the area are drawn. With a palette (the window's),
// the ground, words and grid take its colours, so that a dark theme reads; without one (a file), the chart's
// own. A mark shows its lane and entry highlighted.
void DrawChart(QPainter& painter, const TChartLayout& layout, const QRectF& area, const QPalette* palette = nullptr,
               const TChartMark* mark = nullptr);

// Draws the names of the lanes within the area's band of y over the area (the label column, from x 0 to the
// plot's left): the window keeps them in sight when the years are scrolled.
void DrawLaneNames(QPainter& painter, const TChartLayout& layout, const QRectF& area, const QPalette* palette,
                   const TChartMark* mark);

// Draws the years of the axis in a strip along the top of the area, over whatever is there: the window keeps
// the axis in sight when the lanes are scrolled up past it.
void DrawAxisStrip(QPainter& painter, const TChartLayout& layout, const QRectF& area, const QPalette* palette = nullptr);

// The file types of File > Export Chart.
enum class TChartFileType { Svg, Png, Pdf };
// The type of a file name by its extension (case ignored); nothing for another extension.
std::optional<TChartFileType> ChartFileTypeOf(const QString& fileName);

// The bytes of the whole chart as a file of the type. A PNG taller or wider than an image may be throws
// std::runtime_error with a message that says so.
QByteArray ChartFileBytes(const TChartLayout& layout, TChartFileType type);

// Writes the chart to the file with the safe save: an existing file is replaced only by a complete one.
void ExportChart(const TChartLayout& layout, const QString& fileName, TChartFileType type);

}  // namespace yorvane
