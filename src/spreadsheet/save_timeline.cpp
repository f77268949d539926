// The save of the timeline worksheet.
#include "spreadsheet/save_timeline.h"

#include "platform/regex.h"
#include "spreadsheet/csv_writer.h"
#include "spreadsheet/format_registry.h"

namespace yorvane {

void WriteTimelineFile(TsWorkbook& workbook, TsWorksheet& sheet, const std::string& fileName, int formatId) {
  const uint32_t lastRow = sheet.LastRowIndex();
  for (uint64_t row = 0; row <= lastRow; ++row)
    sheet.SetHorAlignment(static_cast<uint32_t>(row), 1, TsHorAlignment::haRight);

  if (formatId == sfidCSV) {
    static const TRegex csvName(R"((?i)\.csv$)");
    if (csvName.Test(fileName)) {
      CSVParams.FieldDelimiter = ',';
      CSVParams.QuoteCharacter = '"';
    } else {
      CSVParams.FieldDelimiter = '\t';
      CSVParams.QuoteCharacter = '\0';
    }
  }
  workbook.WriteToFile(fileName, formatId, true);
}

}  // namespace yorvane
