// Saving the timeline worksheet: the Date column right-aligned, the delimiter chosen by the file name.
#pragma once

#include <string>
#include <vector>

#include "spreadsheet/workbook.h"

namespace yorvane {

// The delimiter of delimited text: chosen by the file name, or asked for.
enum class TsTextDelimiter { tdByFileName, tdComma, tdTab };

// Right-aligns column 1 of every row, sets the delimited-text settings when formatId is the delimited-text
// format (comma and double quote for tdComma or, by file name, a name ending in .csv in any case; else tab and
// no quote), and writes the workbook, replacing an existing file. Returns what the writer could not save as
// it is (rows or columns past the format's limits, texts cut, characters replaced): nothing when the file
// holds the whole sheet.
std::vector<std::string> WriteTimelineFile(TsWorkbook& workbook, TsWorksheet& sheet, const std::string& fileName,
                                           int formatId, TsTextDelimiter delimiter = TsTextDelimiter::tdByFileName);

}  // namespace yorvane
