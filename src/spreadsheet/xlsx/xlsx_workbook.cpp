// The workbook part of an .xlsx package: the list of worksheets and the workbook view.
#include "spreadsheet/package_text.h"
#include "spreadsheet/xlsx/xlsx_parts.h"
#include "spreadsheet/xml_text.h"

namespace yorvane::xlsx {

namespace {

// Writes the <workbook> start tag.
void WriteWorkbookStart(std::string& out) {
  out += "<workbook xmlns=\"";
  out += kMainNamespace;
  out += "\" xmlns:r=\"";
  out += kRelationshipsNamespace;
  out += "\">";
}

// Writes the <fileVersion> element.
void WriteFileVersion(std::string& out) {
  out += "<fileVersion appName=\"tallyquill\" />";
}

// Writes the <workbookPr> element.
void WriteWorkbookPr(std::string& out) {
  out += "<workbookPr defaultThemeVersion=\"124226\" />";
}

// Writes the <bookViews> element with its one <workbookView>.
void WriteBookViews(std::string& out, int activeIndex) {
  out += "<bookViews><workbookView xWindow=\"480\" yWindow=\"90\" windowWidth=\"15195\" windowHeight=\"12525\" ";
  if (activeIndex >= 0) {
    out += "activeTab=\"";
    AppendDecimal(out, activeIndex);
    out += '"';
  }
  out += "/></bookViews>";
}

// Writes the <sheet> element of worksheet number n (from 1).
void WriteSheet(std::string& out, TsWorksheet& sheet, std::size_t n) {
  out += "<sheet name=\"";
  out += EscapeXmlText(sheet.Name(), false);
  out += "\" sheetId=\"";
  AppendDecimal(out, static_cast<int64_t>(n));
  out += "\" r:id=\"rId";
  AppendDecimal(out, static_cast<int64_t>(n));
  out += "\" />";
}

// Writes the <sheets> element.
void WriteSheets(std::string& out, const TsWorkbook& workbook) {
  out += "<sheets>";
  for (int i = 0; i < workbook.SheetCount(); ++i) {
    WriteSheet(out, workbook.Sheet(i), i + 1);
  }
  out += "</sheets>";
}

// Writes the <calcPr> element.
void WriteCalcPr(std::string& out) {
  out += "<calcPr calcId=\"114210\" />";
}

// Writes the </workbook> end tag.
void WriteWorkbookEnd(std::string& out) {
  out += "</workbook>";
}

}  // namespace

void AssembleWorkbook(std::string& out, const TsWorkbook& workbook) {
  out += kXmlDeclaration;
  WriteWorkbookStart(out);
  WriteFileVersion(out);
  WriteWorkbookPr(out);
  WriteBookViews(out, workbook.ActiveSheetIndex());
  WriteSheets(out, workbook);
  WriteCalcPr(out);
  WriteWorkbookEnd(out);
}

}  // namespace yorvane::xlsx
