// The worksheet part of an .xlsx package: dimension, view, default sizes, columns, the cell data and the
// page set-up of one worksheet.
#include <cmath>

#include "spreadsheet/package_text.h"
#include "spreadsheet/xlsx/xlsx_parts.h"
#include "spreadsheet/xml_text.h"

namespace yorvane::xlsx {

namespace {

// One SpreadsheetML paper size code and its page in millimetres.
struct TPaperSize {
  int Code;
  double Width;
  double Height;
};

// The paper sizes recognised, by their SpreadsheetML codes (ECMA-376, paperSize).
constexpr TPaperSize kPaperSizes[] = {
    {1, 215.9, 279.4},  // Letter
    {5, 215.9, 355.6},  // Legal
    {8, 297.0, 420.0},  // A3
    {9, 210.0, 297.0},  // A4
    {11, 148.0, 210.0}, // A5
};

// The paper size code of a page in either orientation, or 0 when no code matches.
int PaperSizeCode(double width, double height) {
  const auto same = [](double a, double b) { return std::fabs(a - b) < 0.01; };
  for (const TPaperSize& paper : kPaperSizes) {
    if ((same(paper.Width, width) && same(paper.Height, height)) ||
        (same(paper.Width, height) && same(paper.Height, width))) {
      return paper.Code;
    }
  }
  return 0;
}

// Writes the <worksheet> start tag.
void WriteWorksheetStart(std::string& out) {
  out += "<worksheet xmlns=\"";
  out += kMainNamespace;
  out += "\" xmlns:r=\"";
  out += kRelationshipsNamespace;
  out += "\">";
}

// Writes the <dimension> element: the used range, or its one cell.
void WriteDimension(std::string& out, const TsUsedRange& range) {
  out += "<dimension ref=\"";
  if (range.FirstRow == range.LastRow && range.FirstCol == range.LastCol) {
    out += CellRef(range.FirstRow, range.FirstCol);
  } else {
    out += CellRangeRef(range.FirstRow, range.FirstCol, range.LastRow, range.LastCol);
  }
  out += "\" />";
}

// Writes the <sheetViews> element with the selection at the active cell.
void WriteSheetViews(std::string& out, TsWorksheet& sheet, bool active) {
  out += "<sheetViews><sheetView workbookViewId=\"0\"";
  if (active) out += " tabSelected=\"1\"";
  out += ">";
  const std::string cell = sheet.HasActiveCell() ? CellRef(sheet.ActiveCellRow, sheet.ActiveCellCol) : "A1";
  out += "<selection activeCell=\"";
  out += cell;
  out += "\" sqref=\"";
  out += cell;
  out += "\" /></sheetView></sheetViews>";
}

// Writes the <sheetFormatPr> element: default column width in characters, row height in points.
void WriteSheetFormatPr(std::string& out, const TsWorkbook& workbook, TsWorksheet& sheet) {
  out += "<sheetFormatPr baseColWidth=\"10\" defaultColWidth=\"";
  AppendFixed(out, workbook.ConvertUnits(sheet.DefaultColWidth, TsSizeUnits::suMillimeters, TsSizeUnits::suChars), 2);
  out += "\" defaultRowHeight=\"";
  AppendFixed(out, workbook.ConvertUnits(sheet.DefaultRowHeight, TsSizeUnits::suMillimeters, TsSizeUnits::suPoints), 2);
  out += "\" customHeight=\"true\" />";
}

// Writes the <col> element of column c.
void WriteCol(std::string& out, const TsWorkbook& workbook, TsWorksheet& sheet, uint32_t c) {
  const auto* record = sheet.FindCol(c);
  const bool custom = record != nullptr && record->WidthType == TsColWidthType::cwtCustom;
  const double width = custom ? record->Width : sheet.DefaultColWidth;
  out += "<col min=\"";
  AppendDecimal(out, int64_t{c} + 1);
  out += "\" max=\"";
  AppendDecimal(out, int64_t{c} + 1);
  out += "\" width=\"";
  AppendFixed(out, workbook.ConvertUnits(width, TsSizeUnits::suMillimeters, TsSizeUnits::suChars), 2);
  out += "\" ";
  if (custom) out += "customWidth=\"1\" ";
  out += " />";
}

// Writes the <cols> element: one col per column up to the last used one.
void WriteCols(std::string& out, const TsWorkbook& workbook, TsWorksheet& sheet) {
  out += "<cols>";
  const uint32_t last = sheet.LastColumnIndex();
  for (uint32_t c = 0; c <= last; ++c) {
    WriteCol(out, workbook, sheet, c);
  }
  out += "</cols>";
}

// Writes the <row> start tag of row r, with its height and format when it has a row record.
void WriteRowStart(std::string& out, const TsWorksheet& sheet, uint32_t r, const std::string& spans) {
  out += "<row r=\"";
  AppendDecimal(out, int64_t{r} + 1);
  out += "\" spans=\"";
  out += spans;
  out += '"';
  if (const TRow* record = sheet.FindRow(r)) {
    out += " ht=\"";
    AppendFixed(out, MMToPts(record->Height), 2);
    out += '"';
    if (record->HeightType == TsRowHeightType::rhtCustom) out += " customHeight=\"1\"";
    if (record->FormatIndex > 0) {
      out += " s=\"";
      AppendDecimal(out, record->FormatIndex);
      out += "\" customFormat=\"1\"";
    }
  }
  out += ">";
}

// Writes the <sheetData> element: every row of the used range, also those without cells.
void WriteSheetData(std::string& out, TsWorksheet& sheet, const TsUsedRange& range,
                    const TXlsxCellWriter& writeCell) {
  std::string spans;
  AppendDecimal(spans, int64_t{range.FirstCol} + 1);
  spans += ':';
  AppendDecimal(spans, int64_t{range.LastCol} + 1);

  out += "<sheetData>";
  auto cell = sheet.Cells().begin();
  const auto end = sheet.Cells().end();
  for (uint64_t r = range.FirstRow; r <= range.LastRow; ++r) {
    WriteRowStart(out, sheet, static_cast<uint32_t>(r), spans);
    while (cell != end && (*cell).Row < r) ++cell;
    for (; cell != end && (*cell).Row == r; ++cell) {
      const TCell& c = (*cell);
      if (c.Col >= range.FirstCol && c.Col <= range.LastCol) writeCell(out, c);
    }
    out += "</row>";
  }
  out += "</sheetData>";
}

// Writes one margin attribute of <pageMargins>, in inches.
void WriteMargin(std::string& out, std::string_view name, double millimetres) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendGeneral(out, millimetres / 25.4);
  out += '"';
}

// Writes the <pageMargins> element.
void WritePageMargins(std::string& out, const TsPageLayout& layout) {
  out += "<pageMargins";
  WriteMargin(out, "left", layout.LeftMargin);
  WriteMargin(out, "right", layout.RightMargin);
  WriteMargin(out, "top", layout.TopMargin);
  WriteMargin(out, "bottom", layout.BottomMargin);
  WriteMargin(out, "header", layout.HeaderMargin);
  WriteMargin(out, "footer", layout.FooterMargin);
  out += " />";
}

// Writes the <pageSetup> element.
void WritePageSetup(std::string& out, const TsPageLayout& layout) {
  out += "<pageSetup";
  if (const int code = PaperSizeCode(layout.PageWidth, layout.PageHeight); code != 0) {
    out += " paperSize=\"";
    AppendDecimal(out, code);
    out += '"';
  }
  out += " scale=\"";
  AppendDecimal(out, layout.ScalingFactor);
  out += "\" orientation=\"";
  out += layout.Orientation == TsPageOrientation::spoLandscape ? "landscape" : "portrait";
  out += "\" firstPageNumber=\"";
  AppendDecimal(out, layout.StartPageNumber);
  out += "\" />";
}

// Writes the </worksheet> end tag.
void WriteWorksheetEnd(std::string& out) {
  out += "</worksheet>";
}

}  // namespace

