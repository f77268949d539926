// The writers built into the program, one line per format. Each writer joins here, in one place, so that
// linking the core always brings every writer along.
#include "spreadsheet/csv_writer.h"
#include "spreadsheet/format_registry.h"
#include "spreadsheet/ods/ods_writer.h"
#include "spreadsheet/xls/biff8_writer.h"
#include "spreadsheet/xlsx/xlsx_writer.h"

namespace yorvane {

void RegisterBuiltinFormats(TsSpreadFormatRegistry& registry) {
  registry.Register({sfidExcel8, "Excel 97-2003", "BIFF8", {".xls"}, MakeWriter<TsSpreadBIFF8Writer>});
  registry.Register({sfidOOXML, "Excel 2007+ XML", "OOXML", {".xlsx", ".xlsm"}, MakeWriter<TsSpreadOOXMLWriter>});
  registry.Register({sfidOpenDocument, "OpenDocument", "ODS", {".ods"}, MakeWriter<TsSpreadOpenDocWriter>});
  registry.Register({sfidCSV, "CSV", "CSV", {".csv", ".txt"}, MakeWriter<TsCSVWriter>});
}

}  // namespace yorvane
