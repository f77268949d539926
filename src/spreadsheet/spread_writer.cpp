// The writer base: limit check, used range and cell dispatch.
#include "spreadsheet/spread_writer.h"

#include <algorithm>

namespace yorvane {

// Counts every byte whose top two bits are not 10, that is, each byte that starts a character;
// "né", three bytes, counts 2.
std::size_t Utf8Length(std::string_view text) {
  return static_cast<std::size_t>(
      std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

TsCustomSpreadWriter::TsCustomSpreadWriter(TsWorkbook& workbook) : workbook_(&workbook) {}

TsCustomSpreadWriter::~TsCustomSpreadWriter() = default;

void TsCustomSpreadWriter::CheckLimits() {
  TsWorkbook& book = Workbook();
  // The check uses the largest last row and column over all sheets, so each limit yields at most
  // one message; with no sheets both stay 0.
  uint32_t lastRow = 0;
  uint32_t lastCol = 0;
  for (int i = 0; i < book.SheetCount(); ++i) {
    lastRow = std::max(lastRow, book.Sheet(i).LastRowIndex());
    lastCol = std::max(lastCol, book.Sheet(i).LastColumnIndex());
  }
  // Indices are zero-based, so a last row index of 65,536 against a limit of 65,536 is over, and
  // the message counts 65,537 rows. The int64_t widening keeps unsigned and signed from being
  // mixed in the comparison.
  if (int64_t{lastRow} >= MaxRowCount)
    book.AddErrorMsg("This workbook contains " + std::to_string(int64_t{lastRow} + 1) +
                     " rows, but the selected file format does not support more than " +
                     std::to_string(MaxRowCount) + " rows.");
  if (int64_t{lastCol} >= MaxColCount)
    book.AddErrorMsg("This workbook contains " + std::to_string(int64_t{lastCol} + 1) +
                     " columns, but the selected file format does not support more than " +
                     std::to_string(MaxColCount) + " columns.");
  // The row and column limits only log, but a sheet name that is too long throws and stops the
  // write; its length is counted in characters by Utf8Length, not in bytes.
  for (int i = 0; i < book.SheetCount(); ++i) {
    const std::string& name = book.Sheet(i).Name();
    if (Utf8Length(name) > static_cast<std::size_t>(MaxSheetNameLength))
      throw ESpreadsheetError("File cannot be written because the name of worksheet \"" + name +
                              "\" is too long (max " + std::to_string(MaxSheetNameLength) + " characters).");
  }
}

TsUsedRange TsCustomSpreadWriter::UsedRange(TsWorksheet& sheet) const {
  // An index at or past the limit becomes limit - 1; with MaxRowCount 1,048,576 a last row of
  // 2,000,000 is cut to 1,048,575.
  auto cut = [](uint32_t index, int32_t limit) {
    return int64_t{index} >= limit ? static_cast<uint32_t>(limit - 1) : index;
  };
  const uint32_t firstRow = sheet.GetFirstRowIndex();
  const uint32_t firstCol = sheet.GetFirstColIndex();
  TsUsedRange range;
  // A first index of NoIndex starts the range at 0.
  range.FirstRow = cut(firstRow == NoIndex ? 0 : firstRow, MaxRowCount);
  range.FirstCol = cut(firstCol == NoIndex ? 0 : firstCol, MaxColCount);
  range.LastRow = cut(sheet.LastRowIndex(), MaxRowCount);
  range.LastCol = cut(sheet.LastColumnIndex(), MaxColCount);
  return range;
}

void TsCustomSpreadWriter::WriteCell(std::string& out, const TCell& cell) {
  // Only empty and UTF-8 string cells are handed on; a cell of any other content type writes
  // nothing.
  switch (cell.ContentType) {
    case TsCellContentType::cctEmpty:
      WriteBlankCell(out, cell.Row, cell.Col, cell);
      break;
    case TsCellContentType::cctUTF8String:
      WriteTextCell(out, cell.Row, cell.Col, cell.UTF8StringValue, cell);
      break;
  }
}

}  // namespace yorvane
