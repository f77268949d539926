// The file types a timeline is saved as: their names, extensions, save-dialog filters, writers, delimiters
// and the rows and texts each holds. The window's save dialog, the command line's --format and choice by file
// name, its --help and the save all read them here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "spreadsheet/format_registry.h"
#include "spreadsheet/save_timeline.h"

namespace yorvane {

struct TTimelineFormat {
  std::string_view Name;        // the command line's --format value: "xls"
  std::string_view Extension;   // ".xls"
  std::string_view SaveFilter;  // the save dialog's file type: "Microsoft Excel 97/2000/XP files (*.xls)"
  int FormatId;                 // the writer: sfidExcel8
  TsTextDelimiter Delimiter;    // of delimited text; tdByFileName for a spreadsheet
  uint32_t MaxRows;             // the rows a sheet of the format holds, as its writer has them; 0: no limit
  std::size_t MaxTextLength;    // the longest text a cell holds (UTF-16 units for .xls); 0: no limit
  int ListPlace;                // its place in the lists of names the command line shows, 0 first

  // Whether the format is a spreadsheet or delimited text, written from the timeline's worksheet; the web
  // page and the PDF document are not.
  bool IsSheet() const { return FormatId != sfidHtml && FormatId != sfidPdf; }
  // "*.xls", the pattern of the save dialog.
  std::string Pattern() const { return "*" + std::string(Extension); }
};

// The formats in the order of the save dialog, which is also the order of the type index the settings file
// keeps for the type last saved in (1 for the first).
std::span<const TTimelineFormat> TimelineFormats();

// The format of a 1-based save dialog type index, taken within 1 to the number of formats.
const TTimelineFormat& TimelineFormatOfTypeIndex(int typeIndex);
// The 1-based save dialog type index of a format.
int TypeIndexOf(const TTimelineFormat& format);
// The format of a --format name ("xlsx"), or null.
const TTimelineFormat* FindTimelineFormat(std::string_view name);
// The format of a file's extension (".XLSX" as ".xlsx"): anything but .xlsx, .ods, .xls, .csv, .html and .pdf is
// tab-delimited text.
const TTimelineFormat& TimelineFormatOfExtension(std::string_view extension);
// The formats in the order the command line lists them (xlsx first, html and pdf last).
std::span<const TTimelineFormat* const> TimelineFormatsListed();

}  // namespace yorvane
