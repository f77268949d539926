// The parts of an Excel 2007 (.xlsx) package: one assemble function per part, each writing the whole
// part into a byte buffer. The packager (xlsx_packager.cpp) alone knows where the parts go in the archive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/package_text.h"
#include "spreadsheet/spread_writer.h"
#include "spreadsheet/workbook.h"

namespace yorvane {

namespace xlsx {

// Writes one cell into a worksheet buffer: the writer's cell dispatch, which also fills the shared strings.
using TXlsxCellWriter = std::function<void(std::string& out, const TCell& cell)>;

// Namespaces and relationship types of SpreadsheetML and the Open Packaging Conventions (ECMA-376,
// transitional form).
inline constexpr std::string_view kContentTypesNamespace =
    "http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr std::string_view kPackageRelationshipsNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr std::string_view kMainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::string_view kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view kOfficeDocumentType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr std::string_view kWorksheetType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
inline constexpr std::string_view kStylesType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr std::string_view kSharedStringsType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";

// Line end of the packaging parts (content types and relationships); the SpreadsheetML parts have none.
inline constexpr std::string_view kCrLf = "\r\n";

// Writes the XML declaration line of a packaging part.
inline void WritePackagingDeclaration(std::string& out) {
  out += kXmlDeclaration;
  out += kCrLf;
}

// One background fill of the styles part: two fills are the same when all three values are equal.
struct TXlsxFill {
  TsFillStyle FillStyle = TsFillStyle::fsNoFill;
  uint32_t FillForeColour = 0;
  uint32_t FillBackColour = 0;
  friend bool operator==(const TXlsxFill&, const TXlsxFill&) = default;
};

// The fills of the styles part: entries 0 and 1 are reserved (none and gray125), then one entry per
// distinct fill of the cell formats that use a background, in the order of the cell format list.
std::vector<TXlsxFill> BuildFillList(const TsWorkbook& workbook);

// Index in fills of the fill of a format that uses a background.
std::size_t FillIndex(const std::vector<TXlsxFill>& fills, const TsCellFormat& format);

// "[Content_Types].xml".
void AssembleContentTypes(std::string& out, std::size_t sheetCount);

// "_rels/.rels".
void AssemblePackageRelationships(std::string& out);

// "xl/_rels/workbook.xml.rels"; the shared-strings relationship only when there are shared strings.
void AssembleWorkbookRelationships(std::string& out, std::size_t sheetCount, uint32_t sharedStringCount);

// "xl/workbook.xml".
void AssembleWorkbook(std::string& out, const TsWorkbook& workbook);

// "xl/styles.xml".
void AssembleStyles(std::string& out, const TsWorkbook& workbook, const std::vector<TXlsxFill>& fills);

// "xl/worksheets/sheetN.xml" of one worksheet with the given used range; its cells go through writeCell.
void AssembleWorksheet(std::string& out, TsWorksheet& sheet, const TsUsedRange& range, bool active,
                       const TXlsxCellWriter& writeCell);

// The <c> element of a blank cell.
void WriteBlankCellElement(std::string& out, const TCell& cell);

// The <c> element of a text cell that refers to shared string number index.
void WriteTextCellElement(std::string& out, const TCell& cell, uint32_t index);

// The <si> element of one shared string; returns false when control characters had to be replaced.
bool WriteSharedStringItem(std::string& out, std::string_view text);

// "xl/sharedStrings.xml" around the items written so far. The items buffer becomes the part, so the
// largest part of a package is never held twice.
std::string AssembleSharedStrings(std::string items, uint32_t count);

}  // namespace xlsx
}  // namespace yorvane
