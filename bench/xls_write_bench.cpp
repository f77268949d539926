// Benchmark: a timeline worksheet of 100,000 rows written as an Excel 97 file (cut at the format's 65,536
// rows), against xlwt writing the same 65,536 rows from Debian's python3 in the same run.
//
//   xls_write_bench [rows [copy.xls]]   (default 100000 rows; the file written is kept as copy.xls when given)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <unistd.h>

#include "spreadsheet/format_registry.h"
#include "spreadsheet/save_timeline.h"
#include "spreadsheet/workbook.h"

namespace {

using namespace yorvane;
using Clock = std::chrono::steady_clock;

// The Excel 97 format's row limit. It sets both the count reported as written and how many rows
// the peer gets, so the two files hold the same rows.
constexpr uint32_t FormatRowLimit = 65536;

// Row r of a timeline-like table: age (from row 3), date and a sentence of usual length.
void RowTexts(uint32_t r, std::string& age, std::string& date, std::string& description) {
  static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  static const char* const sentences[] = {
      "His father William Smith was born in Leeds, Yorkshire, England",
      "His sister Jane Smith married Thomas Brown in St Mary's Church, York",
      "His grandmother Mary Brown (n\xC3\xA9" "e Green) died in Whitby",
      "He was living in 3 Mill Lane, Leeds",
      "Queen Victoria came to the throne",
  };
  // Rows below 3 get no age. For example, r = 14 gives age "14", date "15 MAR 1814" (1 + 14 % 28,
  // months[2], 1800 + 14) and sentences[4] followed by " (14)".
  age = r < 3 ? "" : std::to_string(r % 90);
  date = std::to_string(1 + r % 28) + " " + months[r % 12] + " " + std::to_string(1800 + r % 200);
  description = sentences[r % 5];
  description += " (";
  description += std::to_string(r);
  description += ")";
}

void FillSheet(TsWorkbook& book, TsWorksheet& sheet, uint32_t rows) {
  // The default font is changed before any cell is set.
  book.ChangeDefaultFont("Calibri", 12);
  sheet.SetText(0, 0, "Age");
  sheet.SetText(0, 1, "Date");
  sheet.SetText(0, 2, "Timeline for John Smith (Id: I1)");
  sheet.SetColumnWidth(0, 5, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
  sheet.SetColumnWidth(1, 25, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
  sheet.SetColumnWidth(2, 120, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
  // Row 0 is the header: the three columns get the same colours and bold style.
  for (uint32_t c = 0; c <= 2; ++c) {
    sheet.SetFontColour(0, c, 0x000080);
    sheet.SetBackgroundColour(0, c, 0xCCFFFF);
    sheet.SetFontStyle(0, c, fssBold);
  }
  std::string age, date, description;
  // Data starts at row 2, so row 1 stays empty. Rows past the format's limit are still put into
  // the sheet; only the written file is cut.
  for (uint32_t r = 2; r < rows; ++r) {
    RowTexts(r, age, date, description);
    // An empty age leaves the cell unset rather than setting an empty text.
    if (!age.empty()) sheet.SetText(r, 0, age);
    sheet.SetText(r, 1, date);
    sheet.SetText(r, 2, description);
  }
}

// The rows xlwt gets: the same texts, tab-separated, one line per row up to the format's limit.
void WritePeerRows(const std::filesystem::path& path, uint32_t rows) {
  std::ofstream out(path, std::ios::binary);
  std::string age, date, description;
  // The peer gets one line per row from row 2 up to the limit, each starting with its row number,
  // so its rows match the ones our writer can keep.
  for (uint32_t r = 2; r < std::min(rows, FormatRowLimit); ++r) {
    RowTexts(r, age, date, description);
    out << r << '\t' << age << '\t' << date << '\t' << description << '\n';
  }
}

double RunPeer(const std::filesystem::path& rows, const std::filesystem::path& out) {
  // The script is found beside this source file through __FILE__, the path known when the program
  // was compiled.
  const std::filesystem::path script = std::filesystem::path(__FILE__).parent_path() / "xlwt_peer.py";
  const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + rows.string() + "' '" + out.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  double seconds = -1;
  // The script's output must begin with the seconds it took. Anything else, or no output, counts
  // as a failure (-1).
  if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = -1;
  pclose(pipe);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const uint32_t rows = argc > 1 ? static_cast<uint32_t>(std::stoul(argv[1])) : 100000;
  // The process id in the folder name keeps runs going at the same time from sharing files.
  const auto folder = std::filesystem::temp_directory_path() / ("yorvane_xls_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto ours = folder / "ours.xls";

  TsWorkbook book;
  TsWorksheet& sheet = book.AddSheet("TimeLine");
  // The sheet is filled once, outside the timing: only the writing is timed.
  FillSheet(book, sheet, rows);

  // Starts high, so the first run's time always replaces it.
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    const auto start = Clock::now();
    // Each run overwrites the same file. Best of 5 keeps the least disturbed run.
    WriteTimelineFile(book, sheet, ours.string(), sfidExcel8);
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::cout << "sheet rows: " << rows << ", written: " << std::min(rows, FormatRowLimit) << "\n";
  for (const std::string& message : book.ErrorLog()) std::cout << "error log: " << message << "\n";
  std::cout << "yorvane .xls: " << best * 1000 << " ms (best of 5), " << std::filesystem::file_size(ours)
            << " bytes\n";

  // The rows file is written once, outside the peer's timing; the time is the one the script
  // reports.
  WritePeerRows(folder / "rows.tsv", rows);
  double peerBest = 1e9;
  for (int run = 0; run < 3; ++run) {
    double seconds = RunPeer(folder / "rows.tsv", folder / "xlwt.xls");
    // One failed run ends the peer's runs and sets -1, so no time or speed-up is printed for it.
    if (seconds < 0) {
      std::cout << "xlwt peer failed\n";
      peerBest = -1;
      break;
    }
    peerBest = std::min(peerBest, seconds);
  }
  if (peerBest > 0) {
    std::cout << "xlwt .xls: " << peerBest * 1000 << " ms (best of 3), "
              << std::filesystem::file_size(folder / "xlwt.xls") << " bytes\n";
    // The peer's best time over ours. For example, 0.9 s against 0.3 s prints 3x.
    std::cout << "speed-up: " << peerBest / best << "x\n";
  }
  // Copied before the temporary folder, with both .xls files, is removed below.
  if (argc > 2) std::filesystem::copy_file(ours, argv[2], std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove_all(folder);
  return 0;
}
