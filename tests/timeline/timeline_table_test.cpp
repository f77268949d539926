// The timeline table: the worked example from a GEDCOM file to the grid and the worksheet, ages,
// sentences, the filters and cuts, the worksheet's headings, widths and footer, and the timeline as a value
// that later builds leave alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "family_builder.h"
#include "spreadsheet/workbook.h"
#include "support/sheet_texts.h"
#include "timeline/build.h"
#include "timeline/historic_events.h"
#include "timeline/open_file.h"
#include "timeline/timeline_sheet.h"
#include "timeline/timeline_table.h"

namespace yorvane {
namespace {

using TRows = std::vector<std::vector<std::string>>;

TRows GridOf(const TTimeline& timeline) {
  TRows rows;
  for (const TGridRow& r : timeline.Rows()) rows.push_back({std::string(r.Age), std::string(r.Date), std::string(r.Description)});
  return rows;
}

using testing::SheetTexts;

// The worked example: John Smith, his parents, sister, wife and son, built on 14 Dec 2026.
class WorkedExampleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    request_.Today = "20261214";
    file_ = TOpenFile::Read(YORVANE_FIXTURE_DIR "/worked_example.ged");
    const std::optional<std::string> id = file_->IdOfLine("Smith, John : I1");
    ASSERT_TRUE(id);
    request_.SubjectId = *id;
  }
  // Builds the timeline of the request.
  const TTimeline& BuildTimeline() {
    book_.reset();
    timeline_ = Build(*file_, request_, workspace_);
    return *timeline_;
  }
  // The worksheet of the last timeline, in the look of its settings.
  TsWorksheet& Sheet() { return Book().Worksheet(); }
  TTimelineWorkbook& Book() {
    if (!book_) book_ = std::make_unique<TTimelineWorkbook>(*timeline_, TSheetLook::Of(timeline_->Settings()));
    return *book_;
  }

  std::shared_ptr<const TOpenFile> file_;
  TBuildRequest request_;
  TBuildWorkspace workspace_;
  std::shared_ptr<const TTimeline> timeline_;
  std::unique_ptr<TTimelineWorkbook> book_;
};

// The rows of the worked example from the empty row under the title to the empty row after the death: the
// grid shows them from row 2, the worksheet one row higher, from row 1.
const TRows kExampleRows{{"", "", ""},
                         {"", "1820", "His father William Smith was born"},
                         {"", "1825", "His mother Mary Brown was born"},
                         {"", "", ""},
                         {"", "12 MAR 1850", "He was born in Leeds"},
                         {"1", "1852", "His sister Jane Smith was born"},
                         {"24", "1875", "He married Ann Green"},
                         {"26", "1877", "His son Tom Smith was born"},
                         {"29", "1880", "His father William Smith died"},
                         {"", "", ""},
                         {"69", "1920", "He died"},
                         {"", "", ""}};

