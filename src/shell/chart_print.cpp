// The chart on a printer.
#include "shell/chart_print.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

#include "shell/chart_painter.h"

namespace yorvane {
namespace detail {

// The first page has the full page height; each later page loses stripHeight to its strip of
// years, but keeps at least 1 pixel.
std::vector<double> ChartPageTops(const TChartLayout& layout, double pageHeight, double stripHeight) {
  std::vector<double> tops{0};
  double room = pageHeight;
  const std::size_t lanes = layout.Model().Lanes.size();
  for (double top = 0; top + room < layout.Height();) {
    double next = top + room;
    // A break inside the plot moves up to the top of the lane it falls in: with a plot top of 100
    // and lanes 30 tall, a break at 700 falls in lane int(600 / 30) = 20 and moves to that lane's
    // top.
    if (next > layout.PlotTop() && next < layout.PlotBottom()) {
      const auto lane = static_cast<std::size_t>((next - layout.PlotTop()) / layout.LaneHeight());
      const double between = layout.LaneTop(std::min(lane, lanes));
      // When the lane's top is not more than a pixel below this page's top, the lane is taller
      // than a page and the break stays where it fell, so the loop always moves on.
      if (between > top + 1) next = between;
    }
    tops.push_back(next);
    top = next;
    room = std::max(pageHeight - stripHeight, 1.0);
  }
  return tops;
}

}  // namespace detail

int PrintChart(QPrinter& printer, const TChartLayout& layout, bool fitToPage) {
  // Full page mode lets the drawing use all the paper, with the half-inch margin set here.
  printer.setFullPage(true);
  constexpr double kMargin = 36;  // points, half an inch
  const QRectF paper = printer.pageLayout().fullRectPoints();
  const double pageWidth = std::max(paper.width() - 2 * kMargin, 72.0);
  const double pageHeight = std::max(paper.height() - 2 * kMargin, 72.0);
  const double width = std::ceil(layout.Width());
  const double height = std::ceil(layout.Height());
  QPainter painter(&printer);
  // One chart pixel a point, as the PDF of Export Chart has it.
  const double perPoint = printer.logicalDpiX() / 72.0;
  painter.scale(perPoint, perPoint);
  painter.translate(kMargin, kMargin);

  if (fitToPage) {
    // The scale is never above 1, so a small chart is printed at its own size, not enlarged.
    const double scale = std::min({pageWidth / width, pageHeight / height, 1.0});
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(0, 0, width, height));
    DrawChart(painter, layout, QRectF(0, 0, width, height));
    return 1;
  }

  // The plot is cut into slices as wide as a page leaves beside the names, each printed under the others.
  const double labels = std::min(layout.PlotLeft(), pageWidth / 2);
  const double sliceWidth = width <= pageWidth ? width - labels : pageWidth - labels;
  // The small epsilon keeps a width that divides exactly from giving an extra empty slice; with a
  // width of 2000, names 150 wide and 540 points of page, slices are 390 wide and 1850 / 390 = 4.7
  // gives 5.
  const int slices = std::max(1, int(std::ceil((width - labels) / sliceWidth - 1e-9)));
  const double strip = 1.6 * layout.Style().FontSize;
  const std::vector<double> tops = detail::ChartPageTops(layout, pageHeight, strip);
  int pages = 0;
  for (std::size_t row = 0; row < tops.size(); ++row) {
    const double top = tops[row];
    const double bottom = row + 1 < tops.size() ? tops[row + 1] : height;
    // Pages after the first row start their part below the strip of years.
    const double down = row == 0 ? 0 : strip;
    for (int slice = 0; slice < slices; ++slice) {
      if (pages++ > 0) printer.newPage();
      const double left = labels + slice * sliceWidth;
      painter.save();
      painter.setClipRect(QRectF(labels, down, sliceWidth, bottom - top));
      // Moves chart x left to page x labels, and chart y top to page y down.
      painter.translate(labels - left, down - top);
      DrawChart(painter, layout, QRectF(left, top, sliceWidth, bottom - top));
      painter.restore();
      // The names of the lanes, on every page.
      painter.save();
      painter.setClipRect(QRectF(0, down, labels, bottom - top));
      painter.translate(0, down - top);
      // The names column is the chart's own left part, drawn with the same call and clipped to the
      // column.
      DrawChart(painter, layout, QRectF(0, top, labels, bottom - top));
      painter.restore();
      if (row > 0) {
        painter.save();
        painter.setClipRect(QRectF(labels, 0, sliceWidth, strip));
        painter.translate(labels - left, 0);
        DrawAxisStrip(painter, layout, QRectF(left, 0, sliceWidth, strip));
        painter.restore();
      }
    }
  }
  return pages;
}

}  // namespace yorvane
