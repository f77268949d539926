// The Excel 97 writer: the workbook as a "Workbook" stream of BIFF8 records inside a compound file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "spreadsheet/xls/biff_writer.h"

namespace yorvane {

class TsSpreadBIFF8Writer : public TsSpreadBIFFWriter {
 public:
  explicit TsSpreadBIFF8Writer(TsWorkbook& workbook);

  // Appends the whole compound file to buffer.
  void WritePackage(std::string& buffer) override;
  // The "Workbook" stream: the workbook globals, then one substream per worksheet.
  std::string WorkbookStream();

  void WriteBlankCell(std::string& out, uint32_t row, uint32_t col, const TCell& cell) override;
  void WriteTextCell(std::string& out, uint32_t row, uint32_t col, std::string_view text,
                     const TCell& cell) override;

  // The most UTF-16 units a LABEL holds; longer texts are cut with a message in the error log.
  static constexpr std::size_t MaxLabelLength = 32758;

 private:
  // Writes the globals; returns the buffer offsets of the worksheets' stream positions in BOUNDSHEET.
  std::vector<std::size_t> WriteWorkbookGlobals(std::string& out);
  void WriteFonts(std::string& out);
  void WritePalette(std::string& out);
  void WriteXFs(std::string& out);
  void WriteWorksheet(std::string& out, TsWorksheet& sheet);
  void WritePageSetup(std::string& out, const TsWorksheet& sheet);
  void WriteColInfos(std::string& out, const TsWorksheet& sheet);

  std::u16string utf16_;  // reused by every text cell
};

}  // namespace yorvane
