// Encoders of the BIFF8 records that an Excel 97 workbook stream is made of. Each appends one record (a
// 2-byte id, a 2-byte data length, the data) to a byte buffer; the writer decides what goes in them.
#pragma once

#include <cstdint>
#include <string_view>

#include "spreadsheet/xls/byte_order.h"

namespace yorvane::xls::biff {

// Record ids.
enum : uint16_t {
  ridDimensions = 0x0200, ridBlank = 0x0201, ridLabel = 0x0204, ridRow = 0x0208, ridIndex = 0x020B,
  ridDefaultRowHeight = 0x0225, ridWindow2 = 0x023E, ridStyle = 0x0293, ridFormat = 0x041E,
  ridBof = 0x0809, ridEof = 0x000A, ridHeader = 0x0014, ridFooter = 0x0015, ridExternSheet = 0x0017,
  ridSelection = 0x001D, ridLeftMargin = 0x0026, ridRightMargin = 0x0027, ridTopMargin = 0x0028,
  ridBottomMargin = 0x0029, ridPrintHeaders = 0x002A, ridPrintGridLines = 0x002B, ridFont = 0x0031,
  ridWindow1 = 0x003D, ridCodepage = 0x0042, ridDefColWidth = 0x0055, ridColInfo = 0x007D,
  ridWsBool = 0x0081, ridHCenter = 0x0083, ridVCenter = 0x0084, ridBoundSheet = 0x0085,
  ridPalette = 0x0092, ridSetup = 0x00A1, ridXF = 0x00E0, ridSupBook = 0x01AE,
};

// Substream types of BOF.
enum : uint16_t { bofWorkbookGlobals = 0x0005, bofWorksheet = 0x0010 };

// Writes a record's header on creation and its data length when it goes out of scope.
class TRecordScope {
 public:
  TRecordScope(TBytes& out, uint16_t id) : out_(out), start_(out.size()) {
    PutU16(out, id);
    PutU16(out, 0);
  }
  ~TRecordScope() {
    std::size_t length = out_.size() - start_ - 4;
    out_[start_ + 2] = static_cast<uint8_t>(length);
    out_[start_ + 3] = static_cast<uint8_t>(length >> 8);
  }
  TRecordScope(const TRecordScope&) = delete;
  TRecordScope& operator=(const TRecordScope&) = delete;

 private:
  TBytes& out_;
  std::size_t start_;
};

// The fields of a FONT record.
struct TFontRecord {
  uint16_t heightTwips = 200;
  uint16_t options = 0;  // 1 bold, 2 italic, 4 underline, 8 strike-through
  uint16_t colourIndex = 0;
  uint16_t weight = 400;
  uint16_t escapement = 0;
  uint8_t underline = 0;
  std::u16string_view name;
};

// The fields of an XF record.
struct TXFRecord {
  uint16_t fontIndex = 0;
  uint16_t formatIndex = 0;
  uint16_t typeWord = 0;          // 0xFFF4 for a style XF, 0 for a cell XF
  uint8_t alignment = 0x20;       // horizontal + vertical + wrap
  uint8_t rotation = 0;
  uint8_t textDirection = 0;
  uint8_t usedAttributes = 0x3F;
  uint32_t borderLines = 0;
  uint32_t borderColoursAndPattern = 0;  // fill pattern in bits 26 to 31
  uint16_t fillColours = 0;              // pattern colour, background colour << 7
};

// The fields of a SETUP record.
struct TSetupRecord {
  uint16_t paperSize = 9;
  uint16_t scale = 100;
  uint16_t firstPageNumber = 1;
  uint16_t fitWidth = 0;
  uint16_t fitHeight = 0;
  uint16_t options = 0x0002;
  double headerMarginInches = 0.3;
  double footerMarginInches = 0.3;
  uint16_t copies = 1;
};

// --- workbook globals ---
void WriteBof(TBytes& out, uint16_t substreamType);
void WriteCodepage(TBytes& out, uint16_t codepage);
void WriteWindow1(TBytes& out, uint16_t activeSheet);
void WriteFont(TBytes& out, const TFontRecord& font);
void WriteFormat(TBytes& out, uint16_t formatIndex, std::u16string_view text);
// PALETTE: the colours of indices 8 to 63 (model values, red in the low byte).
void WritePalette(TBytes& out, const uint32_t (&colours)[56]);
void WriteXF(TBytes& out, const TXFRecord& xf);
void WriteStyleNormal(TBytes& out);
// BOUNDSHEET with the stream position 0; returns the buffer offset of the position, to fill in later.
std::size_t WriteBoundSheet(TBytes& out, bool hidden, std::u16string_view name);
void WriteSupBook(TBytes& out, uint16_t sheetCount);
void WriteExternSheetEmpty(TBytes& out);
void WriteEof(TBytes& out);

// --- worksheet ---
void WriteIndexEmpty(TBytes& out);
void WriteBoolRecord(TBytes& out, uint16_t id, bool value);  // PRINTHEADERS, PRINTGRIDLINES, HCENTER, VCENTER
void WriteDefaultRowHeight(TBytes& out, uint16_t twips);
void WriteWsBool(TBytes& out, bool fitToPages);
void WriteHeaderFooter(TBytes& out, uint16_t id, std::u16string_view text);
void WriteMargin(TBytes& out, uint16_t id, double inches);
void WriteSetup(TBytes& out, const TSetupRecord& setup);
void WriteDefColWidth(TBytes& out, uint16_t chars);
void WriteColInfo(TBytes& out, uint16_t col, uint16_t width256, uint16_t xfIndex);
void WriteDimensions(TBytes& out, uint32_t firstRow, uint32_t lastRowPlus1, uint16_t firstCol,
                     uint16_t lastColPlus1);
void WriteBlank(TBytes& out, uint16_t row, uint16_t col, uint16_t xfIndex);
void WriteLabel(TBytes& out, uint16_t row, uint16_t col, uint16_t xfIndex, std::u16string_view text);
void WriteWindow2(TBytes& out, uint16_t options);
void WriteSelection(TBytes& out, uint16_t activeRow, uint16_t activeCol);

}  // namespace yorvane::xls::biff