TRows Concat(TRows head, const TRows& body, const TRows& tail = {}) {
  head.insert(head.end(), body.begin(), body.end());
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST_F(WorkedExampleTest, grid_rows_read_as_the_life_of_john_smith) {
  BuildTimeline();
  EXPECT_EQ(GridOf(*timeline_), Concat({{"Age", "Date", "Description"}, {"", "", "Timeline for John Smith (Id: I1)"}},
                                       kExampleRows));
  EXPECT_EQ(timeline_->SubjectBirthKey().Text(), "18500312=");
  EXPECT_EQ(timeline_->EntryRowCount(), 8u);
}

TEST_F(WorkedExampleTest, worksheet_holds_the_rows_one_higher_with_headings_and_footer) {
  BuildTimeline();
  EXPECT_EQ(SheetTexts(Sheet(), 2),
            Concat({{"Age", "Date", "Timeline for John Smith (Id: I1)"}}, kExampleRows,
                   {{"", "14 Dec 2026", "Produced by Yorvane version 0.9.1 from file worked_example.ged"}}));
  TsWorksheet& sheet = Sheet();
  // The empty rows around the birth and the death hold no cells.
  EXPECT_EQ(sheet.FindCell(4, 1), nullptr);
  EXPECT_EQ(sheet.FindCell(10, 2), nullptr);
  EXPECT_EQ(sheet.FindCell(6, 0)->ContentType, TsCellContentType::cctUTF8String);
  EXPECT_EQ(sheet.FindCell(5, 0), nullptr);  // no age before the first birthday
}

TEST_F(WorkedExampleTest, heading_row_is_bold_in_the_chosen_colours_and_columns_have_their_widths) {
  request_.Settings.HeadTextColour = 255;       // red
  request_.Settings.HeadBackColour = 16711680;  // blue
  request_.Settings.SheetFontName = "Arial";
  request_.Settings.SheetFontSize = 10;
  BuildTimeline();
  TsWorksheet& sheet = Sheet();
  TsWorkbook& book = Book().Workbook();
  for (uint32_t c = 0; c <= 2; ++c) {
    const TCell* cell = sheet.FindCell(0, c);
    ASSERT_NE(cell, nullptr);
    const TsFont& font = sheet.GetCellFont(cell);
    EXPECT_EQ(font.Style, fssBold) << c;
    EXPECT_EQ(font.Colour, 255u) << c;
    EXPECT_EQ(font.Name, "Arial");
    const TsCellFormat& format = book.FormatAt(cell->FormatIndex);
    EXPECT_EQ(format.Background.FillStyle, TsFillStyle::fsSolidFill) << c;
    EXPECT_EQ(format.Background.FillForeColour, 16711680u) << c;
  }
  EXPECT_EQ(sheet.FindCell(0, 3), nullptr);
  EXPECT_NEAR(sheet.GetColWidth(0, TsSizeUnits::suChars), 5, 1e-3);
  EXPECT_NEAR(sheet.GetColWidth(1, TsSizeUnits::suChars), 25, 1e-3);
  EXPECT_NEAR(sheet.GetColWidth(2, TsSizeUnits::suChars), 120, 1e-3);
  // The descriptions are not bold without MarkSubject; the footer is four fifths of the standard font.
  EXPECT_EQ(sheet.GetCellFont(sheet.FindCell(5, 2)).Style, 0u);
  EXPECT_NEAR(sheet.GetCellFont(sheet.FindCell(13, 1)).Size, 8.0, 1e-4);
  EXPECT_NEAR(sheet.GetCellFont(sheet.FindCell(13, 2)).Size, 8.0, 1e-4);
}

TEST_F(WorkedExampleTest, footer_font_follows_the_default_size) {
  BuildTimeline();
  EXPECT_NEAR(Sheet().GetCellFont(Sheet().FindCell(13, 2)).Size, 9.6, 1e-4);
}

TEST_F(WorkedExampleTest, show_iso_adds_the_sort_column_to_the_sheet_only) {
  request_.Settings.ShowIso = true;
  BuildTimeline();
  TRows sheet = SheetTexts(Sheet(), 3);
  EXPECT_EQ(sheet[0], (std::vector<std::string>{"Age", "Date", "Sort", "Timeline for John Smith (Id: I1)"}));
  EXPECT_EQ(sheet[5], (std::vector<std::string>{"", "12 MAR 1850", "18500312=", "He was born in Leeds"}));
  EXPECT_EQ(sheet[13][2], "");
  EXPECT_EQ(sheet[13][3], "Produced by Yorvane version 0.9.1 from file worked_example.ged");
  EXPECT_NEAR(Sheet().GetColWidth(2, TsSizeUnits::suChars), 10, 1e-3);
  EXPECT_NEAR(Sheet().GetColWidth(3, TsSizeUnits::suChars), 120, 1e-3);
  EXPECT_EQ(Sheet().GetCellFont(Sheet().FindCell(0, 3)).Style, fssBold);
  EXPECT_EQ(timeline_->Rows()[6].Description, "He was born in Leeds");
  // A later build without the column reports three columns again.
  request_.Settings.ShowIso = false;
  BuildTimeline();
  EXPECT_EQ(Sheet().LastColumnIndex(), 2u);
}

TEST_F(WorkedExampleTest, mark_subject_bolds_the_subject_and_own_family_rows) {
  request_.Settings.MarkSubject = true;
  BuildTimeline();
  TsWorksheet& sheet = Sheet();
  std::vector<std::string> bold;
  for (uint32_t r = 2; r <= 11; ++r) {
    const TCell* cell = sheet.FindCell(r, 2);
    if (cell && sheet.GetCellFont(cell).Style == fssBold) bold.emplace_back(cell->UTF8StringValue);
  }
  EXPECT_EQ(bold, (std::vector<std::string>{"He was born in Leeds", "He married Ann Green", "He died"}));
}

TEST_F(WorkedExampleTest, today_cuts_the_table_and_an_event_dated_today_is_not_shown) {
  request_.Today = "18770000";  // the son's birth key 18770000= sorts after it
  BuildTimeline();
  TRows grid = GridOf(*timeline_);
  ASSERT_EQ(grid.size(), 10u);
  EXPECT_EQ(grid[8][2], "He married Ann Green");
  EXPECT_EQ(grid[9], (std::vector<std::string>{"", "", ""}));
}

TEST_F(WorkedExampleTest, historic_events_show_from_the_birth_to_the_death) {
  const auto path = std::filesystem::temp_directory_path() / "yorvane_table_events.txt";
  {
    std::ofstream out(path);
    out << "1815 :: Waterloo\n1851 :: Census\n1920 :: Same year as the death\n1921 :: After the death\n";
  }
  request_.Historic = THistoricEvents::Load(path.string());
  BuildTimeline();
  std::filesystem::remove(path);
  std::vector<std::string> texts;
  for (const TGridRow& r : timeline_->Rows()) texts.emplace_back(r.Description);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Waterloo"), 0);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Census"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "After the death"), 0);
  // Inserted after the death entry, the event with the same key sorts before it and shows.
  auto same = std::find(texts.begin(), texts.end(), "Same year as the death");
  ASSERT_NE(same, texts.end());
  EXPECT_EQ(*(same + 2), "He died");
}

