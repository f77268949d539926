// Times the .xlsx and .ods writers on a timeline-like worksheet beside two peers writing the same rows:
// libxlsxwriter (.xlsx, C, in this process) and odfpy (.ods, Python, run as bench/odfpy_peer.py).
// For each file it prints the time, the peak memory the write added and the size of the uncompressed parts.
// Usage: sheet_write_bench [rows] [output folder] [--no-odfpy]
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "spreadsheet/format_registry.h"
#include "spreadsheet/workbook.h"

#ifdef YORVANE_HAVE_XLSXWRITER
#include <xlsxwriter.h>
#endif

using namespace yorvane;

namespace {

const char* const kHeading[] = {"Age", "Date", "Event"};
constexpr float kWidths[] = {5, 25, 120};
constexpr uint32_t kHeadText = 0x0000FF;   // red
constexpr uint32_t kHeadBack = 0xCCFFFF;   // light yellow

// The texts of one body row; odfpy_peer.py makes the same.
std::string RowText(uint32_t row, uint32_t col) {
  switch (col) {
    case 0: return std::to_string(row % 90);
    case 1: return "ABT " + std::to_string(1800 + row % 200);
    default:
      return "Event " + std::to_string(row) + ": his cousin Zo\xC3\xAB Bront\xC3\xAB was born in Saint-\xC3\x89tienne, Loire";
  }
}

// A value of /proc/self/status in KiB ("VmRSS", "VmHWM").
long StatusKiB(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key + ":", 0) == 0) return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
  }
  return -1;
}

// Resets the peak resident size of this process to its current size.
void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// The sum of the uncompressed sizes of the entries of a ZIP file.
uint64_t UncompressedSize(const std::filesystem::path& path) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return 0;
  uint64_t total = 0;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) == 0) total += stat.size;
  }
  zip_close(archive);
  return total;
}

// Runs one write and prints its time, the peak memory it added and the sizes of its file.
double Measure(const char* name, const std::filesystem::path& file, const std::function<void()>& write) {
  ResetPeak();
  const long before = StatusKiB("VmRSS");
  const auto start = std::chrono::steady_clock::now();
  write();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const long peak = StatusKiB("VmHWM");
  const uint64_t parts = UncompressedSize(file);
  std::printf("%-22s %8.3f s  peak +%7.1f MiB  parts %7.1f MiB  file %6.1f MiB  peak/parts %.2f\n", name,
              seconds, (peak - before) / 1024.0, parts / 1048576.0,
              std::filesystem::file_size(file) / 1048576.0, parts ? (peak - before) * 1024.0 / parts : 0.0);
  return seconds;
}

// The timeline-like worksheet: heading, widths, right-aligned Date column, rows body rows.
void FillWorksheet(TsWorksheet& sheet, uint32_t rows) {
  for (uint32_t col = 0; col < 3; ++col) {
    sheet.SetText(0, col, kHeading[col]);
    sheet.SetFontColour(0, col, kHeadText);
    sheet.SetBackgroundColour(0, col, kHeadBack);
    sheet.SetFontStyle(0, col, fssBold);
    sheet.SetColumnWidth(col, kWidths[col], TsSizeUnits::suChars, TsColWidthType::cwtCustom);
  }
  for (uint32_t row = 1; row <= rows; ++row) {
    for (uint32_t col = 0; col < 3; ++col) sheet.SetText(row, col, RowText(row, col));
  }
  for (uint32_t row = 0; row <= rows; ++row) sheet.SetHorAlignment(row, 1, TsHorAlignment::haRight);
}

