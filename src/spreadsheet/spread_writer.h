// The base of every spreadsheet file writer: format limits and their check, the used range of a sheet, the
// dispatch of a cell by its content. A writer makes the bytes of a file; it never writes a file itself.
#pragma once

#include <cstdint>
#include <string>

#include "spreadsheet/workbook.h"

namespace yorvane {

// The rectangle of a worksheet that a writer writes, cut to the format's limits.
struct TsUsedRange {
  uint32_t FirstRow = 0;
  uint32_t LastRow = 0;
  uint32_t FirstCol = 0;
  uint32_t LastCol = 0;
};

class TsCustomSpreadWriter {
 public:
  explicit TsCustomSpreadWriter(TsWorkbook& workbook);
  virtual ~TsCustomSpreadWriter();
  TsCustomSpreadWriter(const TsCustomSpreadWriter&) = delete;
  TsCustomSpreadWriter& operator=(const TsCustomSpreadWriter&) = delete;

  TsWorkbook& Workbook() const { return *workbook_; }

  // Logs rows and columns beyond the format's limits in the workbook's error log; throws
  // ESpreadsheetError when a worksheet name is longer than the format allows.
  virtual void CheckLimits();
  // Appends the whole document to buffer; the caller decides where the bytes go (TsWorkbook::WriteToBytes).
  virtual void WritePackage(std::string& buffer) = 0;
  // First and last row and column of a worksheet, each cut to the format's limits.
  virtual TsUsedRange UsedRange(TsWorksheet& sheet) const;
  // Hands a cell to WriteBlankCell or WriteTextCell by its content.
  virtual void WriteCell(std::string& out, const TCell& cell);
  virtual void WriteBlankCell(std::string& out, uint32_t row, uint32_t col, const TCell& cell) = 0;
  virtual void WriteTextCell(std::string& out, uint32_t row, uint32_t col, std::string_view text,
                             const TCell& cell) = 0;

  // Format limits; each writer sets its own in its constructor.
  int32_t MaxRowCount = 65536;
  int32_t MaxColCount = 256;
  int32_t MaxSheetNameLength = 2147483647;  // characters

 protected:
  // The worksheet being written at the moment; set by the concrete writer.
  TsWorksheet* Worksheet = nullptr;

 private:
  TsWorkbook* workbook_;
};

// The number of characters of a UTF-8 text (bytes that do not continue a character).
std::size_t Utf8Length(std::string_view text);

}  // namespace yorvane