void AssembleWorksheet(std::string& out, TsWorksheet& sheet, const TsUsedRange& range, bool active,
                       const TXlsxCellWriter& writeCell) {
  const TsWorkbook& workbook = sheet.Workbook();
  out += kXmlDeclaration;
  WriteWorksheetStart(out);
  WriteDimension(out, range);
  WriteSheetViews(out, sheet, active);
  WriteSheetFormatPr(out, workbook, sheet);
  WriteCols(out, workbook, sheet);
  WriteSheetData(out, sheet, range, writeCell);
  WritePageMargins(out, sheet.PageLayout);
  WritePageSetup(out, sheet.PageLayout);
  WriteWorksheetEnd(out);
}

void WriteBlankCellElement(std::string& out, const TCell& cell) {
  out += "<c r=\"";
  AppendCellRef(out, cell.Row, cell.Col);
  out += "\" s=\"";
  AppendDecimal(out, cell.FormatIndex);
  out += "\"><v></v></c>";
}

void WriteTextCellElement(std::string& out, const TCell& cell, uint32_t index) {
  out += "<c r=\"";
  AppendCellRef(out, cell.Row, cell.Col);
  out += "\" s=\"";
  AppendDecimal(out, cell.FormatIndex);
  out += "\" t=\"s\"><v>";
  AppendDecimal(out, index);
  out += "</v></c>";
}

}  // namespace yorvane::xlsx
