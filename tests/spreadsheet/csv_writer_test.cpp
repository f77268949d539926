// Delimited text: quoting, line breaks, the written rectangle, the separator chosen by the file name, and
// a read-back with Python's csv module.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "support/test_files.h"
#include "spreadsheet/csv_writer.h"
#include "spreadsheet/format_registry.h"
#include "spreadsheet/save_timeline.h"

namespace yorvane {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;

// The delimited-text settings of a test's writes, given to each writer.
class CsvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(testing::TempDir()) / ("csv_" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  void UseComma() {
    params.FieldDelimiter = ',';
    params.QuoteCharacter = '"';
  }
  void UseTab() {
    params.FieldDelimiter = '\t';
    params.QuoteCharacter = '\0';
  }
  std::string Write() {
    TsCSVWriter writer(book, params);
    std::string out;
    book.PrepareBeforeWriting();
    writer.WritePackage(out);
    return out;
  }

  TsCSVParams params;
  fs::path folder;
  TsWorkbook book;
  TsWorksheet& sheet = book.AddSheet("TimeLine");
};

struct TFieldCase {
  const char* text;
  const char* comma;  // the field in comma-separated output
  const char* tab;    // the field in tab-delimited output
};

TEST_F(CsvTest, fields_are_quoted_only_where_comma_separated_text_needs_it) {
  const TFieldCase cases[] = {
      {"born, Leeds", "\"born, Leeds\"", "born, Leeds"},
      {"say \"hi\"", "\"say \"\"hi\"\"\"", "say \"hi\""},
      {"ends with blank ", "\"ends with blank \"", "ends with blank "},
      // A tab or line break inside a cell of tab-delimited text would add a column or a row: it is a blank.
      {"\tstarts with tab", "'\tstarts with tab", "' starts with tab"},
      {"two\nlines", "\"two\r\nlines\"", "two lines"},
      {"old\rMac", "\"old\r\nMac\"", "old Mac"},
      {"dos\r\nbreak", "\"dos\r\nbreak\"", "dos  break"},
      {"tab\tinside", "tab\tinside", "tab inside"},
      // A text a spreadsheet program would run as a formula goes out after an apostrophe.
      {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"", "'=HYPERLINK(\"http://x\",\"y\")"},
      {"+1", "'+1", "'+1"},
      {"-2+3", "'-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)", "'@SUM(A1)"},
      {"\rcmd", "\"'\r\ncmd\"", "' cmd"},
      {"a=b", "a=b", "a=b"},
      {"1851 - 1861", "1851 - 1861", "1851 - 1861"},
      {"semi;colon", "semi;colon", "semi;colon"},
      {"Zoë Brontë", "Zoë Brontë", "Zoë Brontë"},
      {"plain", "plain", "plain"},
  };
  for (const TFieldCase& c : cases) {
    sheet.ClearSheet();
    sheet.SetText(0, 0, c.text);
    UseComma();
    EXPECT_EQ(Write(), std::string(c.comma) + "\r\n") << c.text;
    UseTab();
    EXPECT_EQ(Write(), std::string(c.tab) + "\r\n") << c.text;
  }
}

TEST_F(CsvTest, the_rectangle_starts_at_a1_and_every_row_has_all_fields) {
  UseComma();
  sheet.SetText(1, 1, "1 Jan 1900");  // no Age cell in this row
  sheet.SetText(1, 2, "Born");
  sheet.SetText(3, 0, "12");
  sheet.SetHorAlignment(3, 1, TsHorAlignment::haRight);  // a blank cell that only carries a format
  EXPECT_EQ(Write(), ",,\r\n,1 Jan 1900,Born\r\n,,\r\n12,,\r\n");
}

TEST_F(CsvTest, an_empty_sheet_gives_one_empty_row) {
  UseComma();
  EXPECT_EQ(Write(), "\r\n");
}

TEST_F(CsvTest, line_break_kind_sets_the_row_ending_and_the_breaks_inside_fields) {
  UseComma();
  sheet.SetText(0, 0, "a\r\nb");
  sheet.SetText(1, 0, "c");
  const struct {
    TsCSVLineEnding kind;
    const char* expected;
  } cases[] = {
      {TsCSVLineEnding::leSystem, "\"a\r\nb\"\r\nc\r\n"},
      {TsCSVLineEnding::leCRLF, "\"a\r\nb\"\r\nc\r\n"},
      {TsCSVLineEnding::leCR, "\"a\rb\"\rc\r"},
      {TsCSVLineEnding::leLF, "\"a\nb\"\nc\n"},
  };
  for (const auto& c : cases) {
    params.LineBreakKind = c.kind;
    EXPECT_EQ(Write(), c.expected);
  }
}

TEST_F(CsvTest, sheet_to_write_picks_a_sheet_and_falls_back_to_the_first) {
  UseComma();
  sheet.SetText(0, 0, "first");
  book.AddSheet("Other").SetText(0, 0, "second");
  const std::pair<int, const char*> cases[] = {{0, "first\r\n"}, {1, "second\r\n"}, {2, "first\r\n"}, {-1, "first\r\n"}};
  for (const auto& [index, expected] : cases) {
    params.SheetToWrite = index;
    EXPECT_EQ(Write(), expected) << index;
  }
}

TEST_F(CsvTest, builder_follows_a_changed_delimiter_and_quote) {
  TCSVBuilder builder;
  builder.SetFieldDelimiter(';');
  builder.SetQuoteCharacter('\'');
  builder.AddField("a;b");
  builder.AddField("it's");
  builder.AddField("x,y\"z");
  builder.EndRow();
  EXPECT_EQ(builder.Output(), "'a;b';'it''s';x,y\"z\r\n");
  EXPECT_FALSE(builder.IsSpecialChar(','));
  builder.SetOutput(nullptr);
  EXPECT_EQ(builder.Output(), "");
}

TEST_F(CsvTest, the_file_name_chooses_the_separator) {
  sheet.SetText(0, 0, "a,b");
  sheet.SetText(0, 2, "c");
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"timeline.csv", "\"a,b\",,c\r\n"},
      {"TIMELINE.CSV", "\"a,b\",,c\r\n"},
      {"timeline.txt", "a,b\t\tc\r\n"},
      {"timeline.csv.txt", "a,b\t\tc\r\n"},
      {"timeline", "a,b\t\tc\r\n"},
  };
  for (const auto& c : cases) {
    const fs::path file = folder / c.name;
    WriteTimelineFile(book, sheet, file.string(), sfidCSV);
    EXPECT_EQ(ReadFile(file), c.expected) << c.name;
  }
  // A save leaves no setting behind: a writer given none writes the defaults, a semicolon and double quotes.
  EXPECT_EQ(Write(), "a,b;;c\r\n");
}

