// The save of the timeline worksheet.
#include "spreadsheet/save_timeline.h"

#include <utility>

#include "platform/regex.h"
#include "platform/safe_file.h"
#include "spreadsheet/csv_writer.h"
#include "spreadsheet/format_registry.h"
#include "spreadsheet/workbook.h"

namespace yorvane {
namespace {

// The delimited-text settings of a timeline file.
TsCSVParams TimelineCsvParams(const std::string& fileName, TsTextDelimiter delimiter) {
  // Built once for all calls; (?i) makes the match ignore case, so "DATA.CSV" also gets the comma.
  static const TRegex csvName(R"((?i)\.csv$)");
  if (delimiter == TsTextDelimiter::tdByFileName) {
    // Only tdByFileName looks at the name; an explicit tdComma or tdTab wins over the extension.
    delimiter = csvName.Test(fileName) ? TsTextDelimiter::tdComma : TsTextDelimiter::tdTab;
  }
  TsCSVParams params;
  if (delimiter == TsTextDelimiter::tdComma) {
    params.FieldDelimiter = ',';
    params.QuoteCharacter = '"';
  } else {
    params.FieldDelimiter = '\t';
    params.QuoteCharacter = '\0';
  }
  return params;
}

}  // namespace

TTimelineFileBytes TimelineFileBytes(TsWorkbook& workbook, TsWorksheet& sheet, const std::string& fileName,
                                     int formatId, TsTextDelimiter delimiter) {
  // The counter is uint64_t so that row <= lastRow ends even when lastRow is the largest uint32_t,
  // where a uint32_t counter would wrap to 0 and loop forever.
  const uint32_t lastRow = sheet.LastRowIndex();
  for (uint64_t row = 0; row <= lastRow; ++row)
    sheet.SetHorAlignment(static_cast<uint32_t>(row), 1, TsHorAlignment::haRight);

  TTimelineFileBytes file;
  // Only delimited text needs a writer built here with its delimiter settings; every other format
  // is written by WriteToBytes from its format id alone.
  if (formatId == sfidCSV) {
    TsCSVWriter writer(workbook, TimelineCsvParams(fileName, delimiter));
    file.Bytes = workbook.WriteToBytes(writer, formatId);
  } else {
    file.Bytes = workbook.WriteToBytes(formatId);
  }
  const std::vector<std::string>& log = workbook.ErrorLog();
  // Each log entry goes to Notes when IsNote says so and to Cuts otherwise, keeping log order.
  for (std::size_t i = 0; i < log.size(); ++i) (workbook.IsNote(i) ? file.Notes : file.Cuts).push_back(log[i]);
  return file;
}

TTimelineSaveReport WriteTimelineFile(TsWorkbook& workbook, TsWorksheet& sheet, const std::string& fileName,
                                      int formatId, TsTextDelimiter delimiter) {
  TTimelineFileBytes file = TimelineFileBytes(workbook, sheet, fileName, formatId, delimiter);
  // The file is saved only after all its bytes have been built.
  SaveBytesSafely(fileName, file.Bytes);
  // The returned report is move-constructed from the base part of file, so Cuts and Notes are
  // moved and Bytes is left out.
  return std::move(file);
}

}  // namespace yorvane
