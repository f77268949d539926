// Limits, palette and number formats shared by the Excel writers.
#include "spreadsheet/xls/biff_writer.h"

#include <algorithm>

namespace yorvane {

namespace {

// Excel's built-in number formats by index; the indices Excel reserves for locale formats stay empty.
std::vector<std::string> BuiltinNumberFormats() {
  // Starting with 164 empty strings makes every index below FirstCustomNumberFormat exist, and the
  // reserved ones stay empty.
  std::vector<std::string> formats(TsSpreadBIFFWriter::FirstCustomNumberFormat);
  const std::pair<int, const char*> known[] = {
      {0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}, {9, "0%"}, {10, "0.00%"},
      {11, "0.00E+00"}, {12, "# ?/?"}, {13, "# ?\?/??"}, {14, "m/d/yyyy"}, {15, "d-mmm-yy"}, {16, "d-mmm"},
      {17, "mmm-yy"}, {18, "h:mm AM/PM"}, {19, "h:mm:ss AM/PM"}, {20, "h:mm"}, {21, "h:mm:ss"},
      {22, "m/d/yyyy h:mm"}, {37, "#,##0 ;(#,##0)"}, {38, "#,##0 ;[Red](#,##0)"},
      {39, "#,##0.00;(#,##0.00)"}, {40, "#,##0.00;[Red](#,##0.00)"}, {45, "mm:ss"}, {46, "[h]:mm:ss"},
      {47, "mm:ss.0"}, {48, "##0.0E+0"}, {49, "@"}};
  for (const auto& [index, text] : known) formats[static_cast<std::size_t>(index)] = text;
  return formats;
}

}  // namespace

TsSpreadBIFFWriter::TsSpreadBIFFWriter(TsWorkbook& workbook)
    : TsCustomSpreadWriter(workbook), NumberFormats(BuiltinNumberFormats()) {
  MaxRowCount = 65536;
  MaxColCount = 256;
  MaxSheetNameLength = 31;
  // The builtins go in before the workbook's colours, so they keep indices 0 to 7 and workbook
  // colours start at 8.
  palette_.AddBuiltinColours();
  palette_.CollectWorkbookColours(workbook);
}

void TsSpreadBIFFWriter::CheckLimits() {
  // The base checks run first, so their messages come before the palette message.
  TsCustomSpreadWriter::CheckLimits();
  if (palette_.Count() > MaxPaletteSize) {
    Workbook().AddErrorMsg("This workbook contains more colors (" + std::to_string(palette_.Count()) +
                           ") than supported by the file format (" + std::to_string(MaxPaletteSize) +
                           "). The additional colors are replaced by the best-matching palette colors.");
    // Colours from index MaxPaletteSize on are dropped. Later lookups through PaletteIndexOf map
    // those colours to the nearest remaining one.
    palette_.Trim(MaxPaletteSize);
  }
}

uint16_t TsSpreadBIFFWriter::NumberFormatIndexOf(const std::string& formatText) const {
  // The reserved slots hold empty strings, so without this early return an empty text would find
  // slot 5 instead of 0.
  if (formatText.empty()) return 0;
  auto found = std::find(NumberFormats.begin(), NumberFormats.end(), formatText);
  // Text that is not in the list falls back to 0, General.
  return found == NumberFormats.end() ? 0 : static_cast<uint16_t>(found - NumberFormats.begin());
}

}  // namespace yorvane
