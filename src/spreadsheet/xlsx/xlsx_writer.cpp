// The Excel 2007 writer: the order in which the parts are built, and the two cell writers.
#include "spreadsheet/xlsx/xlsx_writer.h"

#include "spreadsheet/package_text.h"

#include "spreadsheet/xlsx/xlsx_package.h"
#include "spreadsheet/xlsx/xlsx_parts.h"
#include "spreadsheet/xml_text.h"

namespace yorvane {

namespace {

// Longest text that a SpreadsheetML cell holds, in characters.
constexpr std::size_t kMaxTextLength = 32767;

// Byte length of the first maxChars UTF-8 characters of text (the whole text when it is shorter).
std::size_t Utf8PrefixLength(std::string_view text, std::size_t maxChars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes (10xxxxxx) belong to the character before them.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (chars == maxChars) return i;
      ++chars;
    }
  }
  return text.size();
}

}  // namespace

TsSpreadOOXMLWriter::TsSpreadOOXMLWriter(TsWorkbook& workbook) : TsCustomSpreadWriter(workbook) {
  MaxRowCount = 1048576;
  MaxColCount = 16384;
  MaxSheetNameLength = 31;
}

void TsSpreadOOXMLWriter::WritePackage(std::string& buffer) {
  TsWorkbook& book = Workbook();
  const std::vector<xlsx::TXlsxFill> fills = xlsx::BuildFillList(book);
  const int sheetCount = book.SheetCount();
  const int active = book.ActiveSheetIndex();

  xlsx::TXlsxPackage package;
  xlsx::AssemblePackageRelationships(package.PackageRelationships);
  xlsx::AssembleStyles(package.Styles, book, fills);
  xlsx::AssembleWorkbook(package.Workbook, book);

  SharedStringItems.clear();
  SharedStringCount = 0;
  const xlsx::TXlsxCellWriter writeCell = [this](std::string& out, const TCell& cell) { WriteCell(out, cell); };
  package.Worksheets.resize(static_cast<std::size_t>(sheetCount));
  for (int i = 0; i < sheetCount; ++i) {
    TsWorksheet& sheet = book.Sheet(i);
    Worksheet = &sheet;
    // Reserved ahead, so that the largest buffers are not copied while they grow: about 40 bytes of
    // markup per cell, plus an item per text cell in the shared strings.
    const std::size_t textBytes = CellTextBytes(sheet);
    package.Worksheets[static_cast<std::size_t>(i)].reserve(4096 + 48 * sheet.CellCount());
    SharedStringItems.reserve(SharedStringItems.size() + textBytes + textBytes / 8 + 40 * sheet.CellCount());
    xlsx::AssembleWorksheet(package.Worksheets[static_cast<std::size_t>(i)], sheet, UsedRange(sheet), i == active,
                            writeCell);
  }
  if (SharedStringCount > 0) {
    package.SharedStrings = xlsx::AssembleSharedStrings(std::move(SharedStringItems), SharedStringCount);
  }
  SharedStringItems = std::string();
  Worksheet = nullptr;
  xlsx::AssembleWorkbookRelationships(package.WorkbookRelationships, sheetCount, SharedStringCount);
  xlsx::AssembleContentTypes(package.ContentTypes, sheetCount);

  xlsx::WriteXlsxPackage(package, buffer);
}

void TsSpreadOOXMLWriter::WriteBlankCell(std::string& out, uint32_t, uint32_t, const TCell& cell) {
  xlsx::WriteBlankCellElement(out, cell);
}

void TsSpreadOOXMLWriter::WriteTextCell(std::string& out, uint32_t row, uint32_t col, std::string_view text,
                                        const TCell& cell) {
  std::string_view value = text;
  if (const std::size_t cut = Utf8PrefixLength(value, kMaxTextLength); cut < value.size()) {
    value = value.substr(0, cut);
    Workbook().AddErrorMsg("Text value exceeds the " + std::to_string(kMaxTextLength) +
                           " character limit in cell " + CellRef(row, col) + " and has been truncated.");
  }
  if (!xlsx::WriteSharedStringItem(SharedStringItems, value)) {
    Workbook().AddNoteMsg("Invalid character(s) in cell " + CellRef(row, col) + ".");
  }
  xlsx::WriteTextCellElement(out, cell, SharedStringCount);
  ++SharedStringCount;
}

}  // namespace yorvane