#ifdef YORVANE_HAVE_XLSXWRITER
// The same worksheet written by libxlsxwriter.
void WriteWithLibxlsxwriter(const std::filesystem::path& file, uint32_t rows) {
  lxw_workbook* workbook = workbook_new(file.c_str());
  lxw_worksheet* worksheet = workbook_add_worksheet(workbook, "TimeLine");
  lxw_format* heading = workbook_add_format(workbook);
  format_set_bold(heading);
  format_set_font_color(heading, 0xFF0000);
  format_set_pattern(heading, LXW_PATTERN_SOLID);
  format_set_bg_color(heading, 0xFFFFCC);
  lxw_format* headingRight = workbook_add_format(workbook);
  format_set_bold(headingRight);
  format_set_font_color(headingRight, 0xFF0000);
  format_set_pattern(headingRight, LXW_PATTERN_SOLID);
  format_set_bg_color(headingRight, 0xFFFFCC);
  format_set_align(headingRight, LXW_ALIGN_RIGHT);
  lxw_format* right = workbook_add_format(workbook);
  format_set_align(right, LXW_ALIGN_RIGHT);
  for (lxw_col_t col = 0; col < 3; ++col) worksheet_set_column(worksheet, col, col, kWidths[col], nullptr);
  for (lxw_col_t col = 0; col < 3; ++col)
    worksheet_write_string(worksheet, 0, col, kHeading[col], col == 1 ? headingRight : heading);
  for (uint32_t row = 1; row <= rows; ++row) {
    for (lxw_col_t col = 0; col < 3; ++col)
      worksheet_write_string(worksheet, row, col, RowText(row, col).c_str(), col == 1 ? right : nullptr);
  }
  if (workbook_close(workbook) != LXW_NO_ERROR) std::fprintf(stderr, "libxlsxwriter failed\n");
}
#endif

// Runs odfpy_peer.py and prints its own figures (it measures itself; the peak is the whole interpreter's).
double RunOdfpyPeer(const std::filesystem::path& file, uint32_t rows) {
  const std::string command = "/usr/bin/python3 " YORVANE_BENCH_DIR "/odfpy_peer.py " + std::to_string(rows) +
                              " '" + file.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return 0;
  double seconds = 0;
  long peakKiB = 0;
  const int read = std::fscanf(pipe, "%lf %ld", &seconds, &peakKiB);
  pclose(pipe);
  if (read != 2) {
    std::printf("%-22s failed\n", "odfpy .ods");
    return 0;
  }
  const uint64_t parts = UncompressedSize(file);
  std::printf("%-22s %8.3f s  peak  %7.1f MiB  parts %7.1f MiB  file %6.1f MiB  (whole interpreter)\n",
              "odfpy .ods", seconds, peakKiB / 1024.0, parts / 1048576.0,
              std::filesystem::file_size(file) / 1048576.0);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const uint32_t rows = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 100000;
  const std::filesystem::path folder = argc > 2 ? argv[2] : std::filesystem::temp_directory_path();

  TsWorkbook book;
  book.ChangeDefaultFont("Calibri", 12);
  TsWorksheet& sheet = book.AddSheet("TimeLine");
  FillWorksheet(sheet, rows);
  std::printf("%u rows x 3 columns (%d formats, %d fonts)\n", rows, book.FormatCount(), book.FontCount());

  const auto ours = [&](const std::filesystem::path& file, int formatId) {
    return [&book, file, formatId] { book.WriteToFile(file.string(), formatId, true); };
  };
  const auto xlsx = folder / "sheet_write_bench.xlsx";
  const auto ods = folder / "sheet_write_bench.ods";
  const double ourXlsx = Measure("yorvane .xlsx", xlsx, ours(xlsx, sfidOOXML));
  const double ourOds = Measure("yorvane .ods", ods, ours(ods, sfidOpenDocument));

#ifdef YORVANE_HAVE_XLSXWRITER
  const auto peerXlsx = folder / "sheet_write_bench_libxlsxwriter.xlsx";
  const double libxlsxwriter = Measure("libxlsxwriter .xlsx", peerXlsx, [&] { WriteWithLibxlsxwriter(peerXlsx, rows); });
  std::printf("yorvane .xlsx / libxlsxwriter: %.2f (target at most 1.5)\n", ourXlsx / libxlsxwriter);
  std::filesystem::remove(peerXlsx);
#else
  std::printf("libxlsxwriter: not built in (pkg-config xlsxwriter not found)\n");
#endif
  const auto peerOds = folder / "sheet_write_bench_odfpy.ods";
  const bool skipOdfpy = argc > 3 && std::string(argv[3]) == "--no-odfpy";
  const double odfpy = skipOdfpy ? 0 : RunOdfpyPeer(peerOds, rows);
  if (odfpy > 0) std::printf("odfpy / yorvane .ods: %.1f times faster (target at least 30)\n", odfpy / ourOds);
  std::filesystem::remove(peerOds);
  std::filesystem::remove(xlsx);
  std::filesystem::remove(ods);
  return 0;
}
