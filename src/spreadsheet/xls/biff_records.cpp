// The byte layout of each BIFF8 record the writer uses.
#include "spreadsheet/xls/biff_records.h"

namespace yorvane::xls::biff {

namespace {
// A string with a flags byte saying "uncompressed UTF-16": the only form this writer stores.
constexpr uint8_t StringFlagsUtf16 = 1;

// A string with a 2-byte character count.
void PutString16(TBytes& out, std::u16string_view text) {
  PutU16(out, static_cast<uint16_t>(text.size()));
  PutU8(out, StringFlagsUtf16);
  PutUtf16(out, text);
}

// A string with a 1-byte character count.
void PutString8(TBytes& out, std::u16string_view text) {
  PutU8(out, static_cast<uint8_t>(text.size()));
  PutU8(out, StringFlagsUtf16);
  PutUtf16(out, text);
}
}  // namespace

void WriteBof(TBytes& out, uint16_t substreamType) {
  TRecordScope record(out, ridBof);
  PutU16(out, 0x0600);  // BIFF8
  PutU16(out, substreamType);
  PutU16(out, 8146);    // build
  PutU16(out, 1997);    // year
  PutU32(out, 0);       // file history flags
  PutU32(out, 0);       // lowest version that can read all records
}

void WriteCodepage(TBytes& out, uint16_t codepage) {
  TRecordScope record(out, ridCodepage);
  PutU16(out, codepage);
}

void WriteWindow1(TBytes& out, uint16_t activeSheet) {
  TRecordScope record(out, ridWindow1);
  PutU16(out, 0);       // x, twips
  PutU16(out, 105);     // y
  PutU16(out, 13215);   // width
  PutU16(out, 7005);    // height
  PutU16(out, 0x0038);  // show scroll bars and sheet tabs
  PutU16(out, activeSheet);
  PutU16(out, 0);       // first visible tab
  PutU16(out, 1);       // selected tabs
  PutU16(out, 600);     // tab bar width ratio
}

void WriteFont(TBytes& out, const TFontRecord& font) {
  TRecordScope record(out, ridFont);
  PutU16(out, font.heightTwips);
  PutU16(out, font.options);
  PutU16(out, font.colourIndex);
  PutU16(out, font.weight);
  PutU16(out, font.escapement);
  PutU8(out, font.underline);
  PutZeros(out, 3);  // family, character set, reserved
  PutString8(out, font.name);
}

void WriteFormat(TBytes& out, uint16_t formatIndex, std::u16string_view text) {
  TRecordScope record(out, ridFormat);
  PutU16(out, formatIndex);
  PutString16(out, text);
}

void WritePalette(TBytes& out, const uint32_t (&colours)[56]) {
  TRecordScope record(out, ridPalette);
  PutU16(out, 56);
  for (uint32_t colour : colours) PutU32(out, colour & 0x00FFFFFF);  // red, green, blue, 0
}

void WriteXF(TBytes& out, const TXFRecord& xf) {
  TRecordScope record(out, ridXF);
  PutU16(out, xf.fontIndex);
  PutU16(out, xf.formatIndex);
  PutU16(out, xf.typeWord);
  PutU8(out, xf.alignment);
  PutU8(out, xf.rotation);
  PutU8(out, xf.textDirection);
  PutU8(out, xf.usedAttributes);
  PutU32(out, xf.borderLines);
  PutU32(out, xf.borderColoursAndPattern);
  PutU16(out, xf.fillColours);
}

void WriteStyleNormal(TBytes& out) {
  TRecordScope record(out, ridStyle);
  PutU16(out, 0x8000);  // built-in style of XF 0
  PutU8(out, 0);        // Normal
  PutU8(out, 0xFF);     // outline level: none
}

std::size_t WriteBoundSheet(TBytes& out, bool hidden, std::u16string_view name) {
  TRecordScope record(out, ridBoundSheet);
  std::size_t positionOffset = out.size();
  PutU32(out, 0);
  PutU8(out, hidden ? 1 : 0);
  PutU8(out, 0);  // worksheet
  PutString8(out, name);
  return positionOffset;
}

void WriteSupBook(TBytes& out, uint16_t sheetCount) {
  TRecordScope record(out, ridSupBook);
  PutU16(out, sheetCount);
  PutU16(out, 0x0401);  // the workbook's own sheets
}

void WriteExternSheetEmpty(TBytes& out) {
  TRecordScope record(out, ridExternSheet);
  PutU16(out, 0);
}

void WriteEof(TBytes& out) { TRecordScope record(out, ridEof); }

void WriteIndexEmpty(TBytes& out) {
  TRecordScope record(out, ridIndex);
  PutZeros(out, 16);
}

void WriteBoolRecord(TBytes& out, uint16_t id, bool value) {
  TRecordScope record(out, id);
  PutU16(out, value ? 1 : 0);
}

void WriteDefaultRowHeight(TBytes& out, uint16_t twips) {
  TRecordScope record(out, ridDefaultRowHeight);
  PutU16(out, 1);  // flags
  PutU16(out, twips);
}

void WriteWsBool(TBytes& out, bool fitToPages) {
  TRecordScope record(out, ridWsBool);
  PutU16(out, fitToPages ? 0x05C1 : 0x04C1);
}

void WriteHeaderFooter(TBytes& out, uint16_t id, std::u16string_view text) {
  TRecordScope record(out, id);
  PutString16(out, text);
}

void WriteMargin(TBytes& out, uint16_t id, double inches) {
  TRecordScope record(out, id);
  PutF64(out, inches);
}

void WriteSetup(TBytes& out, const TSetupRecord& setup) {
  TRecordScope record(out, ridSetup);
  PutU16(out, setup.paperSize);
  PutU16(out, setup.scale);
  PutU16(out, setup.firstPageNumber);
  PutU16(out, setup.fitWidth);
  PutU16(out, setup.fitHeight);
  PutU16(out, setup.options);
  PutU16(out, 600);  // horizontal resolution, dpi
  PutU16(out, 600);  // vertical resolution
  PutF64(out, setup.headerMarginInches);
  PutF64(out, setup.footerMarginInches);
  PutU16(out, setup.copies);
}

void WriteDefColWidth(TBytes& out, uint16_t chars) {
  TRecordScope record(out, ridDefColWidth);
  PutU16(out, chars);
}

void WriteColInfo(TBytes& out, uint16_t col, uint16_t width256, uint16_t xfIndex) {
  TRecordScope record(out, ridColInfo);
  PutU16(out, col);  // first column
  PutU16(out, col);  // last column
  PutU16(out, width256);
  PutU16(out, xfIndex);
  PutU16(out, 0);  // options
  PutU16(out, 0);  // reserved
}

void WriteDimensions(TBytes& out, uint32_t firstRow, uint32_t lastRowPlus1, uint16_t firstCol,
                     uint16_t lastColPlus1) {
  TRecordScope record(out, ridDimensions);
  PutU32(out, firstRow);
  PutU32(out, lastRowPlus1);
  PutU16(out, firstCol);
  PutU16(out, lastColPlus1);
  PutU16(out, 0);
}

void WriteBlank(TBytes& out, uint16_t row, uint16_t col, uint16_t xfIndex) {
  TRecordScope record(out, ridBlank);
  PutU16(out, row);
  PutU16(out, col);
  PutU16(out, xfIndex);
}

void WriteLabel(TBytes& out, uint16_t row, uint16_t col, uint16_t xfIndex, std::u16string_view text) {
  TRecordScope record(out, ridLabel);
  PutU16(out, row);
  PutU16(out, col);
  PutU16(out, xfIndex);
  PutString16(out, text);
}

void WriteWindow2(TBytes& out, uint16_t options) {
  TRecordScope record(out, ridWindow2);
  PutU16(out, options);
  PutZeros(out, 16);
}

void WriteSelection(TBytes& out, uint16_t activeRow, uint16_t activeCol) {
  TRecordScope record(out, ridSelection);
  PutU8(out, 3);  // pane
  PutU16(out, activeRow);
  PutU16(out, activeCol);
  PutU16(out, 0);  // index of the active range
  PutU16(out, 1);  // one range: the active cell
  PutU16(out, activeRow);
  PutU16(out, activeRow);
  PutU8(out, static_cast<uint8_t>(activeCol));
  PutU8(out, static_cast<uint8_t>(activeCol));
}

}  // namespace yorvane::xls::biff