TEST_F(WorkedExampleTest, bad_events_line_is_shown_and_the_build_goes_on) {
  const auto path = std::filesystem::temp_directory_path() / "yorvane_table_bad_events.txt";
  {
    std::ofstream out(path);
    out << "1851 :: Census\nSomeday :: The great flood\n1861 :: Never read\n";
  }
  request_.Historic = THistoricEvents::Load(path.string());
  BuildTimeline();
  std::filesystem::remove(path);
  // The message names the file and the line; every build with the events tells it.
  const std::vector<std::string> messages{"AddEvent Error: Bad date in Someday :: The great flood (in " +
                                          path.string() + ", line 2)"};
  EXPECT_EQ(timeline_->Messages(), messages);
  EXPECT_EQ(timeline_->Rows()[7].Description, "Census");
  EXPECT_EQ(timeline_->Rows().size(), 15u);
  EXPECT_EQ(BuildTimeline().Messages(), messages);
  request_.Historic.reset();
  EXPECT_TRUE(BuildTimeline().Messages().empty());
}

TEST_F(WorkedExampleTest, a_failed_build_leaves_the_timeline_before_and_the_next_build_is_whole) {
  const std::shared_ptr<const TTimeline> before = Build(*file_, request_, workspace_);
  const TRows first = GridOf(*before);
  TProgress cancelled;
  cancelled.Cancel();
  request_.Settings.ShowIso = true;
  EXPECT_THROW(Build(*file_, request_, workspace_, &cancelled), ECancelled);
  EXPECT_EQ(GridOf(*before), first);
  EXPECT_EQ(GridOf(BuildTimeline()), first);
}

TEST_F(WorkedExampleTest, two_builds_give_the_same_rows) {
  TRows first = GridOf(BuildTimeline());
  EXPECT_EQ(GridOf(BuildTimeline()), first);
}

// A timeline holds the model it was built from: a file opened after it changes nothing in it.
TEST_F(WorkedExampleTest, a_timeline_outlives_the_file_it_was_built_from) {
  const TRows rows = GridOf(BuildTimeline());
  file_ = TOpenFile::Read(YORVANE_FIXTURE_DIR "/worked_example.ged");
  EXPECT_EQ(file_->SubjectLines().front(), "Brown, Mary : I3");
  EXPECT_EQ(GridOf(*timeline_), rows);
  EXPECT_EQ(timeline_->Texts().Who(timeline_->Rows()[6].Entry->second), "He");
  // Without a subject: the titles and no entry.
  request_.SubjectId.clear();
  BuildTimeline();
  EXPECT_EQ(timeline_->EntryRowCount(), 0u);
  EXPECT_TRUE(timeline_->Events().empty());
  EXPECT_EQ(timeline_->Rows()[1].Description, "Timeline for ");
}

