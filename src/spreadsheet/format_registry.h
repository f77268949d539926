// The registry of file formats: which writer writes the format of a FormatId.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "spreadsheet/spread_writer.h"

namespace yorvane {

inline constexpr int sfidExcel8 = 2;
inline constexpr int sfidOOXML = 4;
inline constexpr int sfidOpenDocument = 5;
inline constexpr int sfidCSV = 6;
inline constexpr int sfidUser = 10;  // a format supplied by the workbook's user; no writer here
// The web page of a timeline (timeline/timeline_html.h), written from the timeline itself, not from a
// workbook: no writer here.
inline constexpr int sfidHtml = 11;
// The printed pages of a timeline as a PDF document (timeline/timeline_pdf.h), also written from the
// timeline itself: no writer here.
inline constexpr int sfidPdf = 12;

using TsWriterFactory = std::function<std::unique_ptr<TsCustomSpreadWriter>(TsWorkbook&)>;

// One registered format.
struct TsSpreadFormatData {
  int FormatId = 0;
  std::string FormatName;     // "Excel 2007+ XML"
  std::string TechnicalName;  // "OOXML"
  std::vector<std::string> Extensions;
  TsWriterFactory CreateWriter;
};

// The factory of a writer class constructed from a workbook.
template <typename Writer>
std::unique_ptr<TsCustomSpreadWriter> MakeWriter(TsWorkbook& workbook) {
  return std::make_unique<Writer>(workbook);
}

class TsSpreadFormatRegistry {
 public:
  // The program's registry, filled with the built-in writers on first use.
  static TsSpreadFormatRegistry& Instance();

  // Registers a format; a later entry with the same id replaces the earlier.
  void Register(TsSpreadFormatData format);
  // The entry of formatId, or null.
  const TsSpreadFormatData* Find(int formatId) const;
  // A new writer of formatId for the workbook, or null when none is registered.
  std::unique_ptr<TsCustomSpreadWriter> CreateWriter(int formatId, TsWorkbook& workbook) const;
  const std::vector<TsSpreadFormatData>& Formats() const { return formats_; }

 private:
  std::vector<TsSpreadFormatData> formats_;
};

// Registers the writers built into the program (builtin_formats.cpp, one line per writer).
void RegisterBuiltinFormats(TsSpreadFormatRegistry& registry);

}  // namespace yorvane
