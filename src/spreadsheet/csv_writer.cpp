// The delimited-text writer: walks the used rectangle from A1 and feeds each cell's text to the builder.
#include "spreadsheet/csv_writer.h"

#include <limits>

#include <algorithm>
#include <utility>

namespace yorvane {

namespace {

bool IsUtf8Name(std::string name) {
  std::ranges::transform(name, name.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  return name == "utf8" || name == "utf-8";
}

}  // namespace

bool NeedsFormulaGuard(std::string_view text) {
  return !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' || text[0] == '\t' ||
                           text[0] == '\r');
}

std::string OnOneLine(std::string_view text) {
  std::string line(text);
  std::replace_if(line.begin(), line.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  return line;
}

std::string RowEndingOf(TsCSVLineEnding kind) {
  switch (kind) {
    case TsCSVLineEnding::leCR: return "\r";
    case TsCSVLineEnding::leLF: return "\n";
    default: return "\r\n";
  }
}

TsCSVWriter::TsCSVWriter(TsWorkbook& workbook, TsCSVParams params)
    : TsCustomSpreadWriter(workbook),
      params_(std::move(params)),
      encoding_(params_.TextEncoding.empty() ? "utf8" : params_.TextEncoding) {
  // Delimited text holds any number of rows: a timeline of any length is written whole, and nothing is told
  // cut. Its columns keep the limit its files have always been held to, the same as Excel 97's.
  MaxRowCount = std::numeric_limits<int32_t>::max();
  MaxColCount = 256;
}

void TsCSVWriter::WritePackage(std::string& buffer) {
  TsWorkbook& book = Workbook();
  if (book.SheetCount() == 0) throw ESpreadsheetError("The workbook has no worksheet to write.");
  // The texts of the model are UTF-8 and go out unchanged; no other encoding is offered by this program.
  if (!IsUtf8Name(encoding_)) throw ESpreadsheetError("Text encoding \"" + encoding_ + "\" is not supported.");
  int index = 0;
  if (params_.SheetToWrite >= 0 && params_.SheetToWrite < book.SheetCount()) index = params_.SheetToWrite;
  WriteSheet(book.Sheet(index), buffer);
}

void TsCSVWriter::WriteSheet(TsWorksheet& sheet, std::string& buffer) {
  TCSVBuilder builder;
  builder.SetFieldDelimiter(params_.FieldDelimiter);
  builder.SetQuoteCharacter(params_.QuoteCharacter);
  builder.SetRowEnding(RowEndingOf(params_.LineBreakKind));
  builder.SetOutput(&buffer);
  Worksheet = &sheet;
  builder_ = &builder;
  struct TRelease {
    TsCSVWriter& writer;
    ~TRelease() {
      writer.builder_ = nullptr;
      writer.Worksheet = nullptr;
    }
  } release{*this};

  // The rectangle runs from A1 to the last row and the last column that hold a cell.
  const uint32_t lastRow = sheet.LastRowIndex();
  uint32_t lastCol = 0;
  for (const TCell& cell : sheet.Cells()) lastCol = std::max(lastCol, cell.Col);

  auto cells = sheet.Cells();
  auto next = cells.begin();
  for (uint64_t row = 0; row <= lastRow; ++row) {
    for (uint64_t col = 0; col <= lastCol; ++col) {
      if (next != cells.end() && next->Row == row && next->Col == col) {
        WriteCell(buffer, *next);
        ++next;
      } else {
        builder.AddField({});
      }
    }
    builder.EndRow();
  }
}

void TsCSVWriter::WriteBlankCell(std::string&, uint32_t, uint32_t, const TCell&) { builder_->AddField({}); }

void TsCSVWriter::WriteTextCell(std::string&, uint32_t, uint32_t, std::string_view text, const TCell&) {
  const bool guard = NeedsFormulaGuard(text);
  const bool tabbed = params_.QuoteCharacter == '\0';
  if (!guard && !(tabbed && text.find_first_of("\t\r\n") != std::string::npos)) {
    builder_->AddField(text);
    return;
  }
  std::string field = guard ? "'" + std::string(text) : std::string(text);
  if (tabbed) field = OnOneLine(field);
  builder_->AddField(field);
}

}  // namespace yorvane