// A timeline is a value: a caller that holds it sees it as built, whatever the workspace builds next; a
// timeline nobody holds gives its memory to the next build.
TEST_F(WorkedExampleTest, later_builds_leave_a_held_timeline_alone_and_reuse_one_let_go) {
  const std::shared_ptr<const TTimeline> held = Build(*file_, request_, workspace_);
  const TRows rows = GridOf(*held);
  const std::size_t entries = held->Events().size();
  request_.SubjectId = "I2";
  request_.Today = "19000101";
  request_.Settings.MaxLevel = 1;
  const TTimeline* next = &BuildTimeline();
  EXPECT_NE(next, held.get());
  EXPECT_NE(GridOf(*next), rows);
  EXPECT_EQ(GridOf(*held), rows);
  EXPECT_EQ(held->Events().size(), entries);
  EXPECT_EQ(held->SubjectTitle(), "John Smith (Id: I1)");
  EXPECT_EQ(held->Today(), "20261214");
  EXPECT_EQ(held->Settings().MaxLevel, 2);
  // Let go, the next timeline is built in its memory.
  const TGridRow* rowMemory = next->Rows().data();
  timeline_.reset();
  EXPECT_EQ(&BuildTimeline(), next);
  EXPECT_EQ(timeline_->Rows().data(), rowMemory);
  EXPECT_EQ(GridOf(*held), rows);
}

// Families built in memory for the edge cases of the table.
class TableEdgeTest : public testing::TBuildTest {
 protected:
  void Build(const std::string& subject) { Walk(subject); }
  std::vector<std::string> Descriptions() const {
    std::vector<std::string> texts;
    for (std::size_t r = 3; r < Timeline().Rows().size(); ++r) texts.emplace_back(Timeline().Rows()[r].Description);
    return texts;
  }
};

TEST_F(TableEdgeTest, nothing_to_show_gives_title_heading_and_two_empty_rows) {
  b_.Person("S", "Sam Future", "M", {{"BIRT", "2030", ""}});
  Build("S");
  EXPECT_EQ(Timeline().Rows().size(), 4u);
  TTimelineWorkbook book(Timeline(), TSheetLook::Of(settings_));
  EXPECT_EQ(book.Worksheet().FindCell(3, 2)->UTF8StringValue.rfind("Produced by Yorvane", 0), 0u);
}

TEST_F(TableEdgeTest, birth_as_first_row_follows_two_empty_rows) {
  b_.Person("S", "Sam Smith", "M", {{"BIRT", "1850", ""}, {"DEAT", "1900", ""}, {"BURI", "1901", ""}});
  Build("S");
  EXPECT_EQ(GridOf(Timeline())[4], (std::vector<std::string>{"", "1850", "He was born"}));
  // The table ends at the death, before the burial.
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"", "He was born", "", "He died", ""}));
}

TEST_F(TableEdgeTest, relatives_events_before_the_linking_marriage_are_hidden_after_the_birth) {
  //  S = W (MARR 1880); W born 1855, occupation 1870 (hidden), 1885 (shown)
  b_.Person("S", "Sam Smith", "M", {{"BIRT", "1850", ""}});
  b_.Person("W", "Wyn Jones", "F", {{"BIRT", "1855", ""}, {"OCCU", "1870", "maid"}, {"OCCU", "1885", "cook"}});
  b_.Family("F", "S", "W", {}, {{"MARR", "1880", "York"}});
  Build("S");
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"", "He was born", "He married Wyn Jones in York",
                                                      "His wife Wyn Jones was cook", "", "He was probably dead", ""}));
}

TEST_F(TableEdgeTest, subject_without_birth_shows_own_and_ancestors_rows_only) {
  b_.Person("S", "Sam Smith", "M", {{"OCCU", "1880", "Farmer"}, {"DEAT", "1900", ""}});
  b_.Person("P", "Pat Smith", "M", {{"BIRT", "1820", ""}});
  b_.Person("B", "Bob Smith", "M", {{"BIRT", "1852", ""}});
  b_.Family("F", "P", "", {"S", "B"}, {{"MARR", "1848", ""}});
  Build("S");
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"His father Pat Smith was born", "He was Farmer", "He died", ""}));
  for (const TGridRow& r : Timeline().Rows()) {
    if (&r != &Timeline().Rows().front()) {
      EXPECT_EQ(r.Age, "");
    }
  }
}

TEST_F(TableEdgeTest, second_own_family_is_a_re_marriage_and_names_with_ampersands_take_the_verb) {
  b_.Person("S", "Sam Smith", "M", {{"BIRT", "1850", ""}});
  b_.Person("W1", "Ann Jones", "F");
  b_.Person("W2", "Bea & Co", "F");
  b_.Family("F1", "S", "W1", {}, {{"MARR", "1875", ""}, {"DIVO", "1880", ""}});
  b_.Family("F2", "S", "W2", {}, {{"MARR", "1885", ""}});
  settings_.MaxAge = 50;
  Build("S");
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"", "He was born", "He married Ann Jones",
                                                      "He divorced Ann Jones", "He re-married Bea re-married Co", "",
                                                      "He was probably dead", ""}));
}

