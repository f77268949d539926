// Helpers of the package writer tests: a small timeline-like workbook, and reading a ZIP archive back.
#pragma once

#include <zip.h>

#include <filesystem>
#include <string>
#include <vector>

#include "spreadsheet/workbook.h"

namespace yorvane::testing {

// Builds a sheet like a timeline: a heading row (bold red on yellow), an age-less row, an empty row and a
// footer row whose first cell is a blank right-aligned one.
//
//        A (5 chars)     B (25 chars, right)   C (120 chars)
//   1    Age             Date                  Event               heading: format 3, B1 format 4
//   2    1               12 MAR 1850           Born in York & Leeds 50%
//   3    -               1851                  Said "hi" <b>it's</b> LF next
//   4    (no cells)
//   5    -               (blank)               Yorvane 0.9.1
inline TsWorksheet& BuildSampleWorkbook(TsWorkbook& book) {
  book.ChangeDefaultFont("Arial", 10);
  TsWorksheet& sheet = book.AddSheet("TimeLine");
  sheet.SetColumnWidth(0, 5, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
  sheet.SetColumnWidth(1, 25, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
  sheet.SetColumnWidth(2, 120, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
  const char* heading[] = {"Age", "Date", "Event"};
  for (uint32_t c = 0; c < 3; ++c) {
    sheet.SetText(0, c, heading[c]);
    sheet.SetFontStyle(0, c, fssBold);
    sheet.SetFontColour(0, c, 255);
    sheet.SetBackgroundColour(0, c, 0x00FFFF);
  }
  sheet.SetText(1, 0, "1");
  sheet.SetText(1, 1, "12 MAR 1850");
  sheet.SetText(1, 2, "Born in York & Leeds 50%");
  sheet.SetText(2, 1, "1851");
  sheet.SetText(2, 2, "Said \"hi\" <b>it's</b>\nnext");
  sheet.SetText(4, 2, "Yorvane 0.9.1");
  for (uint32_t r = 0; r <= 4; ++r) {
    if (r != 3) sheet.SetHorAlignment(r, 1, TsHorAlignment::haRight);
  }
  return sheet;
}

// One entry of a ZIP archive as read back.
struct TZipEntry {
  std::string Name;
  std::string Data;
  int CompressionMethod = 0;
};

// Every entry of a ZIP archive in archive order; an empty list when the file is not an archive.
inline std::vector<TZipEntry> ReadZipEntries(const std::filesystem::path& path) {
  std::vector<TZipEntry> entries;
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return entries;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
    TZipEntry entry;
    entry.Name = stat.name;
    entry.CompressionMethod = stat.comp_method;
    entry.Data.resize(stat.size);
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    if (file != nullptr) {
      zip_fread(file, entry.Data.data(), stat.size);
      zip_fclose(file);
    }
    entries.push_back(std::move(entry));
  }
  zip_close(archive);
  return entries;
}

// The names of the entries, in archive order.
inline std::vector<std::string> EntryNames(const std::vector<TZipEntry>& entries) {
  std::vector<std::string> names;
  for (const TZipEntry& entry : entries) names.push_back(entry.Name);
  return names;
}

// The data of the named entry, or "<missing>".
inline std::string EntryData(const std::vector<TZipEntry>& entries, const std::string& name) {
  for (const TZipEntry& entry : entries) {
    if (entry.Name == name) return entry.Data;
  }
  return "<missing>";
}

// A fresh, empty folder for one test's files.
inline std::filesystem::path FreshTestFolder(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("yorvane_" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// Saves the workbook in the format into a fresh folder named after the test and reads the package back.
inline std::vector<TZipEntry> SaveAndReadPackage(TsWorkbook& book, int formatId, const std::string& test,
                                                 const std::string& extension) {
  const auto file = FreshTestFolder(test) / ("out" + extension);
  book.WriteToFile(file.string(), formatId, true);
  return ReadZipEntries(file);
}

}  // namespace yorvane::testing
