// The writer base and the workbook's write: limit messages, the used range, the cell dispatch, the
// registry's errors and the writing mark.
#include <gtest/gtest.h>

#include "support/test_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "spreadsheet/format_registry.h"
#include "spreadsheet/spread_writer.h"

namespace yorvane {
namespace {

namespace fs = std::filesystem;

// A writer that lists the cells it is handed, and can be told to fail half way.
class TListingWriter : public TsCustomSpreadWriter {
 public:
  using TsCustomSpreadWriter::TsCustomSpreadWriter;
  // Static, so the test body and every writer the registry creates share one switch; SetUp puts it
  // back to false because a static keeps its value from one test to the next.
  static inline bool FailWhileBuilding = false;
  // Filled in from inside WritePackage, so a test can check after the write that the workbook
  // reported IsWriting while the package was being built.
  static inline bool SawWritingMark = false;

  // Hands each cell of the first sheet to WriteCell, which picks WriteTextCell or WriteBlankCell
  // by the cell's content. The throw comes only after every cell has gone into the buffer, so the
  // failure test covers a build that had already produced output.
  void WritePackage(std::string& buffer) override {
    SawWritingMark = Workbook().IsWriting();
    for (const TCell& cell : Workbook().Sheet(0).Cells()) WriteCell(buffer, cell);
    if (FailWhileBuilding) throw ESpreadsheetError("build failed");
  }
  // Row and column are zero-based. For example, a cell that holds only an alignment at row 0,
  // column 1 is listed as "blank 0,1".
  void WriteBlankCell(std::string& out, uint32_t row, uint32_t col, const TCell&) override {
    out += "blank " + std::to_string(row) + "," + std::to_string(col) + "\n";
  }
  void WriteTextCell(std::string& out, uint32_t row, uint32_t col, std::string_view text, const TCell&) override {
    out += "text " + std::to_string(row) + "," + std::to_string(col) + " " + std::string(text) + "\n";
  }
};

// SetUp registers the listing writer under this id, and the short-name test registers a second
// entry under TestFormatId + 1.
constexpr int TestFormatId = 77;

using test::ReadFile;

class WriterBase : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registering again before every test means each test finds the listing format under
    // TestFormatId, whichever test runs first.
    TsSpreadFormatRegistry::Instance().Register({TestFormatId, "Listing", "LIST", {".lst"}, MakeWriter<TListingWriter>});
    TListingWriter::FailWhileBuilding = false;
    // The process id in the folder name keeps test processes running side by side out of each
    // other's files. TearDown removes the folder with everything in it.
    folder = fs::path(testing::TempDir()) / ("writer_base_" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  TsWorkbook book;
  // Members are initialised in declaration order, so book must be declared above this line.
  // Otherwise AddSheet would run on a workbook that has not been constructed yet.
  TsWorksheet& sheet = book.AddSheet("TimeLine");
  fs::path folder;
};

TEST_F(WriterBase, cells_are_dispatched_by_content_and_written_through_the_registry) {
  sheet.SetText(0, 0, "Age");
  sheet.SetHorAlignment(0, 1, TsHorAlignment::haRight);
  const fs::path file = folder / "out.lst";
  // The file ends up holding exactly the listing. Afterwards the writing mark is cleared, and the
  // workbook keeps the file name and format id it was written with.
  book.WriteToFile(file.string(), TestFormatId, true);
  EXPECT_EQ(ReadFile(file), "text 0,0 Age\nblank 0,1\n");
  EXPECT_TRUE(TListingWriter::SawWritingMark);
  EXPECT_FALSE(book.IsWriting());
  EXPECT_EQ(book.FileName(), file.string());
  EXPECT_EQ(book.FormatId(), TestFormatId);
}

TEST_F(WriterBase, limit_messages_go_to_the_error_log_and_writing_goes_on) {
  // Zero-based indices, so the sheet spans 70001 rows and 301 columns. That is beyond both the
  // 65536-row and the 256-column limits named in the messages.
  sheet.SetText(70000, 300, "far");
  book.PrepareBeforeWriting();
  TListingWriter writer(book);
  // Row and column overruns are logged to ErrorLog rather than thrown, so both messages are
  // collected and writing can go on.
  writer.CheckLimits();
  ASSERT_EQ(book.ErrorLog().size(), 2u);
  EXPECT_EQ(book.ErrorLog()[0],
            "This workbook contains 70001 rows, but the selected file format does not support more than 65536 rows.");
  EXPECT_EQ(book.ErrorLog()[1],
            "This workbook contains 301 columns, but the selected file format does not support more than 256 columns.");
  // The used range is clamped to the last allowed index: row 70000 becomes 65535 and column 300
  // becomes 255. The only cell sits there, so first and last agree.
  const TsUsedRange range = writer.UsedRange(sheet);
  EXPECT_EQ(range.FirstRow, 65535u);
  EXPECT_EQ(range.LastRow, 65535u);
  EXPECT_EQ(range.FirstCol, 255u);
  EXPECT_EQ(range.LastCol, 255u);
  // The next write starts with an empty log.
  sheet.ClearSheet();
  book.WriteToFile((folder / "x.lst").string(), TestFormatId, true);
  EXPECT_TRUE(book.ErrorLog().empty());
}

// An empty sheet gives zeros here, unlike GetFirstRowIndex on an empty sheet, which gives NoIndex.
TEST_F(WriterBase, used_range_of_an_empty_sheet_starts_at_zero) {
  TListingWriter writer(book);
  const TsUsedRange range = writer.UsedRange(sheet);
  EXPECT_EQ(range.FirstRow, 0u);
  EXPECT_EQ(range.FirstCol, 0u);
  EXPECT_EQ(range.LastRow, 0u);
  EXPECT_EQ(range.LastCol, 0u);
  // Cells at (3,2) and (7,5) give rows 3..7 and columns 2..5, because first and last are found
  // separately for each axis.
  sheet.SetText(3, 2, "x");
  sheet.SetText(7, 5, "y");
  const TsUsedRange used = writer.UsedRange(sheet);
  EXPECT_EQ(used.FirstRow, 3u);
  EXPECT_EQ(used.FirstCol, 2u);
  EXPECT_EQ(used.LastRow, 7u);
  EXPECT_EQ(used.LastCol, 5u);
}

TEST_F(WriterBase, sheet_name_length_is_counted_in_characters) {
  TListingWriter writer(book);
  writer.MaxSheetNameLength = 8;
  TsWorkbook other;
  // The limit counts UTF-8 characters, not bytes. Eight two-byte letters pass a limit of 8, and a
  // ninth character makes CheckLimits throw with the sheet name quoted.
  other.AddSheet("ÄÖÜäöüßé");  // 8 characters, 16 bytes
  TListingWriter accepting(other);
  accepting.MaxSheetNameLength = 8;
  EXPECT_NO_THROW(accepting.CheckLimits());
  other.AddSheet("ÄÖÜäöüßéx");
  try {
    accepting.CheckLimits();
    FAIL() << "no error";
  } catch (const ESpreadsheetError& e) {
    EXPECT_STREQ(e.what(),
                 "File cannot be written because the name of worksheet \"ÄÖÜäöüßéx\" is too long (max 8 characters).");
  }
  EXPECT_NO_THROW(writer.CheckLimits());  // "TimeLine" has exactly 8
  EXPECT_EQ(Utf8Length("TimeLine"), 8u);
}

TEST_F(WriterBase, too_long_sheet_name_fails_before_anything_is_written) {
  TsWorkbook longBook;
  longBook.AddSheet(std::string(40, 'n'));
  // The factory lambda sets MaxSheetNameLength on each writer it makes, so this format refuses the
  // 40-character name.
  TsSpreadFormatRegistry::Instance().Register({TestFormatId + 1, "Short names", "SHORT", {".sn"},
                                               [](TsWorkbook& b) {
                                                 auto writer = std::make_unique<TListingWriter>(b);
                                                 writer->MaxSheetNameLength = 31;
                                                 return writer;
                                               }});
  const fs::path file = folder / "long.sn";
  EXPECT_THROW(longBook.WriteToFile(file.string(), TestFormatId + 1, true), ESpreadsheetError);
  // The name check throws before any file is created, and the writing mark is cleared even though
  // the write failed.
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(longBook.IsWriting());
}

TEST_F(WriterBase, a_failed_build_leaves_the_old_file_and_clears_the_writing_mark) {
  const fs::path file = folder / "keep.lst";
  // The earlier content has to survive the failed build. A directory count of one shows that no
  // second file was left beside it.
  std::ofstream(file) << "old content";
  TListingWriter::FailWhileBuilding = true;
  sheet.SetText(0, 0, "new");
  EXPECT_THROW(book.WriteToFile(file.string(), TestFormatId, true), ESpreadsheetError);
  EXPECT_FALSE(book.IsWriting());
  EXPECT_EQ(ReadFile(file), "old content");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(WriterBase, unknown_and_user_formats_are_refused) {
  const struct {
    int formatId;
    const char* message;
  } cases[] = {
      {sfidUser, "[TsWorkbook.WriteToFile] Don't call this method for user-provided file formats."},
      {3, "Tried to write a spreadsheet using an unsupported format"},
      {-1, "Tried to write a spreadsheet using an unsupported format"},
  };
  for (const auto& c : cases) {
    try {
      book.WriteToFile((folder / "x").string(), c.formatId, true);
      ADD_FAILURE() << c.formatId;
    } catch (const ESpreadsheetError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_FALSE(book.IsWriting());
  }
  EXPECT_FALSE(fs::exists(folder / "x"));
}

TEST(FormatRegistry, delimited_text_is_built_in) {
  const TsSpreadFormatData* csv = TsSpreadFormatRegistry::Instance().Find(sfidCSV);
  ASSERT_NE(csv, nullptr);
  EXPECT_EQ(csv->FormatName, "CSV");
  EXPECT_EQ(csv->Extensions, (std::vector<std::string>{".csv", ".txt"}));
}

}  // namespace
}  // namespace yorvane
