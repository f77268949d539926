// The texts of a worksheet as rows of strings, so a sheet compares with the rows of another output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "spreadsheet/worksheet.h"

namespace yorvane::testing {

using TTextRows = std::vector<std::vector<std::string>>;

// The worksheet's texts, row by row, columns 0 to lastCol ("" for a missing or blank cell).
inline TTextRows SheetTexts(TsWorksheet& sheet, uint32_t lastCol) {
  TTextRows rows;
  for (uint32_t r = 0; r <= sheet.LastRowIndex(true); ++r) {
    std::vector<std::string> row;
    for (uint32_t c = 0; c <= lastCol; ++c) {
      const TCell* cell = sheet.FindCell(r, c);
      row.emplace_back(cell ? cell->UTF8StringValue : "");
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace yorvane::testing