TEST_F(TableEdgeTest, step_limit_hides_families_reached_at_the_limit) {
  //  P = M (MARR 1848) -> S, B ; B = BW (MARR 1880)
  b_.Person("S", "Sam Smith", "M", {{"BIRT", "1850", ""}});
  b_.Person("B", "Bob Smith", "M", {{"BIRT", "1852", ""}});
  b_.Person("BW", "Bea White", "F", {{"BIRT", "1856", ""}});
  b_.Family("F", "", "", {"S", "B"}, {{"MARR", "1848", ""}});
  b_.Family("FB", "B", "BW", {}, {{"MARR", "1880", ""}});
  settings_.MaxDistance = 1;
  Build("S");
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"", "He was born", "His brother Bob Smith was born", "", "He was probably dead", ""}));
  settings_.MaxDistance = 2;
  Build("S");
  EXPECT_EQ(Descriptions()[3], "His brother Bob Smith married Bea White");
}

struct TAgeCase {
  const char* Key;
  const char* Birth;
  int Age;
};

void PrintTo(const TAgeCase& c, std::ostream* os) { *os << c.Key << " born " << c.Birth; }

class AgeAtTest : public ::testing::TestWithParam<TAgeCase> {};

TEST_P(AgeAtTest, counts_whole_years) {
  EXPECT_EQ(AgeAt(TDateKey::FromText(GetParam().Key), TDateKey::FromText(GetParam().Birth)), GetParam().Age);
}

INSTANTIATE_TEST_SUITE_P(Keys, AgeAtTest,
                         ::testing::Values(TAgeCase{"18510312=", "18500312=", 1},   // the first birthday
                                           TAgeCase{"18510311=", "18500312=", 0},   // the day before
                                           TAgeCase{"18500000=", "18500312=", -1},  // same year, no month
                                           TAgeCase{"18510000=", "18500312=", 0},   // next year, no month
                                           TAgeCase{"18750000=", "18500312=", 24},
                                           TAgeCase{"19200000=", "18500000=", 70},
                                           TAgeCase{"19200000=", "", 0}));

// The sentence of each kind, with and without a detail, from the entries of a small family.
TEST_F(TableEdgeTest, each_kind_makes_its_sentence) {
  //   Father = Mother (MARR York)          S = Ann (MARR 1875, DIVO Leeds), S = Bea (no MARR: assumed)
  //          |
  //      S, Jane (no death: assumed)
  b_.Person("Father", "William Smith", "M", {{"DEAT", "1880", ""}});
  b_.Person("Mother", "Mary Brown", "F");
  b_.Person("S", "John Smith", "M",
            {{"BIRT", "12 MAR 1850", "Leeds"}, {"CHR", "1850", ""}, {"OCCU", "1870", "farmer"}, {"OCCU", "1871", ""},
             {"RESI", "1872", "3 Mill Lane, Leeds"}, {"BURI", "1951", "York"}});
  b_.Person("Jane", "Jane Smith", "F", {{"BIRT", "1852", ""}});
  b_.Person("Ann", "Ann Green", "F");
  b_.Person("Bea", "Bea White", "F", {{"BIRT", "1860", ""}});
  b_.Family("FP", "Father", "Mother", {"S", "Jane"}, {{"MARR", "1848", "York"}});
  b_.Family("F1", "S", "Ann", {}, {{"MARR", "1875", ""}, {"DIVO", "1880", "Leeds"}});
  b_.Family("F2", "S", "Bea", {});
  Build("S");
  std::vector<std::string> sentences;
  const TEntryTexts texts = Timeline().Texts();
  for (const auto& [key, e] : Events()) sentences.push_back(texts.Description(e));
  for (const char* expected :
       {"He was born in Leeds", "He was christened", "He was farmer", "He was",
        "He was living in 3 Mill Lane, Leeds", "He was buried in York", "His father William Smith died",
        "His mother Mary Brown married William Smith in York", "He married Ann Green", "He divorced Ann Green in Leeds",
        "He partnered Bea White", "His sister Jane Smith was probably dead"}) {
    EXPECT_NE(std::find(sentences.begin(), sentences.end(), expected), sentences.end()) << expected;
  }
}

TEST(FooterDate, writes_day_month_name_and_year) {
  EXPECT_EQ(FooterDateText("20261214"), "14 Dec 2026");
  EXPECT_EQ(FooterDateText("20260105"), "05 Jan 2026");
}

}  // namespace
}  // namespace yorvane
