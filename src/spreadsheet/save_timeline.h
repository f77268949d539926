// Saving the timeline worksheet: the Date column right-aligned, the delimiter chosen by the file name.
#pragma once

#include <string>

#include "spreadsheet/workbook.h"

namespace yorvane {

// Right-aligns column 1 of every row, sets the delimited-text settings from the file name when formatId is
// the delimited-text format (a name ending in .csv, any case: comma and double quote; else tab and no
// quote), and writes the workbook, replacing an existing file.
void WriteTimelineFile(TsWorkbook& workbook, TsWorksheet& sheet, const std::string& fileName, int formatId);

}  // namespace yorvane
