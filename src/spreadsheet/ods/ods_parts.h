// The parts of an OpenDocument spreadsheet (.ods) package: one assemble function per part, each writing the
// whole part into a byte buffer. The packager (ods_packager.cpp) alone knows the archive layout.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/spread_writer.h"
#include "spreadsheet/workbook.h"

namespace yorvane::ods {

// The media type of an OpenDocument spreadsheet: the mimetype stream and the manifest's root entry.
inline constexpr std::string_view kSpreadsheetMediaType = "application/vnd.oasis.opendocument.spreadsheet";

// One column style of the content part: a name ("co1", "co2"...) and a width in millimetres.
struct TColumnStyleData {
  std::string Name;
  double Width = 0;
};

// One row style of the content part: a name ("ro1"...), a height in millimetres and whether it is custom.
struct TRowStyleData {
  std::string Name;
  double Height = 0;
  bool Custom = false;
};

// The column styles: "co1" of 12 characters, then one per distinct custom column width of every worksheet.
std::vector<TColumnStyleData> BuildColumnStyleList(const TsWorkbook& workbook);

// The row styles: "ro1" of 15 points with an automatic height (worksheets here carry no row records).
std::vector<TRowStyleData> BuildRowStyleList(const TsWorkbook& workbook);

// Writes one cell into the content part: the writer's cell dispatch.
using TOdsCellWriter = std::function<void(std::string& out, const TCell& cell)>;

// The used range of each worksheet, as the writer cuts it to its limits.
using TOdsRangeOf = std::function<TsUsedRange(TsWorksheet& sheet)>;

// "mimetype".
void AssembleMimetype(std::string& out);

// "META-INF/manifest.xml".
void AssembleManifest(std::string& out);

// "meta.xml".
void AssembleMeta(std::string& out);

// "settings.xml".
void AssembleSettings(std::string& out, const TsWorkbook& workbook);

// "styles.xml".
void AssembleStyles(std::string& out, const TsWorkbook& workbook);

// "content.xml"; cells go through writeCell.
void AssembleContent(std::string& out, const TsWorkbook& workbook, const std::vector<TColumnStyleData>& columns,
                     const std::vector<TRowStyleData>& rows, const TOdsRangeOf& rangeOf,
                     const TOdsCellWriter& writeCell);

// The <office:font-face-decls> element, the same in the styles and the content part.
void WriteFontFaceDecls(std::string& out, const TsWorkbook& workbook);

// The <office:automatic-styles> element of the content part.
void WriteContentAutomaticStyles(std::string& out, const TsWorkbook& workbook,
                                 const std::vector<TColumnStyleData>& columns,
                                 const std::vector<TRowStyleData>& rows);

// The <table:table-cell> element of a blank cell.
void WriteBlankCellElement(std::string& out, const TCell& cell, const TsCellFormat& format);

// The <table:table-cell> element of a text cell; returns false when control characters had to be replaced.
bool WriteTextCellElement(std::string& out, const TCell& cell, const TsCellFormat& format, std::string_view text);

}  // namespace yorvane::ods
