// Saving the timeline worksheet: the Date column right-aligned, the delimiter chosen by the file name.
#pragma once

#include <string>
#include <vector>

#include "spreadsheet/workbook.h"

namespace yorvane {

// The delimiter of delimited text: chosen by the file name, or asked for.
enum class TsTextDelimiter { tdByFileName, tdComma, tdTab };

// What a save of a timeline could not keep as it is: the cuts (rows or columns past the format's limits, texts
// cut), none when the file holds the whole sheet; and the notes (characters the format cannot hold, replaced),
// which lose nothing of what the sheet says: a file with notes only is written whole.
struct TTimelineSaveReport {
  std::vector<std::string> Cuts;
  std::vector<std::string> Notes;
};

// The bytes of a timeline file, with what the writer could not save as it is.
struct TTimelineFileBytes : TTimelineSaveReport {
  std::string Bytes;
};

// Right-aligns column 1 of every row and writes the workbook in the format of formatId. Delimited text gets
// a comma and double quotes for tdComma or, by file name, a name ending in .csv in any case; else a tab and no
// quote. The file name only chooses the delimiter: nothing is saved.
TTimelineFileBytes TimelineFileBytes(TsWorkbook& workbook, TsWorksheet& sheet, const std::string& fileName,
                                     int formatId, TsTextDelimiter delimiter = TsTextDelimiter::tdByFileName);

// TimelineFileBytes saved safely as fileName, replacing an existing file; returns the cuts and notes.
TTimelineSaveReport WriteTimelineFile(TsWorkbook& workbook, TsWorksheet& sheet, const std::string& fileName,
                                           int formatId, TsTextDelimiter delimiter = TsTextDelimiter::tdByFileName);

}  // namespace yorvane
