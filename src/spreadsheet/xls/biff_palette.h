// The colour palette of an Excel 97 workbook: the eight fixed BIFF colours, then every colour the
// workbook's cell formats use. Fonts and fills refer to colours by palette index.
#pragma once

#include <cstdint>
#include <vector>

#include "spreadsheet/cell_format.h"

namespace yorvane {

class TsWorkbook;

class TsPalette {
 public:
  // The colours BIFF fixes at indices 0 to 7: black, white, red, green, blue, yellow, magenta, cyan.
  void AddBuiltinColours();
  // Appends every colour the cells' formats use (fill, then font, then borders), each once.
  void CollectWorkbookColours(const TsWorkbook& workbook);
  // Appends colour unless it is present already; returns its index.
  int AddUniqueColour(TsColor colour);

  // The index of the colour, or of the nearest one (least squared distance over red, green and blue,
  // the earliest on ties) when it is missing.
  int FindClosestColourIndex(TsColor colour) const;

  int Count() const { return static_cast<int>(colours_.size()); }
  TsColor operator[](int index) const { return colours_.at(index); }
  // Drops the colours from index count on.
  void Trim(int count);

 private:
  std::vector<TsColor> colours_;
};

}  // namespace yorvane
