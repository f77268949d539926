// The delimited-text writer: one worksheet as comma-separated or tab-delimited text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "spreadsheet/csv_builder.h"
#include "spreadsheet/spread_writer.h"

namespace yorvane {

// Row endings of delimited text.
enum class TsCSVLineEnding : uint8_t { leSystem = 0, leCRLF = 1, leCR = 2, leLF = 3 };

// The settings of delimited-text files.
struct TsCSVParams {
  int32_t SheetToWrite = 0;  // out of range: the first sheet
  TsCSVLineEnding LineBreakKind = TsCSVLineEnding::leSystem;  // leSystem writes CR LF
  char FieldDelimiter = ';';
  char QuoteCharacter = '"';  // '\0': no quoting
  std::string TextEncoding;   // empty: "utf8"
};

// The delimited-text settings of this thread; the save command sets the delimiter and quote before each save,
// and they stay until changed again. One set a thread: a batch run saves on several threads at once, each
// setting them for its own file.
extern thread_local TsCSVParams CSVParams;

// Whether a cell text would be taken for a formula by a spreadsheet program that opens delimited text (it
// begins with =, +, -, @, a tab or a carriage return): such a text is written after an apostrophe.
bool NeedsFormulaGuard(std::string_view text);

// The text with each tab, carriage return and line feed a blank: a cell of tab-delimited text, or a printed
// row, keeps its place in its row.
std::string OnOneLine(std::string_view text);

// The row ending of a line-break kind.
std::string RowEndingOf(TsCSVLineEnding kind);

class TsCSVWriter : public TsCustomSpreadWriter {
 public:
  explicit TsCSVWriter(TsWorkbook& workbook);

  void WritePackage(std::string& buffer) override;
  void WriteBlankCell(std::string& out, uint32_t row, uint32_t col, const TCell& cell) override;
  void WriteTextCell(std::string& out, uint32_t row, uint32_t col, std::string_view text,
                     const TCell& cell) override;

 private:
  void WriteSheet(TsWorksheet& sheet, std::string& buffer);

  std::string encoding_;
  TCSVBuilder* builder_ = nullptr;  // while a sheet is written
};

}  // namespace yorvane
