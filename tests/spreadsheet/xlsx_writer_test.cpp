// The Excel 2007 writer: every part of a small package compared with its expected text, and the edge
// cases of the styles, shared strings and rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "spreadsheet/format_registry.h"
#include "spreadsheet/spreadsheet_error.h"
#include "spreadsheet/workbook.h"
#include "spreadsheet/package_test_support.h"

namespace yorvane {
namespace {

using testing::BuildSampleWorkbook;
using testing::EntryData;
using testing::EntryNames;
using testing::FreshTestFolder;
using testing::ReadZipEntries;
using testing::TZipEntry;

// Parts are compared as whole strings, so every byte counts: the packaging parts put CRLF after
// this declaration, while the workbook, styles, worksheet and shared-strings parts start their
// root element directly after it.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";
const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Saves the workbook as .xlsx and reads the package back.
std::vector<TZipEntry> SaveAndRead(TsWorkbook& book, const std::string& test) {
  // Saves as sfidOOXML with the ".xlsx" extension; the test name is handed on with it, and the
  // entries come back as a vector that the tests below index by name.
  return testing::SaveAndReadPackage(book, sfidOOXML, test, ".xlsx");
}

// The worksheet part of a sheet, between <sheetData> and </sheetData>.
std::string SheetData(const std::string& part) {
  const auto from = part.find("<sheetData>");
  const auto to = part.find("</sheetData>");
  // 12 is the length of "</sheetData>", so the cut keeps the closing tag; e.g. from 100 and to 200
  // give a 112-character slice. If either tag is missing the whole part is returned, so a failed
  // comparison shows everything.
  return from == std::string::npos || to == std::string::npos ? part : part.substr(from, to + 12 - from);
}

TEST(XlsxWriter, sample_package_has_the_entries_in_archive_order) {
  TsWorkbook book;
  BuildSampleWorkbook(book);
  const auto entries = SaveAndRead(book, "xlsx_entries");
  // The archive order is fixed and is not the order of the content-type overrides: the content
  // types come first, then both relationship parts, and the worksheet comes last.
  EXPECT_EQ(EntryNames(entries),
            (std::vector<std::string>{"[Content_Types].xml", "_rels/.rels", "xl/_rels/workbook.xml.rels",
                                      "xl/workbook.xml", "xl/styles.xml", "xl/sharedStrings.xml",
                                      "xl/worksheets/sheet1.xml"}));
  // The method is chosen per entry, so either is accepted here; the ZIP tests check which entries
  // get stored and which get deflated.
  for (const TZipEntry& entry : entries) {
    EXPECT_TRUE(entry.CompressionMethod == ZIP_CM_DEFLATE || entry.CompressionMethod == ZIP_CM_STORE)
        << entry.Name;
  }
}

// The packaging parts are the only ones with line breaks (CRLF) and indentation. The vml default
// is written even though the sample has no vml part.
TEST(XlsxWriter, sample_packaging_parts_are_exact) {
  TsWorkbook book;
  BuildSampleWorkbook(book);
  const auto entries = SaveAndRead(book, "xlsx_packaging");
  EXPECT_EQ(EntryData(entries, "[Content_Types].xml"),
            kDecl + "\r\n"
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\r\n"
            "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\" />\r\n"
            "<Default Extension=\"xml\" ContentType=\"application/xml\" />\r\n"
            "<Default Extension=\"vml\" ContentType=\"application/vnd.openxmlformats-officedocument.vmlDrawing\" />\r\n"
            "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\" />\r\n"
            "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\" />\r\n"
            "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\" />\r\n"
            "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\" />\r\n"
            "</Types>");
  EXPECT_EQ(EntryData(entries, "_rels/.rels"),
            kDecl + "\r\n"
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\r\n"
            "  <Relationship Id=\"rId1\" Target=\"xl/workbook.xml\" Type=\"" + kRel + "/officeDocument\" />\r\n"
            "</Relationships>");
  // The relationship ids follow the part order sheet, styles, shared strings, and the workbook
  // part refers to the sheet by rId1.
  EXPECT_EQ(EntryData(entries, "xl/_rels/workbook.xml.rels"),
            kDecl + "\r\n"
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\r\n"
            "  <Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\" Type=\"" + kRel + "/worksheet\" />\r\n"
            "  <Relationship Id=\"rId2\" Target=\"styles.xml\" Type=\"" + kRel + "/styles\" />\r\n"
            "  <Relationship Id=\"rId3\" Target=\"sharedStrings.xml\" Type=\"" + kRel + "/sharedStrings\" />\r\n"
            "</Relationships>");
}

TEST(XlsxWriter, sample_workbook_part_is_exact) {
  TsWorkbook book;
  BuildSampleWorkbook(book);
  const auto entries = SaveAndRead(book, "xlsx_workbook");
  // The workbook part is a single line. sheetId counts from 1, while activeTab counts from 0.
  EXPECT_EQ(EntryData(entries, "xl/workbook.xml"),
            kDecl + "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRel + "\">"
            "<fileVersion appName=\"tallyquill\" />"
            "<workbookPr defaultThemeVersion=\"124226\" />"
            "<bookViews><workbookView xWindow=\"480\" yWindow=\"90\" windowWidth=\"15195\" windowHeight=\"12525\" "
            "activeTab=\"0\"/></bookViews>"
            "<sheets><sheet name=\"TimeLine\" sheetId=\"1\" r:id=\"rId1\" /></sheets>"
            "<calcPr calcId=\"114210\" />"
            "</workbook>");
}

TEST(XlsxWriter, sample_styles_part_is_exact) {
  TsWorkbook book;
  BuildSampleWorkbook(book);
  const auto entries = SaveAndRead(book, "xlsx_styles");
  // Fills 0 and 1 are the fixed none and gray125 pair, so the first fill a cell asks for gets
  // index 2. The cellXfs indices are the s values in the worksheet: A1 s="3" means fontId 4 (bold,
  // red) with fillId 2 (yellow). The two spaces before "/>" in the alignment elements must be
  // kept, because the comparison is exact.
  EXPECT_EQ(EntryData(entries, "xl/styles.xml"),
            kDecl + "<styleSheet xmlns=\"" + kMain + "\">"
            "<fonts count=\"5\">"
            "<font><sz val=\"10\" /><name val=\"Arial\" /></font>"
            "<font><sz val=\"10\" /><name val=\"Arial\" /><u /><color rgb=\"0000FF\" /></font>"
            "<font><sz val=\"10\" /><name val=\"Arial\" /><b /></font>"
            "<font><sz val=\"10\" /><name val=\"Arial\" /><i /></font>"
            "<font><sz val=\"10\" /><name val=\"Arial\" /><b /><color rgb=\"FF0000\" /></font>"
            "</fonts>"
            "<fills count=\"3\">"
            "<fill><patternFill patternType=\"none\" /></fill>"
            "<fill><patternFill patternType=\"gray125\" /></fill>"
            "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFFF00\" /><bgColor rgb=\"FFFF00\" />"
            "</patternFill></fill>"
            "</fills>"
            "<borders count=\"1\"><border><left /><right /><top /><bottom /><diagonal /></border></borders>"
            "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" /></cellStyleXfs>"
            "<cellXfs count=\"6\">"
            "<xf numFmtId=\"0\" fontId=\"0\" xfId=\"0\" />"
            "<xf numFmtId=\"0\" fontId=\"2\" applyFont=\"1\" xfId=\"0\" />"
            "<xf numFmtId=\"0\" fontId=\"4\" applyFont=\"1\" xfId=\"0\" />"
            "<xf numFmtId=\"0\" fontId=\"4\" applyFont=\"1\" xfId=\"0\" fillId=\"2\" applyFill=\"1\" />"
            "<xf numFmtId=\"0\" fontId=\"4\" applyFont=\"1\" xfId=\"0\" fillId=\"2\" applyFill=\"1\" "
            "applyAlignment=\"1\"><alignment horizontal=\"right\"  /></xf>"
            "<xf numFmtId=\"0\" fontId=\"0\" xfId=\"0\" applyAlignment=\"1\"><alignment horizontal=\"right\"  /></xf>"
            "</cellXfs>"
            "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\" /></cellStyles>"
            "<dxfs count=\"0\" />"
            "<tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" defaultPivotStyle=\"PivotStyleLight16\" />"
            "</styleSheet>");
}

TEST(XlsxWriter, sample_worksheet_part_is_exact) {
  TsWorkbook book;
  BuildSampleWorkbook(book);
  const auto entries = SaveAndRead(book, "xlsx_worksheet");
  // Every row carries spans "1:3", the column range of the dimension A1:C5. Row 4 has no cells but
  // is still written. B5 has a style but no text, so it has no t attribute and an empty v. The v
  // values are shared-string indices in order of first use, 0 to 8. The page margins are written
  // with 17 significant digits, so 0.7 appears as 0.69999999999999996.
  EXPECT_EQ(EntryData(entries, "xl/worksheets/sheet1.xml"),
            kDecl + "<worksheet xmlns=\"" + kMain + "\" xmlns:r=\"" + kRel + "\">"
            "<dimension ref=\"A1:C5\" />"
            "<sheetViews><sheetView workbookViewId=\"0\" tabSelected=\"1\"><selection activeCell=\"A1\" sqref=\"A1\" />"
            "</sheetView></sheetViews>"
            "<sheetFormatPr baseColWidth=\"10\" defaultColWidth=\"13.13\" defaultRowHeight=\"15.00\" customHeight=\"true\" />"
            "<cols>"
            "<col min=\"1\" max=\"1\" width=\"5.00\" customWidth=\"1\"  />"
            "<col min=\"2\" max=\"2\" width=\"25.00\" customWidth=\"1\"  />"
            "<col min=\"3\" max=\"3\" width=\"120.00\" customWidth=\"1\"  />"
            "</cols>"
            "<sheetData>"
            "<row r=\"1\" spans=\"1:3\"><c r=\"A1\" s=\"3\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"4\" t=\"s\"><v>1</v></c>"
            "<c r=\"C1\" s=\"3\" t=\"s\"><v>2</v></c></row>"
            "<row r=\"2\" spans=\"1:3\"><c r=\"A2\" s=\"0\" t=\"s\"><v>3</v></c><c r=\"B2\" s=\"5\" t=\"s\"><v>4</v></c>"
            "<c r=\"C2\" s=\"0\" t=\"s\"><v>5</v></c></row>"
            "<row r=\"3\" spans=\"1:3\"><c r=\"B3\" s=\"5\" t=\"s\"><v>6</v></c><c r=\"C3\" s=\"0\" t=\"s\"><v>7</v></c></row>"
            "<row r=\"4\" spans=\"1:3\"></row>"
            "<row r=\"5\" spans=\"1:3\"><c r=\"B5\" s=\"5\"><v></v></c><c r=\"C5\" s=\"0\" t=\"s\"><v>8</v></c></row>"
            "</sheetData>"
            "<pageMargins left=\"0.69999999999999996\" right=\"0.69999999999999996\" top=\"0.78740157499999996\" "
            "bottom=\"0.78740157499999996\" header=\"0.29999999999999999\" footer=\"0.29999999999999999\" />"
            "<pageSetup paperSize=\"9\" scale=\"100\" orientation=\"portrait\" firstPageNumber=\"1\" />"
            "</worksheet>");
}

// count and uniqueCount are both 9, one item per text cell. The escaping covers &, %, quotes,
// apostrophes and angle brackets, but the line feed stays a raw "\n" and is not turned into a
// character reference.
TEST(XlsxWriter, sample_shared_strings_escape_text_and_keep_line_feeds) {
  TsWorkbook book;
  BuildSampleWorkbook(book);
  const auto entries = SaveAndRead(book, "xlsx_sst");
  const auto item = [](const std::string& text) { return "<si><t xml:space=\"preserve\">" + text + "</t></si>"; };
  EXPECT_EQ(EntryData(entries, "xl/sharedStrings.xml"),
            kDecl + "<sst xmlns=\"" + kMain + "\" count=\"9\" uniqueCount=\"9\">" + item("Age") + item("Date") +
                item("Event") + item("1") + item("12 MAR 1850") + item("Born in York &amp; Leeds 50&#37;") +
                item("1851") + item("Said &quot;hi&quot; &lt;b&gt;it&apos;s&lt;/b&gt;\nnext") +
                item("Yorvane 0.9.1") + "</sst>");
  // Escaping is not treated as damage, so nothing is logged for it.
  EXPECT_TRUE(book.ErrorLog().empty());
}

TEST(XlsxWriter, all_blank_sheet_has_no_shared_strings_but_keeps_the_override) {
  TsWorkbook book;
  TsWorksheet& sheet = book.AddSheet("Blank");
  // Empty text makes no shared-string item. With no text left in the book, the sharedStrings part
  // and its relationship are dropped, yet the content-types override stays.
  sheet.SetText(0, 0, "");
  sheet.SetHorAlignment(2, 1, TsHorAlignment::haRight);
  const auto entries = SaveAndRead(book, "xlsx_blank");
  const auto names = EntryNames(entries);
  EXPECT_EQ(std::count(names.begin(), names.end(), "xl/sharedStrings.xml"), 0);
  EXPECT_EQ(EntryData(entries, "xl/_rels/workbook.xml.rels").find("sharedStrings"), std::string::npos);
  EXPECT_NE(EntryData(entries, "[Content_Types].xml").find("/xl/sharedStrings.xml"), std::string::npos);
  // spans is "1:2" because B is the widest used column. B3 gets s="1", the first added xf (right
  // alignment), and the untouched row 2 is written empty.
  EXPECT_EQ(SheetData(EntryData(entries, "xl/worksheets/sheet1.xml")),
            "<sheetData>"
            "<row r=\"1\" spans=\"1:2\"><c r=\"A1\" s=\"0\"><v></v></c></row>"
            "<row r=\"2\" spans=\"1:2\"></row>"
            "<row r=\"3\" spans=\"1:2\"><c r=\"B3\" s=\"1\"><v></v></c></row>"
            "</sheetData>");
}

TEST(XlsxWriter, equal_texts_get_their_own_items_and_a_single_cell_is_the_dimension) {
  TsWorkbook book;
  TsWorksheet& sheet = book.AddSheet("S");
  // Row 3, column 2 is C4. A single used cell gives a single reference as the dimension, not a
  // range like "C4:C4".
  sheet.SetText(3, 2, "same");
  TsWorkbook book2;
  TsWorksheet& sheet2 = book2.AddSheet("S");
  sheet2.SetText(0, 0, "same");
  sheet2.SetText(0, 1, "same");
  const auto one = SaveAndRead(book, "xlsx_single");
  EXPECT_NE(EntryData(one, "xl/worksheets/sheet1.xml").find("<dimension ref=\"C4\" />"), std::string::npos);
  const auto two = SaveAndRead(book2, "xlsx_twice");
  // Two cells with the same text get two items, so uniqueCount equals count rather than 1.
  EXPECT_NE(EntryData(two, "xl/sharedStrings.xml").find("count=\"2\" uniqueCount=\"2\">"), std::string::npos);
}

TEST(XlsxWriter, column_without_record_gets_the_default_width) {
  TsWorkbook book;
  book.ChangeDefaultFont("Arial", 12);
  TsWorksheet& sheet = book.AddSheet("S");
  // Column index 1 is column B; column A is given no width.
  sheet.SetColumnWidth(1, 10, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
  sheet.SetText(0, 0, "x");
  const auto entries = SaveAndRead(book, "xlsx_default_col");
  const std::string part = EntryData(entries, "xl/worksheets/sheet1.xml");
  EXPECT_NE(part.find("defaultColWidth=\"10.94\""), std::string::npos);
  // The default width from the 12-point font is written both as defaultColWidth and as an explicit
  // col for A without customWidth. Only B, which was set, carries customWidth="1".
  EXPECT_NE(part.find("<cols><col min=\"1\" max=\"1\" width=\"10.94\"  />"
                      "<col min=\"2\" max=\"2\" width=\"10.00\" customWidth=\"1\"  /></cols>"),
            std::string::npos);
}

TEST(XlsxWriter, font_sizes_are_written_at_the_precision_they_are_held) {
  TsWorkbook book;
  TsWorksheet& sheet = book.AddSheet("S");
  sheet.SetText(0, 0, "small");
  // 9.6f is held as a float, and widening it to double gives 9.6000003814697266, which is printed
  // with 17 significant digits.
  sheet.SetFontSize(0, 0, 9.6f);
  sheet.SetText(0, 1, "large");
  sheet.SetFontSize(0, 1, 12);
  const std::string styles = EntryData(SaveAndRead(book, "xlsx_font_size"), "xl/styles.xml");
  EXPECT_NE(styles.find("<font><sz val=\"9.6000003814697266\" /><name val=\"Arial\" /></font>"), std::string::npos);
  // A whole size such as 12 is printed with no fractional part.
  EXPECT_NE(styles.find("<font><sz val=\"12\" /><name val=\"Arial\" /></font>"), std::string::npos);
}

TEST(XlsxWriter, white_fill_is_the_third_fill_and_transparent_colours_are_auto) {
  TsWorkbook book;
  TsWorksheet& sheet = book.AddSheet("S");
  sheet.SetText(0, 0, "white");
  // White still counts as a fill of its own: it takes index 2 after the two fixed fills, rather
  // than being dropped as the default.
  sheet.SetBackgroundColour(0, 0, 0xFFFFFF);
  const std::string styles = EntryData(SaveAndRead(book, "xlsx_white"), "xl/styles.xml");
  EXPECT_NE(styles.find("<fills count=\"3\">"), std::string::npos);
  EXPECT_NE(styles.find("<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFFFFF\" /><bgColor rgb=\"FFFFFF\" />"
                        "</patternFill></fill>"),
            std::string::npos);
  EXPECT_NE(styles.find("<xf numFmtId=\"0\" fontId=\"0\" xfId=\"0\" fillId=\"2\" applyFill=\"1\" />"),
            std::string::npos);
}

TEST(XlsxWriter, sheet_name_with_ampersand_is_escaped) {
  TsWorkbook book;
  book.AddSheet("Births & Deaths").SetText(0, 0, "x");
  const std::string workbook = EntryData(SaveAndRead(book, "xlsx_amp_name"), "xl/workbook.xml");
  // The sheet name goes through the same XML escaping as cell text.
  EXPECT_NE(workbook.find("<sheet name=\"Births &amp; Deaths\" sheetId=\"1\" r:id=\"rId1\" />"), std::string::npos);
}

TEST(XlsxWriter, control_characters_are_replaced_and_logged) {
  TsWorkbook book;
  // The literal is split because "\x07b" would be read as one hex escape, with the b taken as a
  // hex digit.
  book.AddSheet("S").SetText(1, 1, std::string("a\x07") + "b\tc");
  const auto entries = SaveAndRead(book, "xlsx_control");
  // The bell is replaced while the tab is kept. The literal is split again so that the b is not
  // absorbed into the "\x95" escape.
  EXPECT_NE(EntryData(entries, "xl/sharedStrings.xml").find("<t xml:space=\"preserve\">a\xE2\x8E\x95" "b\tc</t>"),
            std::string::npos);
  // The log names the cell in A1 notation: row 1, column 1 is B2. A single entry is expected for
  // the whole text.
  EXPECT_EQ(book.ErrorLog(), std::vector<std::string>{"Invalid character(s) in cell B2."});
}

TEST(XlsxWriter, overlong_text_is_cut_to_32767_characters_and_logged) {
  TsWorkbook book;
  // Two-byte characters: the cut counts characters, not bytes.
  std::string text;
  // This gives 32770 characters, 65540 bytes; the expected text is the first 32767 characters,
  // 65534 bytes.
  for (int i = 0; i < 32770; ++i) text += "\xC3\xA9";
  book.AddSheet("S").SetText(0, 0, text);
  const std::string sst = EntryData(SaveAndRead(book, "xlsx_long"), "xl/sharedStrings.xml");
  const std::string start = "<t xml:space=\"preserve\">";
  const auto from = sst.find(start) + start.size();
  EXPECT_EQ(sst.substr(from, sst.find("</t>") - from), text.substr(0, 2 * 32767));
  EXPECT_EQ(book.ErrorLog(), std::vector<std::string>{
                                 "Text value exceeds the 32767 character limit in cell A1 and has been truncated."});
}

TEST(XlsxWriter, sheet_name_of_31_characters_is_accepted_and_32_refused_before_writing) {
  const auto folder = FreshTestFolder("xlsx_names");
  TsWorkbook ok;
  ok.AddSheet(std::string(31, 'n')).SetText(0, 0, "x");
  // 31 characters is the largest name that is accepted.
  EXPECT_NO_THROW(ok.WriteToFile((folder / "ok.xlsx").string(), sfidOOXML, true));
  TsWorkbook wide;
  // 31 two-byte characters: 62 bytes, still 31 characters.
  std::string accented;
  for (int i = 0; i < 31; ++i) accented += "\xC3\xA9";
  wide.AddSheet(accented).SetText(0, 0, "x");
  EXPECT_NO_THROW(wide.WriteToFile((folder / "wide.xlsx").string(), sfidOOXML, true));
  TsWorkbook tooLong;
  tooLong.AddSheet(std::string(32, 'n')).SetText(0, 0, "x");
  {
    std::ofstream existing(folder / "long.xlsx");
    existing << "keep me";
  }
  // The too-long name must be refused before the file is opened: the check below expects the old
  // content to be untouched.
  EXPECT_THROW(tooLong.WriteToFile((folder / "long.xlsx").string(), sfidOOXML, true), std::runtime_error);
  std::ifstream kept(folder / "long.xlsx");
  std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "keep me");
}

}  // namespace
}  // namespace yorvane
