// The lifeline chart printed, or shown in a print preview: at its own size over as many pages as it takes,
// the lanes running on from page to page with their names repeated at the left and the years along the top of
// every page; or made smaller to fit one page.
#pragma once

#include "chart/chart_layout.h"

class QPrinter;

namespace yorvane {

// Prints the chart on the printer; returns the number of pages.
int PrintChart(QPrinter& printer, const TChartLayout& layout, bool fitToPage);

namespace detail {
// Where pages of the given height break the chart (in chart pixels): the top of each page's part. The first
// page holds the title, the legend and the axis; a break falls between lanes, never through one, unless a lane
// is taller than a page. Later pages have a strip of years above the part, stripHeight tall.
std::vector<double> ChartPageTops(const TChartLayout& layout, double pageHeight, double stripHeight);
}  // namespace detail

}  // namespace yorvane
