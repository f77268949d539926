// The OpenDocument writer: the order in which the parts are built, and the two cell writers.
#include "spreadsheet/ods/ods_writer.h"

#include "spreadsheet/package_text.h"

#include "spreadsheet/ods/ods_package.h"
#include "spreadsheet/ods/ods_parts.h"
#include "spreadsheet/xml_text.h"

namespace yorvane {

// Sets the ODS limits. UsedRange cuts each sheet to 1,048,576 rows and 1,024 columns, and
// CheckLimits logs anything past them. MaxSheetNameLength keeps the base's value.
TsSpreadOpenDocWriter::TsSpreadOpenDocWriter(TsWorkbook& workbook) : TsCustomSpreadWriter(workbook) {
  MaxRowCount = 1048576;
  MaxColCount = 1024;
}

void TsSpreadOpenDocWriter::WritePackage(std::string& buffer) {
  const TsWorkbook& book = Workbook();
  // The style lists are built once from the whole workbook and handed to AssembleContent, which
  // writes the automatic styles and the tables from the same lists.
  const std::vector<ods::TColumnStyleData> columns = ods::BuildColumnStyleList(book);
  const std::vector<ods::TRowStyleData> rows = ods::BuildRowStyleList(book);

  ods::TOdsPackage package;
  ods::AssembleMimetype(package.Mimetype);
  ods::AssembleManifest(package.Manifest);
  ods::AssembleMeta(package.Meta);
  ods::AssembleSettings(package.Settings, book);
  ods::AssembleStyles(package.Styles, book);
  // Reserved ahead, so that the largest buffer is not copied while it grows: about 80 bytes of markup a cell.
  std::size_t contentBytes = 65536;
  for (int i = 0; i < book.SheetCount(); ++i) {
    const std::size_t textBytes = CellTextBytes(book.Sheet(i));
    // Example: a sheet with 1,000 cells and 8,000 bytes of text adds 8,000 + 1,000 + 80,000 =
    // 89,000 bytes to the 65,536 base.
    contentBytes += textBytes + textBytes / 8 + 80 * book.Sheet(i).CellCount();
  }
  package.Content.reserve(contentBytes);
  // Both lambdas capture this writer. The content part therefore gets this writer's limits through
  // UsedRange, and cells go through WriteCell, which calls back into WriteBlankCell or
  // WriteTextCell.
  ods::AssembleContent(
      package.Content, book, columns, rows, [this](TsWorksheet& sheet) { return UsedRange(sheet); },
      [this](std::string& out, const TCell& cell) { WriteCell(out, cell); });

  // The parts are moved out of package into the archive, so package is not to be read after this
  // call.
  ods::WriteOdsPackage(package, buffer);
}

void TsSpreadOpenDocWriter::WriteBlankCell(std::string& out, uint32_t, uint32_t, const TCell& cell) {
  ods::WriteBlankCellElement(out, cell, Workbook().FormatAt(cell.FormatIndex));
}

void TsSpreadOpenDocWriter::WriteTextCell(std::string& out, uint32_t row, uint32_t col, std::string_view text,
                                          const TCell& cell) {
  // On a false return the cell is still written, with its control characters replaced, and a note
  // naming the cell by CellRef goes to the workbook log.
  if (!ods::WriteTextCellElement(out, cell, Workbook().FormatAt(cell.FormatIndex), text)) {
    Workbook().AddNoteMsg("Invalid character(s) in cell " + CellRef(row, col) + ".");
  }
}

}  // namespace yorvane
