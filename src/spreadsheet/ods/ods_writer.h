// The OpenDocument spreadsheet (.ods) writer: ODF 1.2 parts in a ZIP package.
#pragma once

#include <cstdint>
#include <string>

#include "spreadsheet/spread_writer.h"

namespace yorvane {

// Writes a workbook as an OpenDocument spreadsheet (format id 5).
class TsSpreadOpenDocWriter : public TsCustomSpreadWriter {
 public:
  explicit TsSpreadOpenDocWriter(TsWorkbook& workbook);

  // Builds every part and the package into buffer.
  void WritePackage(std::string& buffer) override;

 protected:
  // Writes the <table:table-cell> element of a blank cell into the content part.
  void WriteBlankCell(std::string& out, uint32_t row, uint32_t col, const TCell& cell) override;
  // Writes the <table:table-cell> element of a text cell into the content part.
  void WriteTextCell(std::string& out, uint32_t row, uint32_t col, std::string_view text,
                     const TCell& cell) override;
};

}  // namespace yorvane
