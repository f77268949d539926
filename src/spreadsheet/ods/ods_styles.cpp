// The styles part of an .ods package: the default cell style, the page layouts and the master pages.
#include "spreadsheet/ods/ods_namespaces.h"
#include "spreadsheet/ods/ods_parts.h"
#include "spreadsheet/package_text.h"
#include "spreadsheet/xml_text.h"

namespace yorvane::ods {

namespace {

// Writes the <office:document-styles> start tag with its namespaces.
void WriteDocumentStylesStart(std::string& out) {
  out += "<office:document-styles";
  WriteNamespaces(out, {kOffice, kFo, kStyle, kSvg, kTable, kText, kXlink, kDraw, kVml});
  out += ">";
}

// Writes the <office:styles> element: the "Default" cell style in the default font.
void WriteOfficeStyles(std::string& out, const TsWorkbook& workbook) {
  const TsFont& font = *workbook.FontAt(0);
  out += "<office:styles>";
  out += "<style:style style:name=\"Default\" style:family=\"table-cell\">";
  out += "<style:text-properties style:font-name=\"";
  out += EscapeXmlText(font.Name, false);
  out += "\" fo:font-size=\"";
  AppendFixed(out, font.Size, 1);
  out += "pt\" />";
  out += "</style:style>";
  out += "</office:styles>";
}

// Writes the fixed page layout "Mpm1".
void WriteDefaultPageLayout(std::string& out) {
  out += "<style:page-layout style:name=\"Mpm1\"><style:page-layout-properties fo:margin-top=\"1.25cm\" "
         "fo:margin-bottom=\"1.25cm\" fo:margin-left=\"1.905cm\" fo:margin-right=\"1.905cm\" />"
         "<style:header-style><style:header-footer-properties fo:min-height=\"0.751cm\" fo:margin-left=\"0cm\" "
         "fo:margin-right=\"0cm\" fo:margin-bottom=\"0.25cm\" fo:margin-top=\"0cm\" /></style:header-style>"
         "<style:footer-style><style:header-footer-properties fo:min-height=\"0.751cm\" fo:margin-left=\"0cm\" "
         "fo:margin-right=\"0cm\" fo:margin-top=\"0.25cm\" fo:margin-bottom=\"0cm\" /></style:footer-style>"
         "</style:page-layout>";
}

// Appends one length attribute in millimetres with two decimals, followed by a space.
void WriteMillimetres(std::string& out, std::string_view attribute, double value) {
  out += attribute;
  out += "=\"";
  AppendFixed(out, value, 2);
  out += "mm\" ";
}

// Writes the <style:page-layout-properties> element of a worksheet's page.
void WritePageLayoutProperties(std::string& out, const TsPageLayout& layout) {
  out += "<style:page-layout-properties ";
  WriteMillimetres(out, "fo:page-width", layout.PageWidth);
  WriteMillimetres(out, "fo:page-height", layout.PageHeight);
  WriteMillimetres(out, "fo:margin-top", !layout.Header.empty() ? layout.HeaderMargin : layout.TopMargin);
  WriteMillimetres(out, "fo:margin-bottom", !layout.Footer.empty() ? layout.FooterMargin : layout.BottomMargin);
  WriteMillimetres(out, "fo:margin-left", layout.LeftMargin);
  WriteMillimetres(out, "fo:margin-right", layout.RightMargin);
  out += "style:first-page-number=\"continue\" ";
  out += "style:scale-to=\"";
  AppendDecimal(out, layout.ScalingFactor);
  out += "%\" ";
  out += "style:print=\"charts drawings objects zero-values\" ";
  out += "/>";
}

// Writes the <style:header-style> or <style:footer-style> element of a worksheet's page.
void WriteHeaderFooterStyle(std::string& out, std::string_view kind, double height, std::string_view marginSide) {
  out += "<style:";
  out += kind;
  out += "-style><style:header-footer-properties fo:margin-left=\"0mm\" fo:margin-right=\"0mm\" svg:height=\"";
  AppendFixed(out, height, 2);
  out += "mm\" fo:margin-";
  out += marginSide;
  out += "=\"";
  AppendFixed(out, 0, 2);
  out += "mm\" fo:background-color=\"transparent\"></style:header-footer-properties></style:";
  out += kind;
  out += "-style>";
}

// Writes the <style:page-layout> element of worksheet i ("Mpm3" for the first).
void WritePageLayout(std::string& out, const TsPageLayout& layout, std::size_t i) {
  out += "<style:page-layout style:name=\"Mpm";
  AppendDecimal(out, static_cast<int64_t>(i + 3));
  out += "\">";
  WritePageLayoutProperties(out, layout);
  WriteHeaderFooterStyle(out, "header", layout.TopMargin - layout.HeaderMargin, "bottom");
  WriteHeaderFooterStyle(out, "footer", layout.BottomMargin - layout.FooterMargin, "top");
  out += "</style:page-layout>";
}

// Writes the <office:automatic-styles> element of the styles part.
void WriteAutomaticStyles(std::string& out, const TsWorkbook& workbook) {
  out += "<office:automatic-styles>";
  WriteDefaultPageLayout(out);
  for (int i = 0; i < workbook.SheetCount(); ++i) {
    WritePageLayout(out, workbook.Sheet(i).PageLayout, i);
  }
  out += "</office:automatic-styles>";
}

// Writes the <style:master-page> element of worksheet i.
void WriteMasterPage(std::string& out, TsWorksheet& sheet, std::size_t i) {
  const std::string name = EscapeXmlText(sheet.Name(), false);
  out += "<style:master-page style:name=\"PageStyle_5f_";
  out += name;
  out += "\" style:display-name=\"PageStyle_";
  out += name;
  out += "\" style:page-layout-name=\"Mpm";
  AppendDecimal(out, static_cast<int64_t>(i + 3));
  out += "\">";
  out += "<style:header style:display=\"false\" />";
  out += "<style:footer style:display=\"false\" />";
  out += "</style:master-page>";
}

// Writes the <office:master-styles> element.
void WriteMasterStyles(std::string& out, const TsWorkbook& workbook) {
  out += "<office:master-styles>";
  out += "<style:master-page style:name=\"Default\" style:page-layout-name=\"Mpm1\"><style:header />"
         "<style:header-left style:display=\"false\" /><style:footer /><style:footer-left style:display=\"false\" />"
         "</style:master-page>";
  for (int i = 0; i < workbook.SheetCount(); ++i) {
    WriteMasterPage(out, workbook.Sheet(i), i);
  }
  out += "</office:master-styles>";
}

}  // namespace

void AssembleStyles(std::string& out, const TsWorkbook& workbook) {
  out += kXmlDeclaration;
  WriteDocumentStylesStart(out);
  WriteFontFaceDecls(out, workbook);
  WriteOfficeStyles(out, workbook);
  WriteAutomaticStyles(out, workbook);
  WriteMasterStyles(out, workbook);
  out += "</office:document-styles>";
}

}  // namespace yorvane::ods
