// Saving the timeline worksheet: the Date column right-aligned, the delimiter chosen by the file name.
#pragma once

#include <string>
#include <vector>

#include "spreadsheet/workbook.h"

namespace yorvane {

// The delimiter of delimited text: chosen by the file name, or asked for.
enum class TsTextDelimiter { tdByFileName, tdComma, tdTab };

// The bytes of a timeline file, and what the writer could not save as it is (rows or columns past the format's
// limits, texts cut, characters replaced): nothing when the bytes hold the whole sheet.
struct TTimelineFileBytes {
  std::string Bytes;
  std::vector<std::string> Cuts;
};

// Right-aligns column 1 of every row and writes the workbook in the format of formatId. Delimited text gets
// a comma and double quotes for tdComma or, by file name, a name ending in .csv in any case; else a tab and no
// quote. The file name only chooses the delimiter: nothing is saved.
TTimelineFileBytes TimelineFileBytes(TsWorkbook& workbook, TsWorksheet& sheet, const std::string& fileName,
                                     int formatId, TsTextDelimiter delimiter = TsTextDelimiter::tdByFileName);

// TimelineFileBytes saved safely as fileName, replacing an existing file; returns the cuts.
std::vector<std::string> WriteTimelineFile(TsWorkbook& workbook, TsWorksheet& sheet, const std::string& fileName,
                                           int formatId, TsTextDelimiter delimiter = TsTextDelimiter::tdByFileName);

}  // namespace yorvane
