// The content part of an .ods package: the automatic styles and one table per worksheet.
#include <algorithm>
#include <cmath>

#include "spreadsheet/ods/ods_namespaces.h"
#include "spreadsheet/ods/ods_parts.h"
#include "spreadsheet/package_text.h"
#include "spreadsheet/xml_text.h"

namespace yorvane::ods {

namespace {

// Writes the <office:document-content> start tag with its namespaces and version.
void WriteDocumentContentStart(std::string& out) {
  out += "<office:document-content";
  WriteNamespaces(out, {kOffice, kStyle, kText, kTable, kDraw, kFo, kXlink, kDc, kMeta, kNumber, kPresentation,
                        kSvg, kChart, kDr3d, kMath, kForm, kScript, kOoo, kOoow, kOooc, kDom, kXforms, kXsd, kXsi,
                        kRpt, kOf, kXhtml, kGrddl, kTableooo, kDrawooo, kCalcext, kLoext, kField, kFormx, kCss3t,
                        kRdfa});
  out += " office:version=\"1.2\">";
}

// Writes the <office:scripts> element.
void WriteScripts(std::string& out) {
  out += "<office:scripts />";
}

// Writes the <table:table> start tag of worksheet number n (from 1).
void WriteTableStart(std::string& out, TsWorksheet& sheet, std::size_t n) {
  out += "<table:table table:name=\"";
  out += EscapeXmlText(sheet.Name(), false);
  out += "\" table:style-name=\"ta";
  AppendDecimal(out, static_cast<int64_t>(n));
  out += "\" >";
}

// The name of the first column style whose width is within 0.001 mm of width, else "co1".
std::string_view ColumnStyleName(const std::vector<TColumnStyleData>& columns, double width) {
  for (const TColumnStyleData& column : columns) {
    if (std::fabs(column.Width - width) <= 0.001) return column.Name;
  }
  return "co1";
}

// Writes one <table:table-column> element per column up to the last used one.
void WriteTableColumns(std::string& out, TsWorksheet& sheet, const std::vector<TColumnStyleData>& columns) {
  const uint32_t last = sheet.LastColumnIndex();
  for (uint32_t c = 0; c <= last; ++c) {
    const auto* record = sheet.FindCol(c);
    const double width =
        record != nullptr && record->WidthType == TsColWidthType::cwtCustom ? record->Width : sheet.DefaultColWidth;
    out += "<table:table-column table:style-name=\"";
    out += ColumnStyleName(columns, width);
    out += "\" table:default-cell-style-name=\"Default\" />";
  }
}

// Writes a <table:table-cell> element that stands for count empty cells.
void WriteRepeatedEmptyCells(std::string& out, uint64_t count) {
  out += "<table:table-cell table:number-columns-repeated=\"";
  AppendDecimal(out, static_cast<int64_t>(count));
  out += "\" />";
}

// Writes the <table:table-row> start tag, with the repetition count when it is above 1.
void WriteTableRowStart(std::string& out, std::string_view style, uint64_t repeated) {
  out += "<table:table-row table:style-name=\"";
  out += style;
  out += '"';
  if (repeated > 1) {
    out += " table:number-rows-repeated=\"";
    AppendDecimal(out, static_cast<int64_t>(repeated));
    out += '"';
  }
  out += ">";
}

// Writes count consecutive rows without cells as one repeated <table:table-row>.
void WriteEmptyRows(std::string& out, std::string_view style, uint64_t count, const TsUsedRange& range) {
  WriteTableRowStart(out, style, count);
  if (range.FirstCol > 0) WriteRepeatedEmptyCells(out, range.FirstCol);
  WriteRepeatedEmptyCells(out, uint64_t{range.LastCol} - range.FirstCol + 1);
  out += "</table:table-row>";
}

// Writes the <table:table-row> of a row that holds cells: from column a to column b every cell, with each
// run of missing cells as one repeated empty cell.
void WriteRowWithCells(std::string& out, std::string_view style, const std::vector<const TCell*>& cells,
                       TsWorksheet& sheet, const TsUsedRange& range, const TOdsCellWriter& writeCell) {
  uint64_t a = cells.front()->Col;
  uint64_t b = cells.back()->Col;
  if (!sheet.Cols().empty()) {
    a = std::min<uint64_t>(a, sheet.Cols().begin()->Col);
    b = std::max<uint64_t>(b, std::prev(sheet.Cols().end())->Col);
  }
  WriteTableRowStart(out, style, 1);
  if (a > 0) WriteRepeatedEmptyCells(out, a);
  std::size_t k = 0;
  for (uint64_t c = a; c <= b;) {
    if (k < cells.size() && cells[k]->Col == c) {
      writeCell(out, *cells[k]);
      ++k;
      ++c;
    } else {
      const uint64_t next = k < cells.size() ? cells[k]->Col : b + 1;
      WriteRepeatedEmptyCells(out, next - c);
      c = next;
    }
  }
  // Columns of the used range after b (none where every column has a record).
  if (uint64_t{range.LastCol} > b + 1) WriteRepeatedEmptyCells(out, range.LastCol - (b + 1));
  out += "</table:table-row>";
}

// Writes the <table:table> element of worksheet number n (from 1).
void WriteTable(std::string& out, TsWorksheet& sheet, std::size_t n, const std::vector<TColumnStyleData>& columns,
                const std::vector<TRowStyleData>& rows, const TsUsedRange& range, const TOdsCellWriter& writeCell) {
  WriteTableStart(out, sheet, n);
  WriteTableColumns(out, sheet, columns);
  const std::string_view rowStyle = rows.front().Name;
  auto cell = sheet.Cells().begin();
  const auto end = sheet.Cells().end();
  std::vector<const TCell*> rowCells;
  for (uint64_t r = 0; r <= range.LastRow;) {
    while (cell != end && (*cell).Row < r) ++cell;
    rowCells.clear();
    for (; cell != end && (*cell).Row == r; ++cell) {
      if ((*cell).Col <= range.LastCol) rowCells.push_back(&(*cell));
    }
    if (!rowCells.empty()) {
      WriteRowWithCells(out, rowStyle, rowCells, sheet, range, writeCell);
      ++r;
      continue;
    }
    // A run of rows without cells, up to the next row that holds one or the end of the used range.
    const uint64_t next = cell != end ? std::min<uint64_t>((*cell).Row, uint64_t{range.LastRow} + 1)
                                      : uint64_t{range.LastRow} + 1;
    WriteEmptyRows(out, rowStyle, next - r, range);
    r = next;
  }
  out += "</table:table>";
}

// Writes the <office:body> element with the spreadsheet.
void WriteBody(std::string& out, const TsWorkbook& workbook, const std::vector<TColumnStyleData>& columns,
               const std::vector<TRowStyleData>& rows, const TOdsRangeOf& rangeOf, const TOdsCellWriter& writeCell) {
  out += "<office:body><office:spreadsheet>";
  for (int i = 0; i < workbook.SheetCount(); ++i) {
    TsWorksheet& sheet = workbook.Sheet(i);
    WriteTable(out, sheet, i + 1, columns, rows, rangeOf(sheet), writeCell);
  }
  out += "</office:spreadsheet></office:body>";
}

}  // namespace

void AssembleContent(std::string& out, const TsWorkbook& workbook, const std::vector<TColumnStyleData>& columns,
                     const std::vector<TRowStyleData>& rows, const TOdsRangeOf& rangeOf,
                     const TOdsCellWriter& writeCell) {
  out += kXmlDeclaration;
  WriteDocumentContentStart(out);
  WriteScripts(out);
  WriteFontFaceDecls(out, workbook);
  WriteContentAutomaticStyles(out, workbook, columns, rows);
  WriteBody(out, workbook, columns, rows, rangeOf, writeCell);
  out += "</office:document-content>";
}

void WriteBlankCellElement(std::string& out, const TCell& cell, const TsCellFormat& format) {
  if (format.UsedFormattingFields != 0) {
    out += "<table:table-cell table:style-name=\"ce";
    AppendDecimal(out, cell.FormatIndex);
    out += "\"></table:table-cell>";
  } else {
    out += "<table:table-cell/>";
  }
}

bool WriteTextCellElement(std::string& out, const TCell& cell, const TsCellFormat& format, std::string_view text) {
  out += "<table:table-cell office:value-type=\"string\"";
  if (format.UsedFormattingFields != 0) {
    out += " table:style-name=\"ce";
    AppendDecimal(out, cell.FormatIndex);
    out += '"';
  }
  out += "><text:p>";
  const bool clean = AppendSanitizedXmlText(out, text, false);
  out += "</text:p></table:table-cell>";
  return clean;
}

}  // namespace yorvane::ods
