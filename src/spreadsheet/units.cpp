// Size conversions through millimetres.
#include "spreadsheet/units.h"

#include "spreadsheet/spreadsheet_error.h"

namespace yorvane {
namespace {

// Character and line units go through points on the default font. At 10 pt, 1 line is (1 + 0.3) ×
// 10 = 13 pt, which is 13 × 25.4 / 72 ≈ 4.586 mm.
double ToMillimetres(double value, TsSizeUnits unit, double fontSize) {
  switch (unit) {
    case TsSizeUnits::suChars: return PtsToMM(value * fontSize * CharWidthPerPoint);
    case TsSizeUnits::suLines: return PtsToMM((value + 0.3) * fontSize);
    case TsSizeUnits::suMillimeters: return value;
    case TsSizeUnits::suCentimeters: return value * 10.0;
    case TsSizeUnits::suPoints: return PtsToMM(value);
    case TsSizeUnits::suInches: return value * 25.4;
  }
  // Reached only for a value outside the enum's six units.
  throw ESpreadsheetError("Unit not supported.");
}

// Each case is the exact inverse of ToMillimetres for the same unit and font size.
double FromMillimetres(double mm, TsSizeUnits unit, double fontSize) {
  switch (unit) {
    case TsSizeUnits::suChars: return MMToPts(mm) / (fontSize * CharWidthPerPoint);
    case TsSizeUnits::suLines: return MMToPts(mm) / fontSize - 0.3;
    case TsSizeUnits::suMillimeters: return mm;
    case TsSizeUnits::suCentimeters: return mm / 10.0;
    case TsSizeUnits::suPoints: return MMToPts(mm);
    case TsSizeUnits::suInches: return mm / 25.4;
  }
  throw ESpreadsheetError("Unit not supported.");
}

}  // namespace

// Every conversion goes through millimetres. Equal units return before either step, so no rounding
// and no throw can happen.
double ConvertUnits(double value, TsSizeUnits from, TsSizeUnits to, double defaultFontSize) {
  if (from == to) return value;
  return FromMillimetres(ToMillimetres(value, from, defaultFontSize), to, defaultFontSize);
}

}  // namespace yorvane
