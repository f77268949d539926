// The save of the timeline worksheet.
#include "spreadsheet/save_timeline.h"

#include "platform/regex.h"
#include "spreadsheet/csv_writer.h"
#include "spreadsheet/format_registry.h"
#include "spreadsheet/workbook.h"

namespace yorvane {

std::vector<std::string> WriteTimelineFile(TsWorkbook& workbook, TsWorksheet& sheet, const std::string& fileName,
                                           int formatId, TsTextDelimiter delimiter) {
  const uint32_t lastRow = sheet.LastRowIndex();
  for (uint64_t row = 0; row <= lastRow; ++row)
    sheet.SetHorAlignment(static_cast<uint32_t>(row), 1, TsHorAlignment::haRight);

  if (formatId == sfidCSV) {
    static const TRegex csvName(R"((?i)\.csv$)");
    if (delimiter == TsTextDelimiter::tdByFileName) {
      delimiter = csvName.Test(fileName) ? TsTextDelimiter::tdComma : TsTextDelimiter::tdTab;
    }
    if (delimiter == TsTextDelimiter::tdComma) {
      CSVParams.FieldDelimiter = ',';
      CSVParams.QuoteCharacter = '"';
    } else {
      CSVParams.FieldDelimiter = '\t';
      CSVParams.QuoteCharacter = '\0';
    }
  }
  workbook.WriteToFile(fileName, formatId, true);
  return workbook.ErrorLog();
}

}  // namespace yorvane
