// The BIFF8 record sequence of a workbook: globals (fonts, palette, XFs, sheet list), then each worksheet's
// page setup, columns, cells and window settings.
#include "spreadsheet/xls/biff8_writer.h"

#include <algorithm>
#include <cmath>

#include "spreadsheet/spreadsheet_error.h"
#include "spreadsheet/xml_text.h"
#include "spreadsheet/xls/biff_records.h"
#include "spreadsheet/xls/compound_file.h"
#include "spreadsheet/xls/utf16_text.h"

namespace yorvane {

using namespace xls;

namespace {

// The name of the one stream that TOLEStorage::Build puts into the compound file.
constexpr const char* StreamName = "Workbook";
constexpr uint16_t CodepageUtf16 = 1200;

// Rounds to the nearest value and clamps it to 0..65535, so a negative value gives 0: a 10 pt font
// gives 200 twips.
uint16_t RoundU16(double value) { return static_cast<uint16_t>(std::clamp(std::lround(value), 0L, 65535L)); }

// The UTF-16 form of a name or other text the writer itself controls.
std::u16string Utf16Of(std::string_view text, const char* what) {
  // The failing text is part of the message, so the error names the value that could not be
  // converted.
  auto converted = Utf8ToUtf16(text);
  if (!converted) throw ESpreadsheetError(std::string("Expected UTF8 text in ") + what + ": " + std::string(text));
  return *converted;
}

// Line breaks of a cell text as Excel keeps them: a lone CR becomes LF, CR LF stays as it is.
std::string_view NormalizeLineBreaks(std::string_view text, std::string& scratch) {
  // Without a CR, the input view is returned and nothing is copied. Otherwise the result views
  // scratch, which must outlive it. For example, "a\rb\r\nc" becomes "a\nb\r\nc".
  if (text.find('\r') == std::string_view::npos) return text;
  scratch.assign(text);
  for (std::size_t i = 0; i < scratch.size(); ++i)
    if (scratch[i] == '\r' && (i + 1 == scratch.size() || scratch[i + 1] != '\n')) scratch[i] = '\n';
  return scratch;
}

// Paper sizes of the BIFF list with their width and height in millimetres.
struct TPaperSize {
  uint16_t index;
  double width, height;
};
// The list is searched in order and either orientation matches, so where two entries share a size
// either way round, only the earlier index is ever returned.
constexpr TPaperSize PaperSizes[] = {
    {1, 215.9, 279.4},  {3, 279.4, 431.8}, {4, 431.8, 279.4}, {5, 215.9, 355.6}, {6, 139.7, 215.9},
    {7, 184.15, 266.7}, {8, 297, 420},     {9, 210, 297},     {11, 148, 210},    {12, 257, 364},
    {13, 182, 257},     {14, 215.9, 330.2}, {15, 215, 275},   {16, 254, 355.6},  {17, 279.4, 431.8},
    {18, 215.9, 279.4}, {19, 98.4, 225.4}, {20, 104.8, 241.3}, {21, 114.3, 263.5}, {22, 120.7, 279.4},
    {23, 127, 292.1},   {24, 431.8, 558.8}, {25, 558.8, 863.6}, {26, 863.6, 1117.6}, {27, 110, 220},
    {28, 162, 229},     {29, 324, 458},    {30, 229, 324},    {31, 114, 162},    {32, 114, 229},
    {33, 250, 353},     {34, 176, 250},    {35, 176, 125},    {36, 110, 230},    {37, 98.4, 190.5},
    {38, 92.1, 165.1},  {39, 377.8, 279.4}, {40, 215.9, 304.8}, {41, 215.9, 330.2}, {70, 105, 148},
};

// The index of the first paper of the list with the page's size (either way round); 0 when none has it.
uint16_t PaperSizeIndex(double width, double height) {
  // The 0.5 mm tolerance absorbs rounding in sizes given in inches; the default 210 by 297 page
  // gives the index listed beside 210, 297.
  auto same = [](double a, double b) { return std::fabs(a - b) < 0.5; };
  for (const TPaperSize& paper : PaperSizes) {
    if ((same(paper.width, width) && same(paper.height, height)) ||
        (same(paper.width, height) && same(paper.height, width)))
      return paper.index;
  }
  return 0;
}

}  // namespace

TsSpreadBIFF8Writer::TsSpreadBIFF8Writer(TsWorkbook& workbook) : TsSpreadBIFFWriter(workbook) {
  CodePageName = "ucs2le";
}

void TsSpreadBIFF8Writer::WritePackage(std::string& buffer) {
  // The container is built whole; into an empty buffer it moves without a copy.
  if (buffer.empty())
    buffer = TOLEStorage::Build(StreamName, WorkbookStream());
  else
    buffer += TOLEStorage::Build(StreamName, WorkbookStream());
}

// The reserve is only an estimate of 48 bytes per cell; it affects allocation, not output.
std::string TsSpreadBIFF8Writer::WorkbookStream() {
  std::string out;
  std::size_t cellCount = 0;
  for (int i = 0; i < Workbook().SheetCount(); ++i) cellCount += Workbook().Sheet(i).CellCount();
  out.reserve(4096 + cellCount * 48);

  // The globals hold one offset field per sheet, in sheet order. Each field is patched with the
  // stream position where that sheet's BOF starts, just before the sheet is written. Positions
  // count from the start of out, which begins empty.
  std::vector<std::size_t> positionFields = WriteWorkbookGlobals(out);
  for (int i = 0; i < Workbook().SheetCount(); ++i) {
    PatchU32(out, positionFields[static_cast<std::size_t>(i)], static_cast<uint32_t>(out.size()));
    WriteWorksheet(out, Workbook().Sheet(i));
  }
  return out;
}

std::vector<std::size_t> TsSpreadBIFF8Writer::WriteWorkbookGlobals(std::string& out) {
  TsWorkbook& book = Workbook();
  biff::WriteBof(out, biff::bofWorkbookGlobals);
  biff::WriteCodepage(out, CodepageUtf16);
  // With no sheets, ActiveSheetIndex gives -1, which is written as 0.
  biff::WriteWindow1(out, static_cast<uint16_t>(std::max(book.ActiveSheetIndex(), 0)));
  WriteFonts(out);
  // Only formats from FirstCustomNumberFormat onward get FORMAT records; lower indexes are not
  // written.
  for (std::size_t i = FirstCustomNumberFormat; i < NumberFormats.size(); ++i)
    biff::WriteFormat(out, static_cast<uint16_t>(i), Utf16Of(NumberFormats[i], "a number format"));
  WritePalette(out);
  WriteXFs(out);
  biff::WriteStyleNormal(out);
  std::vector<std::size_t> positionFields;
  // WriteBoundSheet returns where its offset field lies; WorkbookStream patches it later.
  for (int i = 0; i < book.SheetCount(); ++i)
    positionFields.push_back(biff::WriteBoundSheet(out, false, Utf16Of(book.Sheet(i).Name(), "a sheet name")));
  biff::WriteSupBook(out, static_cast<uint16_t>(book.SheetCount()));
  // No sheet has print ranges or print titles, so there are no NAME records to refer to.
  biff::WriteExternSheetEmpty(out);
  biff::WriteEof(out);
  return positionFields;
}

// One FONT record per workbook font, in index order. An empty name throws, and so does a size that
// is not above 0, which includes NaN.
void TsSpreadBIFF8Writer::WriteFonts(std::string& out) {
  const TsWorkbook& book = Workbook();
  for (int i = 0; i < book.FontCount(); ++i) {
    const TsFont& font = *book.FontAt(i);
    if (font.Name.empty()) throw ESpreadsheetError("Font name not specified.");
    if (!(font.Size > 0)) throw ESpreadsheetError("Font size not specified.");
    const std::u16string name = Utf16Of(font.Name, "a font name");
    biff::TFontRecord record;
    record.heightTwips = RoundU16(font.Size * 20.0);
    record.options = static_cast<uint16_t>(((font.Style & fssBold) ? 0x0001 : 0) |
                                           ((font.Style & fssItalic) ? 0x0002 : 0) |
                                           ((font.Style & fssUnderline) ? 0x0004 : 0) |
                                           ((font.Style & fssStrikeOut) ? 0x0008 : 0));
    record.colourIndex = PaletteIndexOf(font.Colour);
    // Bold sets both the option bit and a weight of 700; other fonts get 400.
    record.weight = (font.Style & fssBold) ? 700 : 400;
    record.escapement = static_cast<uint16_t>(font.Position);
    record.underline = (font.Style & fssUnderline) ? 1 : 0;
    record.name = name;
    biff::WriteFont(out, record);
  }
}

// Palette entries 8 to 63 fill the 56 slots; slots past Palette().Count() become 0xFFFFFF.
void TsSpreadBIFF8Writer::WritePalette(std::string& out) {
  uint32_t colours[56];
  for (int i = 8; i < 64; ++i) colours[i - 8] = i < Palette().Count() ? Palette()[i] : 0xFFFFFF;
  biff::WritePalette(out, colours);
}

// StyleXFCount style XFs come first, then one cell XF per workbook format in format order. Record
// fields stay at their defaults unless the format's flag for them is set.
void TsSpreadBIFF8Writer::WriteXFs(std::string& out) {
  biff::TXFRecord style;
  style.typeWord = 0xFFF4;
  for (int i = 0; i < StyleXFCount; ++i) biff::WriteXF(out, style);

  const TsWorkbook& book = Workbook();
  for (int i = 0; i < book.FormatCount(); ++i) {
    const TsCellFormat& format = book.FormatAt(i);
    const uint32_t used = format.UsedFormattingFields;
    biff::TXFRecord xf;
    if (used & uffFont) xf.fontIndex = BiffFontIndex(format.FontIndex);
    if (used & uffNumberFormat) xf.formatIndex = NumberFormatIndexOf(format.NumberFormatStr);

    uint8_t vertical = 0x20;  // bottom, the default
    if ((used & uffVertAlign) && format.VertAlignment == TsVertAlignment::vaTop) vertical = 0x00;
    if ((used & uffVertAlign) && format.VertAlignment == TsVertAlignment::vaCenter) vertical = 0x10;
    const uint8_t horizontal = (used & uffHorAlign) ? static_cast<uint8_t>(format.HorAlignment) : 0;
    // The byte is horizontal | vertical | wrap: vaCenter with word wrap and no horizontal flag
    // gives 0x10 | 0x08 = 0x18.
    xf.alignment = static_cast<uint8_t>(horizontal | vertical | ((used & uffWordWrap) ? 0x08 : 0));
    // Multiplying by 64 moves the mode into bits 6 and 7: mode 1 gives 0x40.
    if (used & uffBiDi) xf.textDirection = static_cast<uint8_t>(format.BiDiMode * 64);

    if (used & uffBackground) {
      const TsFillPattern& fill = format.Background;
      // A transparent colour takes a fixed index instead of a palette lookup.
      const uint16_t pattern = fill.FillForeColour == scTransparent ? 0x40 : PaletteIndexOf(fill.FillForeColour);
      const uint16_t back = fill.FillBackColour == scTransparent ? 0x41 : PaletteIndexOf(fill.FillBackColour);
      // The pattern index fills bits 0 to 6 and the back index bits 7 and up: indexes 10 and 9
      // give 10 | 9 << 7 = 1162. Only a solid fill sets bit 26.
      xf.borderColoursAndPattern = (fill.FillStyle == TsFillStyle::fsSolidFill ? 1u : 0u) << 26;
      xf.fillColours = static_cast<uint16_t>(pattern | (back << 7));
    }
    biff::WriteXF(out, xf);
  }
}

// Worksheet points at the sheet only while its records are written and is reset at the end.
void TsSpreadBIFF8Writer::WriteWorksheet(std::string& out, TsWorksheet& sheet) {
  Worksheet = &sheet;
  const TsPageLayout& page = sheet.PageLayout;
  biff::WriteBof(out, biff::bofWorksheet);
  biff::WriteIndexEmpty(out);
  biff::WriteBoolRecord(out, biff::ridPrintHeaders, page.Options & poPrintHeaders);
  biff::WriteBoolRecord(out, biff::ridPrintGridLines, page.Options & poPrintGridLines);
  // Millimetres to points to twips: the default 15 pt height gives 300.
  biff::WriteDefaultRowHeight(out, RoundU16(MMToPts(sheet.DefaultRowHeight) * 20.0));
  biff::WriteWsBool(out, page.Options & poFitPages);
  WritePageSetup(out, sheet);
  // The default width of 72 pt, or 25.4 mm, at 10 pt is 72 / (10 × 0.5484375) ≈ 13.13 chars,
  // written as 13.
  biff::WriteDefColWidth(
      out, RoundU16(Workbook().ConvertUnits(sheet.DefaultColWidth, TsSizeUnits::suMillimeters, TsSizeUnits::suChars)));
  WriteColInfos(out, sheet);

  const TsUsedRange range = UsedRange(sheet);
  // The last row and column are written one past the used range.
  biff::WriteDimensions(out, range.FirstRow, range.LastRow + 1, static_cast<uint16_t>(range.FirstCol),
                        static_cast<uint16_t>(range.LastCol + 1));
  for (const TCell& cell : sheet.Cells()) {
    // break relies on the row-then-column order of Cells(); a wide column only skips that cell.
    if (int64_t{cell.Row} >= MaxRowCount) break;  // cells come row by row: none further fits
    if (int64_t{cell.Col} >= MaxColCount) continue;
    WriteCell(out, cell);
  }

  uint16_t window = 0x00B0;  // show zeros, automatic grid colour, outline symbols
  if (sheet.ShowGridLines) window |= 0x0002;
  if (sheet.ShowHeaders) window |= 0x0004;
  if (Workbook().ActiveWorksheet() == &sheet) window |= 0x0600;  // selected and active
  biff::WriteWindow2(out, window);
  // NoIndex becomes 0, and larger indexes are clamped to the record's limit.
  auto activeIndex = [](uint32_t index, uint32_t limit) { return index == NoIndex ? 0 : std::min(index, limit); };
  biff::WriteSelection(out, static_cast<uint16_t>(activeIndex(sheet.ActiveCellRow, 0xFFFF)),
                       static_cast<uint16_t>(activeIndex(sheet.ActiveCellCol, 0xFF)));
  biff::WriteEof(out);
  Worksheet = nullptr;
}

// Header and footer records are written only when the text is not empty. Margins are converted
// from millimetres to inches.
void TsSpreadBIFF8Writer::WritePageSetup(std::string& out, const TsWorksheet& sheet) {
  const TsPageLayout& page = sheet.PageLayout;
  if (!page.Header.empty()) biff::WriteHeaderFooter(out, biff::ridHeader, Utf16Of(page.Header, "the page header"));
  if (!page.Footer.empty()) biff::WriteHeaderFooter(out, biff::ridFooter, Utf16Of(page.Footer, "the page footer"));
  biff::WriteBoolRecord(out, biff::ridHCenter, page.Options & poHorCentered);
  biff::WriteBoolRecord(out, biff::ridVCenter, page.Options & poVertCentered);
  biff::WriteMargin(out, biff::ridLeftMargin, page.LeftMargin / 25.4);
  biff::WriteMargin(out, biff::ridRightMargin, page.RightMargin / 25.4);
  biff::WriteMargin(out, biff::ridTopMargin, page.TopMargin / 25.4);
  biff::WriteMargin(out, biff::ridBottomMargin, page.BottomMargin / 25.4);

  biff::TSetupRecord setup;
  setup.paperSize = PaperSizeIndex(page.PageWidth, page.PageHeight);
  setup.scale = static_cast<uint16_t>(page.ScalingFactor);
  setup.firstPageNumber = static_cast<uint16_t>(page.StartPageNumber);
  setup.fitWidth = static_cast<uint16_t>(page.FitWidthToPages);
  setup.fitHeight = static_cast<uint16_t>(page.FitHeightToPages);
  // Bit 0 is pages by rows and bit 1 is portrait. Options bits 3 to 7 pass through unchanged, and
  // Options bit 8 is moved up to bit 9.
  setup.options = static_cast<uint16_t>(((page.Options & poPrintPagesByRows) ? 0x0001 : 0) |
                                        (page.Orientation == TsPageOrientation::spoPortrait ? 0x0002 : 0) |
                                        (page.Options & 0x00F8) | ((page.Options & 0x0100) << 1));
  setup.headerMarginInches = page.HeaderMargin / 25.4;
  setup.footerMarginInches = page.FooterMargin / 25.4;
  setup.copies = static_cast<uint16_t>(page.Copies);
  biff::WriteSetup(out, setup);
}

// The width is in 1/256 of a character, so 10 chars is written as 2560. A record of type
// cwtDefault writes DefaultColWidth through GetColWidth, and columns at or past MaxColCount are
// skipped.
void TsSpreadBIFF8Writer::WriteColInfos(std::string& out, const TsWorksheet& sheet) {
  for (const TCol& col : sheet.Cols()) {
    if (int64_t{col.Col} >= MaxColCount) continue;
    const double chars = sheet.GetColWidth(col.Col, TsSizeUnits::suChars);
    biff::WriteColInfo(out, static_cast<uint16_t>(col.Col), RoundU16(chars * 256.0), XFIndexOf(col.FormatIndex));
  }
}

// Cells outside the format's grid are dropped without a log entry.
void TsSpreadBIFF8Writer::WriteBlankCell(std::string& out, uint32_t row, uint32_t col, const TCell& cell) {
  if (int64_t{row} >= MaxRowCount || int64_t{col} >= MaxColCount) return;
  biff::WriteBlank(out, static_cast<uint16_t>(row), static_cast<uint16_t>(col), XFIndexOf(cell.FormatIndex));
}

void TsSpreadBIFF8Writer::WriteTextCell(std::string& out, uint32_t row, uint32_t col, std::string_view text,
                                        const TCell& cell) {
  if (int64_t{row} >= MaxRowCount || int64_t{col} >= MaxColCount) return;
  std::string scratch;
  // utf16_ is a buffer reused across cells. An empty result from a non-empty text is treated as a
  // failed conversion too.
  if (!Utf8ToUtf16(NormalizeLineBreaks(text, scratch), utf16_) || (utf16_.empty() && !text.empty()))
    throw ESpreadsheetError("Expected UTF8 text, but probably ANSI text found in cell " + CellRef(row, col) + ".");
  std::u16string_view units = utf16_;
  // Cutting at MaxLabelLength would split a pair if the last kept unit is a high surrogate, so
  // that unit is dropped and one unit fewer is kept. The cut is logged as a loss, not a note.
  if (units.size() > MaxLabelLength) {
    // Cut before a surrogate pair rather than through it.
    std::size_t length = MaxLabelLength;
    if (units[length - 1] >= 0xD800 && units[length - 1] <= 0xDBFF) --length;
    units = units.substr(0, length);
    Workbook().AddErrorMsg("Text value exceeds the " + std::to_string(MaxLabelLength) +
                           " character limit in cell " + CellRef(row, col) + " and has been truncated.");
  }
  biff::WriteLabel(out, static_cast<uint16_t>(row), static_cast<uint16_t>(col), XFIndexOf(cell.FormatIndex), units);
}

}  // namespace yorvane
