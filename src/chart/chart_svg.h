// The lifeline chart as a standalone SVG 1.1 file.
#pragma once

#include <string>
#include <string_view>

#include "chart/chart_layout.h"

namespace yorvane {

// The whole SVG document of a laid-out chart, in UTF-8. Every bar, marker and line of history carries its
// sentences as a <title>, which browsers show as a tooltip.
std::string ChartSvg(const TChartLayout& layout);

// The text escaped for XML content and attributes: valid UTF-8, control characters replaced, & < > " '
// written as entities (an entity already in the text is escaped again, so it shows as written).
// Not EscapeXmlText of the spreadsheet writers (spreadsheet/xml_text.h), which leaves an entity already in the
// text alone and escapes the percent sign: the saved sheets have always had those rules and the charts these,
// and one escaper for both would change the bytes of one of them.
std::string EscapeSvgText(std::string_view text);

// The font-family value of a font name: the name quoted, then the generic family ("'Calibri', sans-serif").
std::string SvgFontFamily(std::string_view fontName);

}  // namespace yorvane
