// The Excel writers' common base: BIFF limits, the colour palette, the built-in number formats and the
// numbering of fonts and XF records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "spreadsheet/spread_writer.h"
#include "spreadsheet/xls/biff_palette.h"

namespace yorvane {

// Bits of a worksheet's page-layout options that the BIFF page records carry.
inline constexpr uint32_t poPrintGridLines = 1u << 0;
inline constexpr uint32_t poPrintHeaders = 1u << 1;
inline constexpr uint32_t poPrintPagesByRows = 1u << 2;
inline constexpr uint32_t poHorCentered = 1u << 9;
inline constexpr uint32_t poVertCentered = 1u << 10;
inline constexpr uint32_t poFitPages = 1u << 13;

class TsSpreadBIFFWriter : public TsCustomSpreadWriter {
 public:
  // Sets the limits and builds the palette from the workbook's formats.
  explicit TsSpreadBIFFWriter(TsWorkbook& workbook);

  // The base checks, then a palette over its limit is cut, with a message in the error log.
  void CheckLimits() override;

  const TsPalette& Palette() const { return palette_; }
  int MaxPaletteSize = 64;
  std::string CodePageName;

  // Number formats: the built-in ones at positions 0 to 163; a workbook's own would follow.
  static constexpr int FirstCustomNumberFormat = 164;

 protected:
  // BIFF has no font 4: the workbook font at position p is font p below 4 and p + 1 from there.
  static uint16_t BiffFontIndex(int fontPosition) {
    return static_cast<uint16_t>(fontPosition < 4 ? fontPosition : fontPosition + 1);
  }
  // The 15 style XFs come first; the workbook's cell formats follow in order.
  static constexpr int StyleXFCount = 15;
  static uint16_t XFIndexOf(int formatIndex) { return static_cast<uint16_t>(formatIndex + StyleXFCount); }
  uint16_t PaletteIndexOf(TsColor colour) const {
    return static_cast<uint16_t>(palette_.FindClosestColourIndex(colour));
  }
  // The position of a number-format text in the list, 0 (General) when it is not there.
  uint16_t NumberFormatIndexOf(const std::string& formatText) const;

  std::vector<std::string> NumberFormats;

 private:
  TsPalette palette_;
};

}  // namespace yorvane
