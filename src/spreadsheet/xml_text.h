// Text rules shared by the XML writers: escaping, replacing control characters, cell references and
// colours in hexadecimal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "spreadsheet/cell_format.h"

namespace yorvane {

// Escapes XML's special characters byte by byte (and the percent sign); an entity already written
// ("&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#37;") is not escaped again. With escapeLineEnds, LF and
// CR become "&#10;" and "&#13;".
// The chart's SVG has an escaper of its own (EscapeSvgText, chart/chart_svg.h) with other rules: it escapes
// every ampersand, leaves the percent sign, and mends bytes that are not UTF-8. The spreadsheet files have
// always been written with these rules and the charts with those; one escaper for both would change the bytes
// of one kind of file.
std::string EscapeXmlText(std::string_view text, bool escapeLineEnds = false);

struct TSanitizedText {
  std::string Text;  // replaced and escaped
  bool Clean = true;  // false when a control character was replaced
};

// Replaces every control byte other than TAB, LF and CR by U+2395, then escapes the result.
TSanitizedText SanitizeXmlText(std::string_view text, bool escapeLineEnds = false);
// SanitizeXmlText appending to out, for writers that put many cell texts into one part; returns Clean.
bool AppendSanitizedXmlText(std::string& out, std::string_view text, bool escapeLineEnds = false);

// The letters of a 0-based column: A for 0, Z for 25, AA for 26.
std::string ColumnLetters(uint32_t col);
// A cell reference such as B10 (row 9, column 1), without $ marks.
std::string CellRef(uint32_t row, uint32_t col);
// CellRef appending to out.
void AppendCellRef(std::string& out, uint32_t row, uint32_t col);
// A range such as A1:D20.
std::string CellRangeRef(uint32_t firstRow, uint32_t firstCol, uint32_t lastRow, uint32_t lastCol);

// A colour as "#RRGGBB"; with office, "00RRGGBB".
std::string ColourToHex(TsColor colour, bool office = false);

}  // namespace yorvane
