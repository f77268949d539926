// The OpenDocument writer: every part of a small package compared with its expected text, and the edge
// cases of the styles and the table.
#include <gtest/gtest.h>

#include "spreadsheet/format_registry.h"
#include "spreadsheet/workbook.h"
#include "spreadsheet/package_test_support.h"

namespace yorvane {
namespace {

using testing::BuildSampleWorkbook;
using testing::EntryData;
using testing::EntryNames;
using testing::ReadZipEntries;
using testing::TZipEntry;

// Each XML part checked below starts with this declaration; the manifest expectation is the
// exception and carries none.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";

// Saves the workbook as .ods and reads the package back.
std::vector<TZipEntry> SaveAndRead(TsWorkbook& book, const std::string& test) {
  // The first test reads entries[0] as the mimetype entry, so entry order matters to callers of
  // this helper.
  return testing::SaveAndReadPackage(book, sfidOpenDocument, test, ".ods");
}

// The text between the first from and the first to after it, both included.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  // A missing marker is returned as a readable text instead of throwing, so a failed comparison
  // shows which tag was absent.
  const auto start = text.find(from);
  if (start == std::string::npos) return "<no " + from + ">";
  const auto end = text.find(to, start);
  if (end == std::string::npos) return "<no " + to + ">";
  // Both markers are kept: Between("a<x>b</y>c", "<x>", "</y>") finds start 1 and end 5 and
  // returns 5 + 4 - 1 = 8 characters, "<x>b</y>".
  return text.substr(start, end + to.size() - start);
}

TEST(OdsWriter, mimetype_comes_first_and_stored_then_the_parts_in_order) {
  TsWorkbook book;
  BuildSampleWorkbook(book);
  const auto entries = SaveAndRead(book, "ods_entries");
  ASSERT_EQ(EntryNames(entries), (std::vector<std::string>{"mimetype", "meta.xml", "settings.xml", "styles.xml",
                                                           "content.xml", "META-INF/manifest.xml"}));
  // A stored (uncompressed) mimetype placed first lets a reader find the package type at a fixed
  // place at the start of the archive.
  EXPECT_EQ(entries[0].CompressionMethod, ZIP_CM_STORE);
  EXPECT_EQ(entries[0].Data, "application/vnd.oasis.opendocument.spreadsheet");
}

TEST(OdsWriter, sample_manifest_and_meta_are_exact) {
  TsWorkbook book;
  BuildSampleWorkbook(book);
  const auto entries = SaveAndRead(book, "ods_manifest");
  // Besides the package root, each of the four XML parts is listed; the mimetype entry itself is
  // not.
  EXPECT_EQ(EntryData(entries, "META-INF/manifest.xml"),
            "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
            "<manifest:file-entry manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\" "
            "manifest:full-path=\"/\" />"
            "<manifest:file-entry manifest:media-type=\"text/xml\" manifest:full-path=\"content.xml\" />"
            "<manifest:file-entry manifest:media-type=\"text/xml\" manifest:full-path=\"styles.xml\" />"
            "<manifest:file-entry manifest:media-type=\"text/xml\" manifest:full-path=\"meta.xml\" />"
            "<manifest:file-entry manifest:media-type=\"text/xml\" manifest:full-path=\"settings.xml\" />"
            "</manifest:manifest>");
  EXPECT_EQ(EntryData(entries, "meta.xml"),
            kDecl + "<office:document-meta xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:dcterms=\"http://purl.org/dc/terms/\" xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" "
            "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
            "xmlns:ex=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
            "<office:meta><meta:generator>Tallyquill Library</meta:generator><meta:document-statistic />"
            "</office:meta></office:document-meta>");
}

TEST(OdsWriter, sample_settings_part_is_exact) {
  TsWorkbook book;
  BuildSampleWorkbook(book);
  const auto entries = SaveAndRead(book, "ods_settings");
  // Builds one typed config-item, so the long expected text below reads as a list of name, type
  // and value triples.
  const auto item = [](const std::string& name, const std::string& type, const std::string& value) {
    return "<config:config-item config:name=\"" + name + "\" config:type=\"" + type + "\">" + value +
           "</config:config-item>";
  };
  EXPECT_EQ(EntryData(entries, "settings.xml"),
            kDecl + "<office:document-settings xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\" "
            "xmlns:ooo=\"http://openoffice.org/2004/office\">"
            "<office:settings><config:config-item-set config:name=\"ooo:view-settings\">"
            "<config:config-item-map-indexed config:name=\"Views\"><config:config-item-map-entry>" +
            item("ActiveTable", "string", "TimeLine") + item("ZoomValue", "int", "100") +
            item("PageViewZoomValue", "int", "100") + item("ShowPageBreakPreview", "boolean", "false") +
            item("ShowGrid", "boolean", "true") + item("HasColumnRowHeaders", "boolean", "true") +
            "<config:config-item-map-named config:name=\"Tables\">"
            "<config:config-item-map-entry config:name=\"TimeLine\">" +
            item("CursorPositionX", "int", "0") + item("CursorPositionY", "int", "0") +
            item("HorizontalSplitMode", "short", "0") + item("VerticalSplitMode", "short", "0") +
            item("HorizontalSplitPosition", "int", "0") + item("VerticalSplitPosition", "int", "0") +
            item("ActiveSplitRange", "short", "2") + item("PositionLeft", "int", "0") +
            item("PositionRight", "int", "0") + item("PositionTop", "int", "0") +
            item("PositionBottom", "int", "0") + item("ZoomType", "short", "0") + item("ZoomValue", "int", "100") +
            item("ShowGrid", "boolean", "true") +
            "</config:config-item-map-entry>"
            "</config:config-item-map-named></config:config-item-map-entry></config:config-item-map-indexed>"
            "</config:config-item-set></office:settings></office:document-settings>");
}

TEST(OdsWriter, sample_styles_part_is_exact) {
  TsWorkbook book;
  BuildSampleWorkbook(book);
  const auto entries = SaveAndRead(book, "ods_styles");
  // A single Arial font face and one Default cell style at 10 points. Page layout Mpm1 backs the
  // Default master page, and Mpm3 backs the sheet's master page.
  EXPECT_EQ(EntryData(entries, "styles.xml"),
            kDecl + "<office:document-styles"
            " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
            " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
            " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
            " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
            " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
            " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
            " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
            " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
            " xmlns:v=\"urn:schemas-microsoft-com:vml\">"
            "<office:font-face-decls><style:font-face style:name=\"Arial\" svg:font-family=\"Arial\" />"
            "</office:font-face-decls>"
            "<office:styles><style:style style:name=\"Default\" style:family=\"table-cell\">"
            "<style:text-properties style:font-name=\"Arial\" fo:font-size=\"10.0pt\" /></style:style></office:styles>"
            "<office:automatic-styles>"
            "<style:page-layout style:name=\"Mpm1\"><style:page-layout-properties fo:margin-top=\"1.25cm\" "
            "fo:margin-bottom=\"1.25cm\" fo:margin-left=\"1.905cm\" fo:margin-right=\"1.905cm\" />"
            "<style:header-style><style:header-footer-properties fo:min-height=\"0.751cm\" fo:margin-left=\"0cm\" "
            "fo:margin-right=\"0cm\" fo:margin-bottom=\"0.25cm\" fo:margin-top=\"0cm\" /></style:header-style>"
            "<style:footer-style><style:header-footer-properties fo:min-height=\"0.751cm\" fo:margin-left=\"0cm\" "
            "fo:margin-right=\"0cm\" fo:margin-top=\"0.25cm\" fo:margin-bottom=\"0cm\" /></style:footer-style>"
            "</style:page-layout>"
            "<style:page-layout style:name=\"Mpm3\"><style:page-layout-properties fo:page-width=\"210.00mm\" "
            "fo:page-height=\"297.00mm\" fo:margin-top=\"20.00mm\" fo:margin-bottom=\"20.00mm\" "
            "fo:margin-left=\"17.78mm\" fo:margin-right=\"17.78mm\" style:first-page-number=\"continue\" "
            "style:scale-to=\"100%\" style:print=\"charts drawings objects zero-values\" />"
            "<style:header-style><style:header-footer-properties fo:margin-left=\"0mm\" fo:margin-right=\"0mm\" "
            "svg:height=\"12.38mm\" fo:margin-bottom=\"0.00mm\" fo:background-color=\"transparent\">"
            "</style:header-footer-properties></style:header-style>"
            "<style:footer-style><style:header-footer-properties fo:margin-left=\"0mm\" fo:margin-right=\"0mm\" "
            "svg:height=\"12.38mm\" fo:margin-top=\"0.00mm\" fo:background-color=\"transparent\">"
            "</style:header-footer-properties></style:footer-style>"
            "</style:page-layout>"
            "</office:automatic-styles>"
            "<office:master-styles>"
            "<style:master-page style:name=\"Default\" style:page-layout-name=\"Mpm1\"><style:header />"
            "<style:header-left style:display=\"false\" /><style:footer /><style:footer-left style:display=\"false\" />"
            "</style:master-page>"
            "<style:master-page style:name=\"PageStyle_5f_TimeLine\" style:display-name=\"PageStyle_TimeLine\" "
            "style:page-layout-name=\"Mpm3\"><style:header style:display=\"false\" />"
            "<style:footer style:display=\"false\" /></style:master-page>"
            "</office:master-styles>"
            "</office:document-styles>");
}

TEST(OdsWriter, sample_content_part_is_exact) {
  TsWorkbook book;
  BuildSampleWorkbook(book);
  const auto entries = SaveAndRead(book, "ods_content");
  // Font attributes shared by every bold cell style, with the same size and weight repeated for
  // the Asian and complex scripts.
  const std::string bold = "style:font-name=\"Arial\" fo:font-size=\"10.0pt\" style:font-size-asian=\"10.0pt\" "
                           "style:font-size-complex=\"10.0pt\" fo:font-weight=\"bold\" style:font-weight-asian=\"bold\" "
                           "style:font-weight-complex=\"bold\" ";
  // Every automatic cell style is named ce plus its number and derives from the Default style. The
  // inner text holds whatever properties differ from it.
  const auto cellStyle = [](int n, const std::string& inner) {
    return "<style:style style:name=\"ce" + std::to_string(n) +
           "\" style:family=\"table-cell\" style:parent-style-name=\"Default\" >" + inner + "</style:style>";
  };
  // These property blocks are combined to build ce2 to ce5, each later style adding to the one
  // before: red text, then yellow fill, then right alignment. ce5 has alignment alone.
  const std::string red = "<style:text-properties " + bold + "fo:color=\"#FF0000\" />";
  const std::string yellow = "<style:table-cell-properties fo:background-color=\"#FFFF00\" />";
  const std::string right = "<style:paragraph-properties fo:text-align=\"end\" />";
  const auto column = [](const std::string& name, const std::string& width) {
    return "<style:style style:name=\"" + name + "\" style:family=\"table-column\">"
           "<style:table-column-properties style:column-width=\"" + width +
           "mm\" fo:break-before=\"auto\"/></style:style>";
  };
  // A cell with no style name writes no table:style-name attribute at all, rather than an empty
  // one.
  const auto text = [](const std::string& style, const std::string& value) {
    return "<table:table-cell office:value-type=\"string\"" +
           (style.empty() ? std::string() : " table:style-name=\"" + style + "\"") + "><text:p>" + value +
           "</text:p></table:table-cell>";
  };
  const std::string row = "<table:table-row table:style-name=\"ro1\">";
  // Skips one blank column before a later cell in the same row.
  const std::string skipOne = "<table:table-cell table:number-columns-repeated=\"1\" />";
  EXPECT_EQ(EntryData(entries, "content.xml"),
            kDecl + "<office:document-content"
            " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
            " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
            " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
            " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
            " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
            " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
            " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
            " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
            " xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\""
            " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\""
            " xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\""
            " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
            " xmlns:chart=\"urn:oasis:names:tc:opendocument:xmlns:chart:1.0\""
            " xmlns:dr3d=\"urn:oasis:names:tc:opendocument:xmlns:dr3d:1.0\""
            " xmlns:math=\"http://www.w3.org/1998/Math/MathML\""
            " xmlns:form=\"urn:oasis:names:tc:opendocument:xmlns:form:1.0\""
            " xmlns:script=\"urn:oasis:names:tc:opendocument:xmlns:script:1.0\""
            " xmlns:ooo=\"http://openoffice.org/2004/office\""
            " xmlns:ooow=\"http://openoffice.org/2004/writer\""
            " xmlns:oooc=\"http://openoffice.org/2004/calc\""
            " xmlns:dom=\"http://www.w3.org/2001/xml-events\""
            " xmlns:xforms=\"http://www.w3.org/2002/xforms\""
            " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
            " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
            " xmlns:rpt=\"http://openoffice.org/2005/report\""
            " xmlns:of=\"urn:oasis:names:tc:opendocument:xmlns:of:1.2\""
            " xmlns:xhtml=\"http://www.w3.org/1999/xhtml\""
            " xmlns:grddl=\"http://www.w3.org/2003/g/data-view#\""
            " xmlns:tableooo=\"http://openoffice.org/2009/table\""
            " xmlns:drawooo=\"http://openoffice.org/2010/draw\""
            " xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\""
            " xmlns:loext=\"urn:org:documentfoundation:names:experimental:office:xmlns:loext:1.0\""
            " xmlns:field=\"urn:openoffice:names:experimental:ooo-ms-interop:xmlns:field:1.0\""
            " xmlns:formx=\"urn:openoffice:names:experimental:ooxml-odf-interop:xmlns:form:1.0\""
            " xmlns:css3t=\"http://www.w3.org/TR/css3-text/\""
            " xmlns:rdfa=\"http://docs.oasis-open.org/opendocument/meta/rdfa#\""
            " office:version=\"1.2\"><office:scripts />"
            "<office:font-face-decls><style:font-face style:name=\"Arial\" svg:font-family=\"Arial\" />"
            "</office:font-face-decls>"
            "<office:automatic-styles>"
            "<number:number-style style:name=\"N0\"><number:number number:min-integer-digits=\"1\" />"
            "</number:number-style>" +
            column("co1", "23.217") + column("co2", "9.674") + column("co3", "48.369") + column("co4", "232.172") +
            "<style:style style:name=\"ro1\" style:family=\"table-row\"><style:table-row-properties "
            "style:row-height=\"5.292mm\" style:use-optimal-row-height=\"true\" fo:break-before=\"auto\"/>"
            "</style:style>"
            "<style:style style:name=\"ta1\" style:family=\"table\" style:master-page-name=\"PageStyle_5f_TimeLine\">"
            "<style:table-properties table:display=\"true\" /></style:style>" +
            cellStyle(0, "") + cellStyle(1, "<style:text-properties " + bold + "/>") + cellStyle(2, red) +
            cellStyle(3, red + yellow) + cellStyle(4, red + yellow + right) + cellStyle(5, right) +
            "</office:automatic-styles>"
            "<office:body><office:spreadsheet>"
            "<table:table table:name=\"TimeLine\" table:style-name=\"ta1\" >"
            "<table:table-column table:style-name=\"co2\" table:default-cell-style-name=\"Default\" />"
            "<table:table-column table:style-name=\"co3\" table:default-cell-style-name=\"Default\" />"
            "<table:table-column table:style-name=\"co4\" table:default-cell-style-name=\"Default\" />" +
            row + text("ce3", "Age") + text("ce4", "Date") + text("ce3", "Event") + "</table:table-row>" +
            row + text("", "1") + text("ce5", "12 MAR 1850") + text("", "Born in York &amp; Leeds 50&#37;") +
            "</table:table-row>" +
            row + skipOne + text("ce5", "1851") + text("", "Said &quot;hi&quot; &lt;b&gt;it&apos;s&lt;/b&gt;\nnext") +
            "</table:table-row>" +
            row + "<table:table-cell table:number-columns-repeated=\"3\" /></table:table-row>" +
            row + skipOne + "<table:table-cell table:style-name=\"ce5\"></table:table-cell>" +
            text("", "Yorvane 0.9.1") + "</table:table-row>"
            "</table:table>"
            "</office:spreadsheet></office:body></office:document-content>");
}

TEST(OdsWriter, equal_widths_share_a_column_style_and_unmatched_widths_get_co1) {
  TsWorkbook book;
  book.ChangeDefaultFont("Arial", 12);
  TsWorksheet& sheet = book.AddSheet("S");
  // Columns A and C get the same custom width, so both should share one style.
  sheet.SetColumnWidth(0, 25, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
  sheet.SetColumnWidth(2, 25, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
  sheet.SetText(0, 1, "default width");
  const std::string content = EntryData(SaveAndRead(book, "ods_columns"), "content.xml");
  EXPECT_NE(content.find("style:name=\"co1\" style:family=\"table-column\"><style:table-column-properties "
                         "style:column-width=\"27.861mm\""),
            std::string::npos);
  EXPECT_NE(content.find("style:name=\"co2\" style:family=\"table-column\"><style:table-column-properties "
                         "style:column-width=\"58.043mm\""),
            std::string::npos);
  // No third width style appears, since column B keeps the default width.
  EXPECT_EQ(content.find("style:name=\"co3\""), std::string::npos);
  // The default width (72 points, 10.94 characters) matches no style, so column B takes co1.
  EXPECT_NE(content.find("<table:table-column table:style-name=\"co2\" table:default-cell-style-name=\"Default\" />"
                         "<table:table-column table:style-name=\"co1\" table:default-cell-style-name=\"Default\" />"
                         "<table:table-column table:style-name=\"co2\" table:default-cell-style-name=\"Default\" />"),
            std::string::npos);
}

TEST(OdsWriter, blank_default_cell_is_self_closing_and_colour_of_default_font_is_not_written) {
  TsWorkbook book;
  TsWorksheet& sheet = book.AddSheet("S");
  // An empty text in an unformatted cell is written as a bare self-closing cell.
  sheet.SetText(0, 0, "");
  sheet.SetText(0, 1, "bold");
  sheet.SetFontStyle(0, 1, fssBold);
  const std::string content = EntryData(SaveAndRead(book, "ods_blank"), "content.xml");
  EXPECT_NE(content.find("<table:table-row table:style-name=\"ro1\"><table:table-cell/>"
                         "<table:table-cell office:value-type=\"string\" table:style-name=\"ce1\"><text:p>bold</text:p>"),
            std::string::npos);
  // The bold style ce1 gets no colour attribute because the cell keeps the default font's colour.
  EXPECT_EQ(Between(content, "style:name=\"ce1\"", "</style:style>").find("fo:color"), std::string::npos);
}

TEST(OdsWriter, distinct_font_names_are_declared_once_ignoring_case) {
  TsWorkbook book;
  TsWorksheet& sheet = book.AddSheet("S");
  sheet.SetText(0, 0, "x");
  // "ARIAL" differs from the default Arial only in case, so it adds no second declaration. The
  // expected declaration keeps the "Arial" spelling.
  book.AppendFont("ARIAL", 11, 0, 0);
  book.AppendFont("Liberation Serif", 11, 0, 0);
  const auto entries = SaveAndRead(book, "ods_fonts");
  const std::string decls = "<office:font-face-decls><style:font-face style:name=\"Arial\" svg:font-family=\"Arial\" />"
                            "<style:font-face style:name=\"Liberation Serif\" svg:font-family=\"Liberation Serif\" />"
                            "</office:font-face-decls>";
  // Both the content and the styles part carry the same font declarations.
  EXPECT_NE(EntryData(entries, "content.xml").find(decls), std::string::npos);
  EXPECT_NE(EntryData(entries, "styles.xml").find(decls), std::string::npos);
}

TEST(OdsWriter, runs_of_rows_without_cells_are_written_once_with_their_count) {
  TsWorkbook book;
  TsWorksheet& sheet = book.AddSheet("S");
  // Cells in columns B and C make each written row span columns A to C.
  sheet.SetText(2, 1, "first");
  sheet.SetText(7, 2, "last");
  const std::string content = EntryData(SaveAndRead(book, "ods_empty_rows"), "content.xml");
  const std::string text = "<table:table-cell office:value-type=\"string\"><text:p>";
  // Rows 0-1 and 3-6 have no cells; the used range is columns B to C.
  EXPECT_EQ(Between(content, "<table:table-row", "</table:table>"),
            "<table:table-row table:style-name=\"ro1\" table:number-rows-repeated=\"2\">"
            "<table:table-cell table:number-columns-repeated=\"1\" />"
            "<table:table-cell table:number-columns-repeated=\"2\" /></table:table-row>"
            "<table:table-row table:style-name=\"ro1\"><table:table-cell table:number-columns-repeated=\"1\" />" +
                text + "first</text:p></table:table-cell></table:table-row>"
            "<table:table-row table:style-name=\"ro1\" table:number-rows-repeated=\"4\">"
            "<table:table-cell table:number-columns-repeated=\"1\" />"
            "<table:table-cell table:number-columns-repeated=\"2\" /></table:table-row>"
            "<table:table-row table:style-name=\"ro1\"><table:table-cell table:number-columns-repeated=\"2\" />" +
                text + "last</text:p></table:table-cell></table:table-row>"
            "</table:table>");
}

TEST(OdsWriter, control_characters_are_replaced_and_logged_without_a_length_limit) {
  TsWorkbook book;
  TsWorksheet& sheet = book.AddSheet("S");
  sheet.SetText(0, 0, std::string("a\x01z"));
  sheet.SetText(0, 1, std::string(40000, 'x'));
  const std::string content = EntryData(SaveAndRead(book, "ods_control"), "content.xml");
  // The control character becomes the three-byte sequence shown, and the letters around it are
  // kept.
  EXPECT_NE(content.find("<text:p>a\xE2\x8E\x95z</text:p>"), std::string::npos);
  // A 40000-character text is written whole, with no cut at any length.
  EXPECT_NE(content.find("<text:p>" + std::string(40000, 'x') + "</text:p>"), std::string::npos);
  // Only the replaced character is logged, once, by cell name; the long text in B1 adds no entry.
  EXPECT_EQ(book.ErrorLog(), std::vector<std::string>{"Invalid character(s) in cell A1."});
}

}  // namespace
}  // namespace yorvane
