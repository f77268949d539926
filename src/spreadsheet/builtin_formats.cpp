// The writers built into the program, one line per format. Each writer joins here, in one place, so that
// linking the core always brings every writer along.
#include "spreadsheet/csv_writer.h"
#include "spreadsheet/xls/biff8_writer.h"
#include "spreadsheet/format_registry.h"

namespace yorvane {

void RegisterBuiltinFormats(TsSpreadFormatRegistry& registry) {
  registry.Register({sfidExcel8, "Excel 97-2003", "BIFF8", {".xls"}, MakeWriter<TsSpreadBIFF8Writer>});
  registry.Register({sfidCSV, "CSV", "CSV", {".csv", ".txt"}, MakeWriter<TsCSVWriter>});
}

}  // namespace yorvane
