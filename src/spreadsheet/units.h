// Size units of the worksheet model and conversions between them. Sizes are stored in millimetres.
#pragma once

#include <cstdint>

namespace yorvane {

enum class TsSizeUnits : uint8_t {
  suChars = 0,
  suLines = 1,
  suMillimeters = 2,
  suCentimeters = 3,
  suPoints = 4,
  suInches = 5,
};

// Width of one character unit in points, per point of the default font's size.
inline constexpr double CharWidthPerPoint = 0.5484375;

inline constexpr double PtsToMM(double points) { return points * 25.4 / 72.0; }
inline constexpr double MMToPts(double mm) { return mm * 72.0 / 25.4; }

// Converts a size between two units; character and line units are measured on a default font of
// defaultFontSize points. Equal units return the value unchanged; a unit outside the six throws
// ESpreadsheetError("Unit not supported.").
double ConvertUnits(double value, TsSizeUnits from, TsSizeUnits to, double defaultFontSize);

}  // namespace yorvane
