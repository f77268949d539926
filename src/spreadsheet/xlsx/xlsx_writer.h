// The Excel 2007 (.xlsx) writer: SpreadsheetML parts in a ZIP package.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "spreadsheet/spread_writer.h"

namespace yorvane {

// Writes a workbook as an Office Open XML spreadsheet package (format id 4).
class TsSpreadOOXMLWriter : public TsCustomSpreadWriter {
 public:
  explicit TsSpreadOOXMLWriter(TsWorkbook& workbook);

  // Builds every part and the package into buffer.
  void WritePackage(std::string& buffer) override;

 protected:
  // Writes the <c> element of a blank cell into the current worksheet part.
  void WriteBlankCell(std::string& out, uint32_t row, uint32_t col, const TCell& cell) override;
  // Writes the <c> element of a text cell and appends its shared string.
  void WriteTextCell(std::string& out, uint32_t row, uint32_t col, std::string_view text,
                     const TCell& cell) override;

 private:
  std::string SharedStringItems;
  uint32_t SharedStringCount = 0;
};

}  // namespace yorvane
