// The table of the file types a timeline is saved as: its limits agree with the writers', and the choice of a
// format by name, by extension and by save dialog position.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "spreadsheet/format_registry.h"
#include "spreadsheet/timeline_formats.h"
#include "spreadsheet/workbook.h"
#include "spreadsheet/worksheet.h"
#include "support/temp_file.h"

namespace yorvane {
namespace {

// What the writer of a format tells of a sheet whose last cell is at the row index.
std::vector<std::string> LimitMessagesWithCellAt(const TTimelineFormat& format, uint32_t row) {
  TsWorkbook book;
  book.AddSheet("TimeLine").SetText(row, 0, "x");
  book.PrepareBeforeWriting();
  auto writer = TsSpreadFormatRegistry::Instance().CreateWriter(format.FormatId, book);
  EXPECT_NE(writer, nullptr);
  writer->CheckLimits();
  return book.ErrorLog();
}

// What the save of a sheet of one cell of the text tells.
std::vector<std::string> SaveMessages(const TTimelineFormat& format, const std::string& text) {
  const testing::TTempFile file("", std::string(format.Extension));
  TsWorkbook book;
  book.AddSheet("TimeLine").SetText(0, 0, text);
  book.WriteToFile(file.Path(), format.FormatId, true);
  return book.ErrorLog();
}

TEST(TimelineFormats, rows_are_those_the_writers_hold) {
  for (const TTimelineFormat& format : TimelineFormats()) {
    // The web page and the PDF are written from the timeline (timeline_html_test.cpp, timeline_pages_test.cpp).
    if (!format.IsSheet()) continue;
    if (format.MaxRows == 0) {
      EXPECT_TRUE(LimitMessagesWithCellAt(format, 70007).empty()) << format.Name;
      continue;
    }
    EXPECT_TRUE(LimitMessagesWithCellAt(format, format.MaxRows - 1).empty()) << format.Name;
    EXPECT_EQ(LimitMessagesWithCellAt(format, format.MaxRows).size(), 1u) << format.Name;
  }
}

TEST(TimelineFormats, cell_texts_are_those_the_writers_hold) {
  for (const TTimelineFormat& format : TimelineFormats()) {
    if (!format.IsSheet()) continue;
    if (format.MaxTextLength == 0) {
      EXPECT_TRUE(SaveMessages(format, std::string(70000, 'a')).empty()) << format.Name;
      continue;
    }
    EXPECT_TRUE(SaveMessages(format, std::string(format.MaxTextLength, 'a')).empty()) << format.Name;
    const std::vector<std::string> cut = SaveMessages(format, std::string(format.MaxTextLength + 1, 'a'));
    ASSERT_EQ(cut.size(), 1u) << format.Name;
    EXPECT_NE(cut[0].find(std::to_string(format.MaxTextLength) + " character limit"), std::string::npos) << cut[0];
  }
}

TEST(TimelineFormats, a_file_name_extension_chooses_its_format_and_any_other_is_tab_delimited_text) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {".xlsx", "xlsx"}, {".XLSX", "xlsx"}, {".ods", "ods"}, {".xls", "xls"}, {".Csv", "csv"},
      {".txt", "txt"},   {".xlsm", "txt"},  {"", "txt"},     {".tsv", "txt"}, {"xls", "txt"},
      {".html", "html"}, {".Html", "html"}, {".htm", "txt"},  {".pdf", "pdf"}, {".PDF", "pdf"}};
  for (const auto& [extension, name] : cases) {
    EXPECT_EQ(TimelineFormatOfExtension(extension).Name, name) << extension;
  }
}

TEST(TimelineFormats, names_are_found_as_written_only) {
  for (const TTimelineFormat& format : TimelineFormats()) EXPECT_EQ(FindTimelineFormat(format.Name), &format);
  for (const std::string name : {"XLSX", "jsonl", "", ".xls", "xls "}) {
    EXPECT_EQ(FindTimelineFormat(name), nullptr) << name;
  }
}

TEST(TimelineFormats, a_type_index_outside_the_list_takes_the_nearer_end) {
  const auto formats = TimelineFormats();
  for (int index = 1; index <= int(formats.size()); ++index) {
    EXPECT_EQ(TypeIndexOf(TimelineFormatOfTypeIndex(index)), index);
  }
  EXPECT_EQ(&TimelineFormatOfTypeIndex(0), &formats.front());
  EXPECT_EQ(&TimelineFormatOfTypeIndex(-7), &formats.front());
  EXPECT_EQ(&TimelineFormatOfTypeIndex(99), &formats.back());
}

TEST(TimelineFormats, the_listed_order_holds_every_format_once) {
  std::set<const TTimelineFormat*> seen;
  for (const TTimelineFormat* format : TimelineFormatsListed()) {
    ASSERT_NE(format, nullptr);
    seen.insert(format);
  }
  EXPECT_EQ(seen.size(), TimelineFormats().size());
}

}  // namespace
}  // namespace yorvane
