// Writes a small timeline-like workbook in every format for the read-back tests:
//   make_sample_workbook FOLDER  ->  FOLDER/sample.xlsx, sample.ods, sample.xls, sample.csv
#include <exception>
#include <iostream>
#include <string>

#include "spreadsheet/format_registry.h"
#include "spreadsheet/save_timeline.h"
#include "spreadsheet/package_test_support.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_sample_workbook FOLDER\n";
    return 2;
  }
  try {
    using namespace yorvane;
    TsWorkbook book;
    TsWorksheet& sheet = testing::BuildSampleWorkbook(book);
    // Rows past the footer-like one: accented texts and a long run of dated rows.
    sheet.SetText(5, 0, "12");
    sheet.SetText(5, 1, "ABT 1862");
    sheet.SetText(5, 2, "Her brother Zo\xC3\xAB Bront\xC3\xAB married in Dijon, C\xC3\xB4te-d'Or");
    for (uint32_t r = 6; r < 40; ++r) {
      sheet.SetText(r, 0, std::to_string(r + 6));
      sheet.SetText(r, 1, std::to_string(1850 + r));
      sheet.SetText(r, 2, "Event of the year " + std::to_string(1850 + r) + " in York");
    }
    const std::string folder = argv[1];
    WriteTimelineFile(book, sheet, folder + "/sample.xlsx", sfidOOXML);
    WriteTimelineFile(book, sheet, folder + "/sample.ods", sfidOpenDocument);
    WriteTimelineFile(book, sheet, folder + "/sample.xls", sfidExcel8);
    WriteTimelineFile(book, sheet, folder + "/sample.csv", sfidCSV);
  } catch (const std::exception& e) {
    std::cerr << "make_sample_workbook: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