// Delimited text holds any number of rows: a file of 70,008 rows is written whole and nothing is told cut.
// Its columns are held to 256, as they always were: one column more is told.
TEST_F(CsvTest, rows_are_never_cut_and_a_column_past_the_limit_is_told) {
  const struct {
    uint32_t row, col;
    const char* message;
  } cases[] = {
      {65535, 255, nullptr},
      {65536, 0, nullptr},
      {70007, 2, nullptr},
      {0, 256, "This workbook contains 257 columns, but the selected file format does not support more than 256 columns."},
  };
  for (const auto& c : cases) {
    TsWorkbook wide;
    TsWorksheet& only = wide.AddSheet("TimeLine");
    only.SetText(c.row, c.col, "x");
    const std::vector<std::string> cuts = WriteTimelineFile(wide, only, (folder / "limits.csv").string(), sfidCSV).Cuts;
    if (c.message == nullptr) {
      EXPECT_TRUE(cuts.empty()) << c.row << "," << c.col;
      // Every row is in the file, the last one holding the cell.
      const std::string text = ReadFile(folder / "limits.csv");
      EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), c.row + 1u) << c.row;
    } else {
      EXPECT_EQ(cuts, std::vector<std::string>{c.message}) << c.row << "," << c.col;
    }
  }
}

TEST_F(CsvTest, saves_on_several_threads_at_once_keep_each_files_separator) {
  // A batch run saves on several threads at once; each save's separator is its own.
  const auto saveMany = [this](const std::string& extension, const std::string& expected,
                               std::vector<std::string>& wrong) {
    TsWorkbook own;
    TsWorksheet& ownSheet = own.AddSheet("TimeLine");
    ownSheet.SetText(0, 0, "a,b");
    ownSheet.SetText(0, 2, "c");
    for (int i = 0; i < 40; ++i) {
      const fs::path file = folder / ("t" + std::to_string(i) + extension);
      WriteTimelineFile(own, ownSheet, file.string(), sfidCSV);
      if (ReadFile(file) != expected) wrong.push_back(file.filename().string());
    }
  };
  std::vector<std::string> wrongCsv, wrongTxt;
  std::thread commas([&] { saveMany(".csv", "\"a,b\",,c\r\n", wrongCsv); });
  std::thread tabs([&] { saveMany(".txt", "a,b\t\tc\r\n", wrongTxt); });
  commas.join();
  tabs.join();
  EXPECT_EQ(wrongCsv, std::vector<std::string>{});
  EXPECT_EQ(wrongTxt, std::vector<std::string>{});
}

TEST_F(CsvTest, saving_the_timeline_right_aligns_the_date_column_of_every_row) {
  sheet.SetText(0, 0, "Title");
  sheet.SetText(4, 2, "Footer");
  WriteTimelineFile(book, sheet, (folder / "t.csv").string(), sfidCSV);
  for (uint32_t row = 0; row <= 4; ++row) {
    const TCell* cell = sheet.FindCell(row, 1);
    ASSERT_NE(cell, nullptr) << row;
    EXPECT_EQ(book.FormatAt(cell->FormatIndex).HorAlignment, TsHorAlignment::haRight);
  }
  EXPECT_EQ(sheet.FindCell(5, 1), nullptr);
}

TEST_F(CsvTest, python_csv_reads_back_accents_quotes_and_line_breaks) {
  const char* rows[][3] = {
      {"Age", "Date", "Description"},
      {"", "12 MAR 1850", "Zoë Brontë was born in Saint-Étienne, Loire"},
      {"3", "ABT 1853", "Her \"father\" said: \"ça va\""},
      {"20", "1870", "Two\nlines and a trailing blank "},
  };
  for (uint32_t r = 0; r < 4; ++r)
    for (uint32_t c = 0; c < 3; ++c) sheet.SetText(r, c, rows[r][c]);
  const fs::path file = folder / "readback.csv";
  WriteTimelineFile(book, sheet, file.string(), sfidCSV);

  const auto result = test::RunPython(folder, R"(
import csv, json, sys
with open(sys.argv[1], newline="", encoding="utf-8") as f:
    print(json.dumps(list(csv.reader(f)), ensure_ascii=False))
)", file.string());
  EXPECT_EQ(result.ExitCode, 0) << result.Output;
  EXPECT_EQ(result.Output,
            "[[\"Age\", \"Date\", \"Description\"], "
            "[\"\", \"12 MAR 1850\", \"Zoë Brontë was born in Saint-Étienne, Loire\"], "
            "[\"3\", \"ABT 1853\", \"Her \\\"father\\\" said: \\\"ça va\\\"\"], "
            "[\"20\", \"1870\", \"Two\\r\\nlines and a trailing blank \"]]\n");
}

}  // namespace
}  // namespace yorvane
