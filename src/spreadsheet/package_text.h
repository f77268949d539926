// Number texts and the XML declaration shared by the parts of the XLSX and ODS packages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "spreadsheet/worksheet.h"

namespace yorvane {

// The XML declaration that opens every XML part of both packages.
inline constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";

// Appends value in fixed notation with the given number of decimals, rounded to the nearest, with a full
// stop as decimal separator whatever the process locale (printf "%.*f" in the C locale).
void AppendFixed(std::string& out, double value, int decimals);

// Appends value in general notation with up to 17 significant digits and no trailing zeros, with a full
// stop as decimal separator (printf "%.17g" in the C locale). A float widened to double keeps its binary
// value, so 9.6f gives 9.6000003814697266.
void AppendGeneral(std::string& out, double value);

// Appends an integer in plain decimal.
void AppendDecimal(std::string& out, int64_t value);

// The bytes of all cell texts of a worksheet, to reserve a part buffer before its cells are written.
std::size_t CellTextBytes(const TsWorksheet& sheet);

// The texts of the functions above, for callers that need a string.
std::string FixedText(double value, int decimals);
std::string GeneralText(double value);

}  // namespace yorvane
