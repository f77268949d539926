// The Excel 97 writer: the records of a timeline workbook read back one by one, the text rules of LABEL,
// the limits and the failures, and the file written through the registry.
#include "spreadsheet/xls/biff8_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "spreadsheet/format_registry.h"
#include "spreadsheet/save_timeline.h"
#include "spreadsheet/workbook.h"
#include "spreadsheet/xls/biff_records.h"
#include "spreadsheet/xls/compound_file.h"
#include "support/test_files.h"

namespace yorvane {
namespace {

using namespace xls;
using namespace xls::biff;

// One record read back from the stream: its id, its body without the four-byte header, and the
// position where that header began.
struct TRecord {
  uint16_t id;
  std::string data;
  std::size_t offset;  // of the record header in the stream
};

// Walks consecutive headers, each a 16-bit id and a 16-bit body length followed by the body. For
// example, a header at 0 with length 16 puts the next header at 20.
std::vector<TRecord> ParseRecords(std::string_view stream) {
  std::vector<TRecord> records;
  for (std::size_t pos = 0; pos < stream.size();) {
    uint16_t id = GetU16(stream, pos);
    uint16_t length = GetU16(stream, pos + 2);
    records.push_back({id, std::string(stream.substr(pos + 4, length)), pos});
    pos += 4 + length;
  }
  return records;
}

// The result points into records, which must outlive it.
std::vector<const TRecord*> All(const std::vector<TRecord>& records, uint16_t id) {
  std::vector<const TRecord*> found;
  for (const TRecord& r : records)
    if (r.id == id) found.push_back(&r);
  return found;
}

// Text of a string stored as count, flags 1 and UTF-16 at offset (count of countBytes bytes).
std::u16string Utf16At(std::string_view data, std::size_t offset, int countBytes) {
  // count is in UTF-16 units and read from one or two bytes. The flag byte after it must be 1.
  // Characters start after the count and the flag, two bytes each.
  std::size_t count = countBytes == 1 ? GetU8(data, offset) : GetU16(data, offset);
  EXPECT_EQ(GetU8(data, offset + countBytes), 1);
  std::u16string text;
  for (std::size_t i = 0; i < count; ++i) text.push_back(static_cast<char16_t>(GetU16(data, offset + countBytes + 1 + 2 * i)));
  return text;
}

constexpr TsColor HeadText = 0x000080;  // dark red
constexpr TsColor HeadBack = 0xCCFFFF;  // light yellow

// The worksheet of a short timeline as the timeline build lays it out.
void FillTimeline(TsWorkbook& book, TsWorksheet& sheet) {
  // The 12-point default is what the heading font height of 240 and the default column width of 11
  // are checked against.
  book.ChangeDefaultFont("Calibri", 12);
  sheet.SetText(0, 0, "Age");
  sheet.SetText(0, 1, "Date");
  // Widths in characters for columns 0 to 2. ColumnsDimensionsAndWindow expects them times 256:
  // 1280, 6400 and 30720.
  sheet.SetColumnWidth(0, 5, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
  sheet.SetColumnWidth(1, 25, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
  sheet.SetColumnWidth(2, 120, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
  sheet.SetText(0, 2, "Timeline for John Smith (Id: I1)");
  for (uint32_t c = 0; c <= 2; ++c) {
    sheet.SetFontColour(0, c, HeadText);
    sheet.SetBackgroundColour(0, c, HeadBack);
    sheet.SetFontStyle(0, c, fssBold);
  }
  sheet.SetText(2, 1, "1820");
  sheet.SetText(2, 2, "His father William Smith was born");
  sheet.SetText(5, 1, "12 MAR 1850");
  sheet.SetText(5, 2, "He was born in Leeds");
  sheet.SetText(6, 0, "1");
  sheet.SetText(6, 1, "1852");
  sheet.SetText(6, 2, "His sister Jane Smith was born");
  // Rows 1, 3, 4 and 7 get no text, and the last row index is 8.
  sheet.SetText(8, 1, "14 Dec 2026");
  // The 9.6-point size gives these two cells a further font in the workbook list.
  sheet.SetFontSize(8, 1, 9.6f);
  sheet.SetText(8, 2, "Produced by Yorvane version 0.9.1 from file smith.ged");
  sheet.SetFontSize(8, 2, 9.6f);
  // Column 1 of every row up to the last is aligned, including rows with no text there. This
  // creates the four blank cells, in rows 1, 3, 4 and 7, that CellsComeAsLabelsAndBlanksInRowOrder
  // counts.
  for (uint32_t r = 0; r <= sheet.LastRowIndex(); ++r) sheet.SetHorAlignment(r, 1, TsHorAlignment::haRight);
}

class Biff8Writer : public testing::Test {
 protected:
  // sheet refers into book, so book has to be declared first, as it is, for this initializer to
  // run after book exists.
  Biff8Writer() : sheet(book.AddSheet("TimeLine")) { FillTimeline(book, sheet); }

  // PrepareBeforeWriting and CheckLimits run before WorkbookStream, in that order. Each call
  // builds a fresh writer, so a test can change cells and call it again.
  std::string Stream() {
    book.PrepareBeforeWriting();
    TsSpreadBIFF8Writer writer(book);
    writer.CheckLimits();
    return writer.WorkbookStream();
  }

  // The cell must exist; the result of FindCell is dereferenced directly.
  const TCell& Cell(uint32_t row, uint32_t col) { return *sheet.FindCell(row, col); }

  TsWorkbook book;
  TsWorksheet& sheet;
};

TEST_F(Biff8Writer, WritesTheRecordSequence) {
  std::vector<TRecord> records = ParseRecords(Stream());
  // Expected ids are built in stream order: first the globals, then the worksheet substream
  // starting at its own BOF.
  std::vector<uint16_t> expected = {ridBof, ridCodepage, ridWindow1};
  expected.insert(expected.end(), static_cast<std::size_t>(book.FontCount()), ridFont);
  expected.push_back(ridPalette);
  // Fifteen fixed XFs come before one XF per cell format.
  expected.insert(expected.end(), 15 + static_cast<std::size_t>(book.FormatCount()), ridXF);
  for (uint16_t id : {ridStyle, ridBoundSheet, ridSupBook, ridExternSheet, ridEof, ridBof, ridIndex,
                      ridPrintHeaders, ridPrintGridLines, ridDefaultRowHeight, ridWsBool, ridHCenter, ridVCenter,
                      ridLeftMargin, ridRightMargin, ridTopMargin, ridBottomMargin, ridSetup, ridDefColWidth,
                      ridColInfo, ridColInfo, ridColInfo, ridDimensions})
    expected.push_back(id);
  // One record per stored cell, in Cells() order: BLANK for an empty cell and LABEL otherwise,
  // since every value here is text.
  for (const TCell& cell : sheet.Cells())
    expected.push_back(cell.ContentType == TsCellContentType::cctEmpty ? ridBlank : ridLabel);
  for (uint16_t id : {ridWindow2, ridSelection, ridEof}) expected.push_back(id);

  std::vector<uint16_t> ids;
  for (const TRecord& r : records) ids.push_back(r.id);
  EXPECT_EQ(ids, expected);
}

TEST_F(Biff8Writer, GlobalsCarryFixedFields) {
  std::vector<TRecord> records = ParseRecords(Stream());
  // The globals BOF is the first record, with a 16-byte body. Its words are only compared with
  // fixed values.
  const std::string& bof = records[0].data;
  ASSERT_EQ(bof.size(), 16u);
  EXPECT_EQ(GetU16(bof, 0), 0x0600);
  EXPECT_EQ(GetU16(bof, 2), 0x0005);
  EXPECT_EQ(GetU16(bof, 4), 8146);
  EXPECT_EQ(GetU16(bof, 6), 1997);
  EXPECT_EQ(bof.substr(8), std::string(8, '\0'));
  // The second record holds a single 16-bit code page word.
  EXPECT_EQ(GetU16(records[1].data, 0), 1200);

  const std::string& window1 = records[2].data;
  ASSERT_EQ(window1.size(), 18u);
  // The nine 16-bit fields of WINDOW1, in order.
  const uint16_t window1Fields[] = {0, 105, 13215, 7005, 0x0038, 0, 0, 1, 600};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(GetU16(window1, 2 * i), window1Fields[i]) << i;

  const std::string& style = All(records, ridStyle)[0]->data;
  EXPECT_EQ(style, std::string("\x00\x80\x00\xFF", 4));
  EXPECT_EQ(All(records, ridSupBook)[0]->data, std::string("\x01\x00\x01\x04", 4));
  EXPECT_EQ(All(records, ridExternSheet)[0]->data, std::string(2, '\0'));
}

TEST_F(Biff8Writer, BoundSheetPointsAtTheWorksheetBof) {
  std::vector<TRecord> records = ParseRecords(Stream());
  const std::string& boundSheet = All(records, ridBoundSheet)[0]->data;
  ASSERT_EQ(boundSheet.size(), 24u);
  EXPECT_EQ(GetU8(boundSheet, 4), 0);  // visible
  EXPECT_EQ(GetU8(boundSheet, 5), 0);  // worksheet
  EXPECT_EQ(Utf16At(boundSheet, 6, 1), u"TimeLine");
  const TRecord* sheetBof = All(records, ridBof)[1];
  // BOUNDSHEET's first 32-bit field must equal the position of the second BOF's header, which
  // ParseRecords kept as offset.
  EXPECT_EQ(GetU32(boundSheet, 0), sheetBof->offset);
  // This word is 0x0005 in the globals BOF and 0x0010 here.
  EXPECT_EQ(GetU16(sheetBof->data, 2), 0x0010);
}

TEST_F(Biff8Writer, FontsFollowTheWorkbookListWithTheirColours) {
  std::vector<TRecord> records = ParseRecords(Stream());
  auto fonts = All(records, ridFont);
  ASSERT_EQ(fonts.size(), static_cast<std::size_t>(book.FontCount()));
  for (int i = 0; i < book.FontCount(); ++i) {
    const TsFont& font = *book.FontAt(i);
    const std::string& data = fonts[static_cast<std::size_t>(i)]->data;
    SCOPED_TRACE(i);
    // Heights are in twentieths of a point: 12 points give 240 and 9.6 points give 192.
    EXPECT_EQ(GetU16(data, 0), std::lround(font.Size * 20));
    EXPECT_EQ(GetU16(data, 6), (font.Style & fssBold) ? 700 : 400);
    EXPECT_EQ(GetU8(data, 10), (font.Style & fssUnderline) ? 1 : 0);
    EXPECT_EQ(Utf16At(data, 14, 1), u"Calibri");
  }
  // The built-in underlined font is blue (fixed index 4); the heading font is bold dark red, a palette colour.
  EXPECT_EQ(GetU16(fonts[1]->data, 2), 0x0004);
  EXPECT_EQ(GetU16(fonts[1]->data, 4), 4);
  // The heading font is found through the cell's format rather than by a fixed index.
  const int heading = Cell(0, 0).FormatIndex;
  const int headingFont = book.FormatAt(heading).FontIndex;
  ASSERT_GE(headingFont, 4);
  const std::string& data = fonts[static_cast<std::size_t>(headingFont)]->data;
  EXPECT_EQ(GetU16(data, 0), 240);
  EXPECT_EQ(GetU16(data, 2), 0x0001);
  EXPECT_EQ(GetU16(data, 4), 9);  // after the fixed eight and the heading fill
}

TEST_F(Biff8Writer, PaletteHoldsTheWorkbookColoursThenWhite) {
  std::vector<TRecord> records = ParseRecords(Stream());
  const std::string& palette = All(records, ridPalette)[0]->data;
  // A two-byte count plus 56 four-byte colours: 2 + 56 × 4 = 226.
  ASSERT_EQ(palette.size(), 226u);
  EXPECT_EQ(GetU16(palette, 0), 56);
  // Fill colours come before font colours: the background of the heading is met first.
  EXPECT_EQ(GetU32(palette, 2), HeadBack);
  EXPECT_EQ(GetU32(palette, 6), HeadText);
  // The first eight palette indices are not stored, so index i sits at 2 + 4 × (i − 8). For
  // example, i = 10 is read at offset 10. Indices 10 to 63 must all be white.
  for (int i = 10; i < 64; ++i) EXPECT_EQ(GetU32(palette, 2 + 4 * (i - 8)), 0xFFFFFFu) << i;
}

TEST_F(Biff8Writer, XFsDescribeFontFillAndAlignment) {
  std::vector<TRecord> records = ParseRecords(Stream());
  auto xfs = All(records, ridXF);
  ASSERT_EQ(xfs.size(), 15u + static_cast<std::size_t>(book.FormatCount()));
  for (int i = 0; i < 15; ++i) {
    // The fifteen fixed XFs are identical and are compared as raw bytes.
    EXPECT_EQ(xfs[static_cast<std::size_t>(i)]->data, std::string("\0\0\0\0\xF4\xFF\x20\0\0\x3F", 10) + std::string(10, '\0'));
  }
  // The first cell XF differs from the fixed ones only in bytes 4 and 5.
  EXPECT_EQ(xfs[15]->data, std::string("\0\0\0\0\0\0\x20\0\0\x3F", 10) + std::string(10, '\0'));

  // Heading "Date": bold font (index + 1 past the missing font 4), right aligned, solid fill.
  const TsCellFormat& format = book.FormatAt(Cell(0, 1).FormatIndex);
  // A cell's XF index is 15 + FormatIndex, past the fixed ones.
  const std::string& heading = xfs[15 + static_cast<std::size_t>(Cell(0, 1).FormatIndex)]->data;
  EXPECT_EQ(GetU16(heading, 0), format.FontIndex + 1);
  EXPECT_EQ(GetU16(heading, 4), 0);
  EXPECT_EQ(GetU8(heading, 6), 0x23);
  EXPECT_EQ(GetU32(heading, 14), 1u << 26);
  // Two seven-bit colour fields, each holding 8, the palette index of HeadBack: 8 | (8 << 7) =
  // 1032.
  EXPECT_EQ(GetU16(heading, 18), 8 | (8 << 7));

  // A plain right-aligned date.
  const std::string& date = xfs[15 + static_cast<std::size_t>(Cell(2, 1).FormatIndex)]->data;
  // A plain date has font 0, no fill bit and zero colour fields.
  EXPECT_EQ(GetU16(date, 0), 0);
  EXPECT_EQ(GetU8(date, 6), 0x23);
  EXPECT_EQ(GetU32(date, 14), 0u);
  EXPECT_EQ(GetU16(date, 18), 0);
}

TEST_F(Biff8Writer, PageSetupHasTheDefaultsOfANewSheet) {
  std::vector<TRecord> records = ParseRecords(Stream());
  EXPECT_EQ(All(records, ridIndex)[0]->data, std::string(16, '\0'));
  EXPECT_EQ(GetU16(All(records, ridPrintHeaders)[0]->data, 0), 0);
  EXPECT_EQ(GetU16(All(records, ridPrintGridLines)[0]->data, 0), 0);
  EXPECT_EQ(All(records, ridDefaultRowHeight)[0]->data, std::string("\x01\x00\x2C\x01", 4));
  EXPECT_EQ(GetU16(All(records, ridWsBool)[0]->data, 0), 0x04C1);
  EXPECT_EQ(GetU16(All(records, ridHCenter)[0]->data, 0), 0);
  EXPECT_EQ(GetU16(All(records, ridVCenter)[0]->data, 0), 0);
  // Margins are doubles: 0.7 left and right, and 0.787401575, which is 2 / 2.54, top and bottom.
  EXPECT_DOUBLE_EQ(GetF64(All(records, ridLeftMargin)[0]->data, 0), 0.7);
  EXPECT_DOUBLE_EQ(GetF64(All(records, ridRightMargin)[0]->data, 0), 0.7);
  EXPECT_DOUBLE_EQ(GetF64(All(records, ridTopMargin)[0]->data, 0), 0.787401575);
  EXPECT_DOUBLE_EQ(GetF64(All(records, ridBottomMargin)[0]->data, 0), 0.787401575);

  const std::string& setup = All(records, ridSetup)[0]->data;
  ASSERT_EQ(setup.size(), 34u);
  // Eight words, then doubles at 16 and 24 and a final word at 32: 16 + 8 + 8 + 2 = 34 bytes.
  const uint16_t words[] = {9, 100, 1, 0, 0, 0x0002, 600, 600};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(GetU16(setup, 2 * i), words[i]) << i;
  EXPECT_DOUBLE_EQ(GetF64(setup, 16), 0.3);
  EXPECT_DOUBLE_EQ(GetF64(setup, 24), 0.3);
  EXPECT_EQ(GetU16(setup, 32), 1);
}

TEST_F(Biff8Writer, ColumnsDimensionsAndWindow) {
  std::vector<TRecord> records = ParseRecords(Stream());
  // 72 points in the 12-point default font's character units: 10.94, rounded.
  EXPECT_EQ(GetU16(All(records, ridDefColWidth)[0]->data, 0), 11);
  auto colInfos = All(records, ridColInfo);
  ASSERT_EQ(colInfos.size(), 3u);
  // In 1/256 of a character: 5, 25 and 120 characters times 256.
  const uint16_t widths[] = {1280, 6400, 30720};
  for (uint16_t c = 0; c < 3; ++c) {
    const std::string& data = colInfos[c]->data;
    EXPECT_EQ(GetU16(data, 0), c);
    EXPECT_EQ(GetU16(data, 2), c);
    EXPECT_EQ(GetU16(data, 4), widths[c]);
    EXPECT_EQ(GetU16(data, 6), 15);
    EXPECT_EQ(GetU32(data, 8), 0u);
  }
  const std::string& dimensions = All(records, ridDimensions)[0]->data;
  ASSERT_EQ(dimensions.size(), 14u);
  EXPECT_EQ(GetU32(dimensions, 0), 0u);
  // The row range ends at 9, one past the last used row 8. The column range ends at 3, one past
  // column 2.
  EXPECT_EQ(GetU32(dimensions, 4), 9u);
  EXPECT_EQ(GetU16(dimensions, 8), 0);
  EXPECT_EQ(GetU16(dimensions, 10), 3);
  EXPECT_EQ(GetU16(dimensions, 12), 0);

  const std::string& window2 = All(records, ridWindow2)[0]->data;
  ASSERT_EQ(window2.size(), 18u);
  EXPECT_EQ(GetU16(window2, 0), 0x06B6);
  EXPECT_EQ(window2.substr(2), std::string(16, '\0'));
  EXPECT_EQ(All(records, ridSelection)[0]->data, std::string("\x03\0\0\0\0\0\0\x01\0\0\0\0\0\0\0", 15));
}

TEST_F(Biff8Writer, CellsComeAsLabelsAndBlanksInRowOrder) {
  std::vector<TRecord> records = ParseRecords(Stream());
  std::vector<std::tuple<uint16_t, uint16_t, std::u16string>> labels;
  for (const TRecord* r : All(records, ridLabel)) {
    // LABEL body: the row at 0, the column at 2, the XF at 4, then the string with a two-byte
    // count at 6.
    labels.emplace_back(GetU16(r->data, 0), GetU16(r->data, 2), Utf16At(r->data, 6, 2));
    const TCell& cell = Cell(GetU16(r->data, 0), GetU16(r->data, 2));
    EXPECT_EQ(GetU16(r->data, 4), 15 + cell.FormatIndex);
    // 6 + 2 count + 1 flag + 2 per character, so "Age" gives 9 + 6 = 15 bytes.
    EXPECT_EQ(r->data.size(), 9 + 2 * GetU16(r->data, 6));
  }
  // 12 labels: 3 in row 0, 2 each in rows 2, 5 and 8, and 3 in row 6.
  ASSERT_EQ(labels.size(), 12u);
  EXPECT_EQ(labels[0], std::make_tuple(0, 0, std::u16string(u"Age")));
  EXPECT_EQ(labels[2], std::make_tuple(0, 2, std::u16string(u"Timeline for John Smith (Id: I1)")));
  EXPECT_EQ(labels[11], std::make_tuple(8, 2, std::u16string(u"Produced by Yorvane version 0.9.1 from file smith.ged")));
  // The right alignment of the Date column leaves blank cells in rows without a date.
  auto blanks = All(records, ridBlank);
  ASSERT_EQ(blanks.size(), 4u);
  // The first blank is at row 1, column 1.
  EXPECT_EQ(blanks[0]->data.substr(0, 4), std::string("\x01\0\x01\0", 4));
  EXPECT_EQ(GetU16(blanks[0]->data, 4), 15 + Cell(1, 1).FormatIndex);
}

TEST_F(Biff8Writer, LabelKeepsCrLfAndTurnsLoneCrIntoLf) {
  // CR LF is kept, a lone CR becomes LF, and LF is kept. UTF-8 input, including a four-byte
  // sequence, turns into UTF-16 with a surrogate pair.
  const std::pair<const char*, std::u16string> cases[] = {
      {"one\r\ntwo", u"one\r\ntwo"}, {"one\rtwo", u"one\ntwo"}, {"end\r", u"end\n"}, {"a\nb", u"a\nb"},
      {"\r\r\n", u"\n\r\n"},         {"Zo\xC3\xAB \xF0\x9F\x98\x80", u"Zo\u00EB \U0001F600"}};
  for (const auto& [text, expected] : cases) {
    // Row 3 holds no other label, so the search below can only find this cell.
    sheet.SetText(3, 2, text);
    std::vector<TRecord> records = ParseRecords(Stream());
    bool found = false;
    for (const TRecord* r : All(records, ridLabel)) {
      if (GetU16(r->data, 0) == 3) {
        EXPECT_EQ(Utf16At(r->data, 6, 2), expected) << text;
        found = true;
      }
    }
    EXPECT_TRUE(found) << text;
  }
}

TEST_F(Biff8Writer, LongTextIsCutWithAMessage) {
  // 40000 characters are over the limit; the label keeps 32758 and one message is logged.
  sheet.SetText(3, 2, std::string(40000, 'x'));
  std::vector<TRecord> records = ParseRecords(Stream());
  auto labels = All(records, ridLabel);
  auto cut = std::find_if(labels.begin(), labels.end(), [](const TRecord* r) { return GetU16(r->data, 0) == 3; });
  ASSERT_NE(cut, labels.end());
  EXPECT_EQ(GetU16((*cut)->data, 6), 32758);
  ASSERT_EQ(book.ErrorLog().size(), 1u);
  EXPECT_EQ(book.ErrorLog()[0], "Text value exceeds the 32758 character limit in cell C4 and has been truncated.");
}

TEST_F(Biff8Writer, ExtraColoursMapToTheNearestKeptOne) {
  // 60 distinct greys fill the palette past 64 entries; the last ones fall back to their neighbours.
  for (uint32_t i = 0; i < 60; ++i) {
    // Greys run from 0x10 to 0x10 + 3 × 59 = 0xC1, with equal bytes per channel. For example, i =
    // 1 gives 0x131313.
    uint32_t grey = 0x10 + 3 * i;
    // One fill per row, from 20 to 79, so each grey cell gets its own format.
    sheet.SetBackgroundColour(20 + i, 0, grey | (grey << 8) | (grey << 16));
  }
  std::vector<TRecord> records = ParseRecords(Stream());
  ASSERT_EQ(book.ErrorLog().size(), 1u);
  EXPECT_EQ(book.ErrorLog()[0],
            "This workbook contains more colors (70) than supported by the file format (64). The additional "
            "colors are replaced by the best-matching palette colors.");
  const std::string& palette = All(records, ridPalette)[0]->data;
  // Entry 55 is palette index 63. Two heading colours come first, so it holds the 54th grey: 0x10
  // + 3 × 53 = 0xAF.
  EXPECT_EQ(GetU32(palette, 2 + 4 * 55), 0xAFAFAFu);
  // The last grey (0xC1) is nearest to the last kept one (0xAF).
  auto xfs = All(records, ridXF);
  const std::string& last = xfs[15 + static_cast<std::size_t>(Cell(79, 0).FormatIndex)]->data;
  // The low seven bits of the word at 18 hold the fill colour index. 0xC1 maps to 63, the last
  // index.
  EXPECT_EQ(GetU16(last, 18) & 0x7F, 63);
}

TEST(Biff8WriterLimits, RowsPastTheLimitAreCutWithAMessage) {
  TsWorkbook book;
  TsWorksheet& sheet = book.AddSheet("TimeLine");
  // Row 65535 is the last that fits; row 65536 and column 300 are past the limits.
  sheet.SetText(65535, 0, "last kept");
  sheet.SetText(65536, 0, "cut");
  sheet.SetText(0, 300, "cut too");
  book.PrepareBeforeWriting();
  TsSpreadBIFF8Writer writer(book);
  writer.CheckLimits();
  std::vector<TRecord> records = ParseRecords(writer.WorkbookStream());
  // Counts are the last index + 1: 65537 rows and 301 columns.
  EXPECT_EQ(book.ErrorLog(), (std::vector<std::string>{
      "This workbook contains 65537 rows, but the selected file format does not support more than 65536 rows.",
      "This workbook contains 301 columns, but the selected file format does not support more than 256 columns."}));
  auto labels = All(records, ridLabel);
  // Only the row 65535 label is written; the cells past either limit are dropped.
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(GetU16(labels[0]->data, 0), 65535);
  const std::string& dimensions = All(records, ridDimensions)[0]->data;
  // The dimensions are clamped to 65536 rows and 256 columns.
  EXPECT_EQ(GetU32(dimensions, 4), 65536u);
  EXPECT_EQ(GetU16(dimensions, 10), 256);
}

TEST(Biff8WriterFailures, BadFontsAndTextsStopTheSave) {
  struct TCase {
    std::function<void(TsWorkbook&, TsWorksheet&)> spoil;
    std::string message;
  };
  const TCase cases[] = {
      {[](TsWorkbook& b, TsWorksheet&) { b.AppendFont("", 10, 0, 0); }, "Font name not specified."},
      {[](TsWorkbook& b, TsWorksheet&) { b.AppendFont("Arial", 0, 0, 0); }, "Font size not specified."},
      // The model keeps its texts UTF-8; a cell whose text was spoilt behind its back still stops the save.
      {[](TsWorkbook&, TsWorksheet& s) { s.SetText(1, 2, "x").UTF8StringValue = "Z\xF6llner"; },
       "Expected UTF8 text, but probably ANSI text found in cell C2."},
  };
  for (const TCase& c : cases) {
    TsWorkbook book;
    TsWorksheet& sheet = book.AddSheet("TimeLine");
    sheet.SetText(0, 0, "Age");
    // The spoil comes after a valid cell, so only it can cause the error.
    c.spoil(book, sheet);
    TsSpreadBIFF8Writer writer(book);
    try {
      // WorkbookStream alone must throw here; ADD_FAILURE is reached only if it returns.
      writer.WorkbookStream();
      ADD_FAILURE() << c.message;
    } catch (const ESpreadsheetError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

class Biff8File : public Biff8Writer {
 protected:
  Biff8File() {
    // The folder is named from the random seed and the test name, so each test gets its own. It is
    // removed first in case an earlier run left it behind.
    folder = std::filesystem::temp_directory_path() /
             ("yorvane_xls_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~Biff8File() override { std::filesystem::remove_all(folder); }

  static std::string Read(const std::filesystem::path& path) { return test::ReadFile(path); }

  std::filesystem::path folder;
};

TEST_F(Biff8File, SaveWritesTheStreamInACompoundFile) {
  const std::string fileName = (folder / "John Smith (I1).xls").string();
  // The expected file is the same workbook stream wrapped in a compound file, as a single stream
  // named "Workbook".
  WriteTimelineFile(book, sheet, fileName, sfidExcel8);
  const std::string expected = TOLEStorage::Build("Workbook", Stream());
  EXPECT_EQ(Read(fileName), expected);
  // The folder holds exactly one entry, so no temporary file is left beside the saved one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(Biff8File, ExistingFileIsKeptWithoutOverwrite) {
  const std::string fileName = (folder / "t.xls").string();
  std::ofstream(fileName) << "old";
  try {
    // The third argument is false, so an existing file must not be replaced.
    book.WriteToFile(fileName, sfidExcel8, false);
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(), "File \"" + fileName + "\" already exists.");
  }
  EXPECT_EQ(Read(fileName), "old");
}

// A save that fails half-way leaves the old file as it was.
TEST_F(Biff8File, FailedSaveLeavesTheOldFile) {
  const std::string fileName = (folder / "t.xls").string();
  std::ofstream(fileName) << "old";
  // A byte that is not valid UTF-8 is put straight into the cell's text, which the writer rejects
  // part-way through the save.
  sheet.SetText(4, 2, "x").UTF8StringValue = "Caf\xE9";  // text the model would not take, set behind its back
  EXPECT_THROW(book.WriteToFile(fileName, sfidExcel8, true), ESpreadsheetError);
  EXPECT_EQ(Read(fileName), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

// The container is written to a new file beside the old one; when that write fails (here: the file-size
// limit is hit half-way) the old file stays whole.
TEST_F(Biff8File, FailedContainerWriteLeavesTheOldFile) {
  const std::string fileName = (folder / "t.xls").string();
  std::ofstream(fileName) << "old";
  // 190 rows of text make the file outgrow the 4096-byte limit set below.
  for (uint32_t r = 10; r < 200; ++r) sheet.SetText(r, 2, "A long line of the timeline to make the file grow");
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit small = old;
  // Only the soft limit is lowered, so the hard limit still lets it be raised back.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of ending the process
  bool failed = false;
  try {
    book.WriteToFile(fileName, sfidExcel8, true);
  } catch (const std::runtime_error&) {
    failed = true;
  }
  // The limit and the signal handler are restored before any check, so later tests run
  // unrestricted.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(failed);
  EXPECT_EQ(Read(fileName), "old");
  // Only t.xls remains; the new file written beside it is gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

}  // namespace
}  // namespace yorvane
