// Times filling a timeline-shaped worksheet (text, fonts, fills, alignment) and writing it as
// comma-separated and tab-delimited text. Usage: csv_write_bench [rows] [output folder]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "spreadsheet/csv_writer.h"
#include "spreadsheet/format_registry.h"
#include "spreadsheet/save_timeline.h"

using namespace yorvane;

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Row 0 gets the three bold, filled column headings, and rows 1 to `rows` get the data, so the
// sheet has rows + 1 rows. With 100000 rows, ages run 0 to 89, years 1800 to 1999, and every
// seventh row (7, 14, …) gets a bold description: 14285 bold cells.
void Fill(TsWorksheet& sheet, uint32_t rows) {
  for (uint32_t col = 0; col < 3; ++col) {
    sheet.SetText(0, col, col == 0 ? "Age" : col == 1 ? "Date" : "Description");
    sheet.SetFontStyle(0, col, fssBold);
    sheet.SetBackgroundColour(0, col, 0xCCFFFF);
  }
  for (uint32_t row = 1; row <= rows; ++row) {
    sheet.SetText(row, 0, std::to_string(row % 90));
    sheet.SetText(row, 1, "ABT " + std::to_string(1800 + row % 200));
    sheet.SetText(row, 2, "His cousin Zoë Brontë, \"Polly\", was born in Saint-Étienne, Loire");
    if (row % 7 == 0) sheet.SetFontStyle(row, 2, fssBold);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A first argument that strtoul cannot read gives 0 rows, so only the heading row is filled.
  const uint32_t rows = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 100000;
  const std::filesystem::path folder = argc > 2 ? argv[2] : std::filesystem::temp_directory_path();

  TsWorkbook book;
  TsWorksheet& sheet = book.AddSheet("TimeLine");
  auto start = std::chrono::steady_clock::now();
  Fill(sheet, rows);
  std::printf("fill %u rows x 3 columns: %.3f s (%d formats, %d fonts)\n", rows, SecondsSince(start),
              book.FormatCount(), book.FontCount());

  // The text is built into a string first, so its time is seen apart from the file saves below.
  TsCSVParams comma;
  comma.FieldDelimiter = ',';
  comma.QuoteCharacter = '"';
  start = std::chrono::steady_clock::now();
  std::string buffer;
  TsCSVWriter(book, comma).WritePackage(buffer);
  std::printf("build comma-separated text in memory: %.3f s, %zu bytes\n", SecondsSince(start), buffer.size());

  for (const char* name : {"bench.csv", "bench.txt"}) {
    const std::filesystem::path file = folder / name;
    start = std::chrono::steady_clock::now();
    // Both files go through the same call with the same file kind, and only the name differs.
    WriteTimelineFile(book, sheet, file.string(), sfidCSV);
    std::printf("save %s (align, build, safe save): %.3f s, %ju bytes\n", name, SecondsSince(start),
                static_cast<uintmax_t>(std::filesystem::file_size(file)));
    // Each file is removed once its size has been read, so the folder is left as it was found.
    std::filesystem::remove(file);
  }
  return 0;
}
