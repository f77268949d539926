// yorvane-cli timeline, run in-process: printed rows, saved files, options and their errors, exit codes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "cli/commands.h"
#include "support/test_files.h"

namespace yorvane::cli {
namespace {

namespace fs = std::filesystem;

// Fixture whose subject I1 is John Smith; most cases below build their timeline from it.
const std::string kExample = YORVANE_FIXTURE_DIR "/worked_example.ged";

using testing::ReadText;
using TRun = testing::TCliRun;

// Puts the command name in front, so each test passes only the timeline's own arguments.
TRun RunTimeline(std::vector<std::string> args) { return testing::RunCliCommand("timeline", std::move(args)); }

// Gives each test an empty folder of its own under the temp directory, named after the test, so
// saved files from one test never meet another's.
class TimelineCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("yorvane_cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Removing first empties a folder that an interrupted earlier run left behind.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(TimelineCommandTest, prints_the_grid_rows_without_the_title_row) {
  // The events path names a file that is never created, yet the run succeeds with empty stderr, so
  // a missing events file is not an error. The fixed --today keeps the output independent of the
  // real date.
  TRun run = RunTimeline({kExample, "I1", "--events", (folder_ / "none.txt").string(), "--today", "2026-12-14"});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err, "");
  // Three tab-separated columns: age, date, text. Rows before the birth have no age, and rows of
  // two empty cells separate the groups. The column headings, which a saved .htm begins with, are
  // not printed.
  EXPECT_EQ(run.Out,
            "\t\tTimeline for John Smith (Id: I1)\n"
            "\t\t\n"
            "\t1820\tHis father William Smith was born\n"
            "\t1825\tHis mother Mary Brown was born\n"
            "\t\t\n"
            "\t12 MAR 1850\tHe was born in Leeds\n"
            "1\t1852\tHis sister Jane Smith was born\n"
            "24\t1875\tHe married Ann Green\n"
            "26\t1877\tHis son Tom Smith was born\n"
            "29\t1880\tHis father William Smith died\n"
            "\t\t\n"
            "69\t1920\tHe died\n"
            "\t\t\n");
}

TEST_F(TimelineCommandTest, options_change_the_timeline) {
  // With --max-distance 1 only relatives one step from Jane are kept. With --max-age 60 she, born
  // 1852, is taken as dead before 1852 + 60 = 1912.
  TRun run = RunTimeline({kExample, "I4", "--events", (folder_ / "none.txt").string(), "--max-distance", "1",
                  "--max-age", "60", "--today", "2026-12-14"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find("Timeline for Jane Smith (Id: I4)"), std::string::npos);
  EXPECT_NE(run.Out.find("BEF 1912\tShe was probably dead"), std::string::npos);
  // Tom is John's son, so to Jane, John's sister, he is a nephew, two steps away and left out.
  EXPECT_EQ(run.Out.find("Tom Smith"), std::string::npos);  // her nephew is two steps away
}

TEST_F(TimelineCommandTest, historic_events_default_to_the_file_beside_the_program) {
  // Asserting first makes a missing file beside the program stop the test with that cause, rather
  // than fail the search below.
  ASSERT_TRUE(fs::exists(YORVANE_BIN_DIR "/HistEvnts.txt"));
  TRun run = RunTimeline({kExample, "I1", "--today", "2026-12-14"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find("30 MAR 1851\tCensus of Great Britain"), std::string::npos) << run.Out;
}

TEST_F(TimelineCommandTest, bad_events_line_is_reported_and_the_build_goes_on) {
  const fs::path events = folder_ / "events.txt";
  // The first line is well formed. The second has a date that cannot be read.
  std::ofstream(events) << "1851 :: Census\nSomeday :: The great flood\n";
  TRun run = RunTimeline({kExample, "I1", "--events", events.string()});
  EXPECT_EQ(run.ExitCode, 0);
  // The bad line is reported with its file and line number on a single line, yet the exit code
  // stays 0.
  EXPECT_EQ(run.Err, "AddEvent Error: Bad date in Someday :: The great flood (in " + events.string() + ", line 2)\n");
  // The good line still becomes a row, with no age.
  EXPECT_NE(run.Out.find("\n\t1851\tCensus\n"), std::string::npos) << run.Out;
}

// One bad-argument case: the arguments, where "EXAMPLE" stands for the fixture path, and a text
// the error must contain.
struct TBadArgs {
  std::vector<std::string> Args;
  const char* Message;
};

// gtest calls this to show a failing parameter, so it prints the arguments separated by spaces.
void PrintTo(const TBadArgs& c, std::ostream* os) {
  for (const std::string& a : c.Args) *os << a << " ";
}

class TimelineCommandBadArgs : public ::testing::TestWithParam<TBadArgs> {};

TEST_P(TimelineCommandBadArgs, exits_2_with_a_clear_message) {
  std::vector<std::string> args = GetParam().Args;
  // Each placeholder is swapped for the fixture path before the run.
  for (std::string& a : args) {
    if (a == "EXAMPLE") a = kExample;
  }
  TRun run = RunTimeline(args);
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find(GetParam().Message), std::string::npos) << run.Err;
  // Every refusal is a single line on stderr and prints nothing on stdout.
  EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
}

// Number options must be whole numbers within their range. Above the top, below the bottom and a
// fraction (12.5) are all refused. --today must be a real date, and 2026-02-29 fails because 2026
// has no 29 February. Other refused cases are a --format value outside the list, --format without
// -o, an unknown option, an option with no value, the wrong count of positional arguments, an
// unopenable file, and an ID that names no individual, including a family's (F1).
INSTANTIATE_TEST_SUITE_P(
    Cases, TimelineCommandBadArgs,
    ::testing::Values(
        TBadArgs{{"EXAMPLE", "I1", "--max-level", "0"}, "--max-level takes a whole number from 1 to 3, not \"0\""},
        TBadArgs{{"EXAMPLE", "I1", "--max-level", "4"}, "--max-level takes a whole number from 1 to 3"},
        TBadArgs{{"EXAMPLE", "I1", "--min-level", "two"}, "--min-level takes a whole number from 1 to 3"},
        TBadArgs{{"EXAMPLE", "I1", "--max-distance", "11"}, "--max-distance takes a whole number from 0 to 10"},
        TBadArgs{{"EXAMPLE", "I1", "--max-age", "49"}, "--max-age takes a whole number from 50 to 130"},
        TBadArgs{{"EXAMPLE", "I1", "--max-age", "131"}, "--max-age takes a whole number from 50 to 130"},
        TBadArgs{{"EXAMPLE", "I1", "--adult-age", "26"}, "--adult-age takes a whole number from 10 to 25"},
        TBadArgs{{"EXAMPLE", "I1", "--adult-age", "12.5"}, "--adult-age takes a whole number from 10 to 25"},
        TBadArgs{{"EXAMPLE", "I1", "--font-size", "0"}, "--font-size takes a whole number from 1 to 400"},
        TBadArgs{{"EXAMPLE", "I1", "--head-text-colour", "16777216"},
                 "--head-text-colour takes a whole number from 0 to 16777215"},
        TBadArgs{{"EXAMPLE", "I1", "--head-back-colour", "-1"},
                 "--head-back-colour takes a whole number from 0 to 16777215"},
        TBadArgs{{"EXAMPLE", "I1", "--today", "2026-02-29"}, "--today takes a date YYYY-MM-DD"},
        TBadArgs{{"EXAMPLE", "I1", "--today", "2026-13-01"}, "--today takes a date YYYY-MM-DD"},
        TBadArgs{{"EXAMPLE", "I1", "--today", "20261214"}, "--today takes a date YYYY-MM-DD"},
        TBadArgs{{"EXAMPLE", "I1", "-o", "x.docx", "--format", "docx"},
                 "--format takes xlsx, ods, xls, csv, txt, html or pdf"},
        TBadArgs{{"EXAMPLE", "I1", "--format", "csv"}, "--format goes with -o FILE"},
        TBadArgs{{"EXAMPLE", "I1", "--colour"}, "unknown option \"--colour\""},
        TBadArgs{{"EXAMPLE", "I1", "--events"}, "--events needs a value"},
        TBadArgs{{"EXAMPLE"}, "timeline takes a GEDCOM file and the ID of an individual"},
        TBadArgs{{"EXAMPLE", "I1", "extra"}, "timeline takes a GEDCOM file and the ID of an individual"},
        TBadArgs{{"/nonexistent/family.ged", "I1"}, "cannot open the GEDCOM file \"/nonexistent/family.ged\""},
        TBadArgs{{"EXAMPLE", "I99"}, "\"I99\" names no individual in"},
        TBadArgs{{"EXAMPLE", "F1"}, "\"F1\" names no individual in"}));

// A timeline of over 65,536 rows fits delimited text whole: every row is written and the save succeeds,
// where the .xls that cannot hold it is told cut and fails.
TEST_F(TimelineCommandTest, a_timeline_longer_than_an_xls_is_whole_in_csv_and_txt) {
  // The events file goes in the test's folder, so TearDown removes it.
  const fs::path events = folder_ / "many.txt";
  {
    std::ofstream out(events, std::ios::binary);
    // Seventy thousand events, all in 1900, each numbered so the last one can be searched for.
    for (int n = 0; n < 70000; ++n) out << "1900 :: Event " << n << "\n";
  }
  const std::vector<std::string> base{kExample, "I1", "--events", events.string(), "--today", "2026-12-14"};
  // Both delimited formats are tried, since neither should have a row limit.
  for (const char* name : {"long.csv", "long.txt"}) {
    std::vector<std::string> args = base;
    args.insert(args.end(), {"-o", (folder_ / name).string()});
    const TRun run = RunTimeline(args);
    EXPECT_EQ(run.ExitCode, 0) << name << run.Err;
    EXPECT_EQ(run.Err, "") << name;
    const std::string text = ReadText(folder_ / name);
    // More newlines than events: every event row was written, with the subject's own rows besides.
    EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 70000) << name;
    EXPECT_NE(text.find("Event 69999"), std::string::npos) << name;
    // The footer comes after the last row, so finding it shows the file was not cut short.
    EXPECT_NE(text.find("Produced by Yorvane"), std::string::npos) << name;  // the footer, after the last row
  }
  std::vector<std::string> args = base;
  args.insert(args.end(), {"-o", (folder_ / "long.xls").string()});
  const TRun xls = RunTimeline(args);
  // Exit 1 marks a save that could not hold everything, apart from the exit 2 of a bad argument.
  EXPECT_EQ(xls.ExitCode, 1);
  EXPECT_NE(xls.Err.find("does not support more than 65536 rows"), std::string::npos) << xls.Err;
}

TEST_F(TimelineCommandTest, saves_by_extension_and_prints_nothing) {
  const fs::path csv = folder_ / "john.csv";
  const fs::path txt = folder_ / "john.txt";
  for (const fs::path& file : {csv, txt}) {
    // With -o the timeline goes to the file only, and nothing is printed.
    TRun run = RunTimeline({kExample, "I1", "--events", "", "--today", "2026-12-14", "-o", file.string()});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
  }
  const std::string csvText = ReadText(csv);
  EXPECT_NE(csvText.find("24,1875,He married Ann Green"), std::string::npos) << csvText;
  // The --today date is written into the saved file as 14 Dec 2026.
  EXPECT_NE(csvText.find("14 Dec 2026"), std::string::npos);
  EXPECT_NE(ReadText(txt).find("24\t1875\tHe married Ann Green"), std::string::npos);
}

// --format csv writes commas and --format txt tabs, whatever the extension; without it the extension decides.
TEST_F(TimelineCommandTest, chosen_text_format_decides_its_separator) {
  // (file name, --format or empty, the row as saved)
  const std::vector<std::vector<std::string>> cases{{"john.CSV", "txt", "24\t1875\tHe married Ann Green"},
                                                    {"john.dat", "csv", "24,1875,He married Ann Green"},
                                                    {"john.xlsx", "csv", "24,1875,He married Ann Green"},
                                                    {"john.csv", "", "24,1875,He married Ann Green"},
                                                    {"john.dat", "", "24\t1875\tHe married Ann Green"}};
  // From the cases: --format wins over the extension, whatever its case (john.CSV with txt gives
  // tabs). Without --format, .csv gives commas and an unknown extension such as .dat gives tabs.
  for (const auto& c : cases) {
    std::vector<std::string> args{kExample, "I1", "--events", "", "-o", (folder_ / c[0]).string()};
    if (!c[1].empty()) args.insert(args.end(), {"--format", c[1]});
    TRun run = RunTimeline(args);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    // Only the one row is checked, because it is enough to tell the separator.
    EXPECT_NE(ReadText(folder_ / c[0]).find(c[2]), std::string::npos) << c[0] << " " << c[1];
  }
}

// -o with an empty name is a bad argument, not a timeline printed to the screen.
TEST_F(TimelineCommandTest, empty_output_name_is_refused) {
  // The empty value is given explicitly, so -o is present but names nothing.
  TRun run = RunTimeline({kExample, "I1", "--events", "", "-o", ""});
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find("-o needs a file name"), std::string::npos) << run.Err;
}

// Types are chosen by extension in any letter case, or by --format whatever the name ends with
// (john.ods.bak with xls). A .htm is not taken as HTML: it is saved as tab text, which begins with
// the headings.
TEST_F(TimelineCommandTest, spreadsheet_type_follows_the_extension_or_the_chosen_format) {
  // (file name, --format or empty, the first bytes of the file: a ZIP package, a compound file, a web page or
  // a PDF document)
  const std::vector<std::vector<std::string>> cases{{"john.xlsx", "", "PK"},
                                                    {"john.ods", "", "PK"},
                                                    {"john.xls", "", "\xD0\xCF\x11\xE0"},
                                                    {"john.ods.bak", "xls", "\xD0\xCF\x11\xE0"},
                                                    {"JOHN.XLSX", "", "PK"},
                                                    {"john.html", "", "<!DOCTYPE html>"},
                                                    {"John.HTML", "", "<!DOCTYPE html>"},
                                                    {"john.txt", "html", "<!DOCTYPE html>"},
                                                    {"john.htm", "", "Age\tDate\tTimeline for John Smith"},
                                                    {"john.pdf", "", "%PDF-"},
                                                    {"John.PDF", "", "%PDF-"},
                                                    {"john.html.out", "pdf", "%PDF-"}};
  for (const auto& c : cases) {
    std::vector<std::string> args{kExample, "I1", "--events", "", "-o", (folder_ / c[0]).string()};
    if (!c[1].empty()) args.insert(args.end(), {"--format", c[1]});
    TRun run = RunTimeline(args);
    EXPECT_EQ(run.ExitCode, 0) << c[0] << ": " << run.Err;
    EXPECT_EQ(run.Out, "");
    // Only the first bytes are compared: enough to tell the file's type apart.
    EXPECT_EQ(ReadText(folder_ / c[0]).substr(0, c[2].size()), c[2]) << c[0];
  }
}

TEST_F(TimelineCommandTest, saving_into_a_missing_folder_fails_with_one_line) {
  // The parent folder is never made, so the save must fail.
  const fs::path out = folder_ / "missing" / "john.csv";
  TRun run = RunTimeline({kExample, "I1", "--events", "", "-o", out.string()});
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find("cannot save \"" + out.string() + "\""), std::string::npos) << run.Err;
  EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1);
  // A failed save leaves no file behind.
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace yorvane::cli

namespace yorvane::cli {
namespace {

// A subject whose texts hold tabs, line breaks and formulas, in a file whose name is Latin-1.
const std::string kAwkward =
    "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann\t/Lee/\n1 SEX F\n1 BIRT\n2 DATE 1850\n2 PLAC York\n"
    "1 OCCU Smith\tand\n2 CONT cooper\n2 DATE 1870\n0 TRLR\n";

// Each process gets its own folder, named by process ID. It holds a GEDCOM file with a Latin-1
// name, and events whose texts begin with = and @.
class AwkwardTimelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("yorvane_cli_awkward_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    // The name holds one byte that is not valid UTF-8.
    ged_ = (folder_ / "caf\xE9.ged").string();
    std::ofstream(ged_, std::ios::binary) << kAwkward;
    events_ = (folder_ / "events.txt").string();
    // The two event texts begin with = and @, so they would be read as formulas if left unguarded.
    std::ofstream(events_, std::ios::binary) << "1860 :: =HYPERLINK(\"x\")\n1861 :: @SUM(A1)\n";
  }
  void TearDown() override { fs::remove_all(folder_); }
  // Every run uses the same file, subject, events and date; tests add only output options.
  TRun Run(std::vector<std::string> more) {
    std::vector<std::string> args{ged_, "I1", "--events", events_, "--today", "2026-12-14"};
    args.insert(args.end(), more.begin(), more.end());
    return RunTimeline(args);
  }
  fs::path folder_;
  std::string ged_;
  std::string events_;
};

// The printed timeline has one line a row: a tab or CONT line inside a cell is a blank.
TEST_F(AwkwardTimelineTest, printed_rows_stay_on_their_lines) {
  const TRun run = Run({});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // The tab in the occupation and its CONT line both become single spaces, so the text stays in
  // its cell.
  EXPECT_NE(run.Out.find("20\t1870\tShe was Smith and cooper\n"), std::string::npos) << run.Out;
  // Exactly two tabs on each line means three columns on every printed row, the name's tab
  // included.
  for (std::size_t start = 0; start < run.Out.size();) {
    const std::size_t end = run.Out.find('\n', start);
    const std::string line = run.Out.substr(start, end - start);
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 2) << line;
    start = end + 1;
  }
}

// Tab-delimited text keeps one line a row with three columns, and guards a formula with an apostrophe.
TEST_F(AwkwardTimelineTest, tab_delimited_rows_stay_whole_and_formulas_are_guarded) {
  const fs::path out = folder_ / "t.txt";
  const TRun run = Run({"-o", out.string()});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const std::string text = ReadText(out);
  // Saved text ends each row with a carriage return and a newline, unlike the printed rows.
  EXPECT_NE(text.find("20\t1870\tShe was Smith and cooper\r\n"), std::string::npos) << text;
  // An apostrophe before the = or @ keeps a spreadsheet from running the text as a formula.
  EXPECT_NE(text.find("\t1860\t'=HYPERLINK(\"x\")\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\t1861\t'@SUM(A1)\r\n"), std::string::npos) << text;
  EXPECT_EQ(Run({"-o", (folder_ / "t.csv").string()}).ExitCode, 0);
  // In CSV the guarded text is also quoted, with its inner quotes doubled.
  EXPECT_NE(ReadText(folder_ / "t.csv").find(",1860,\"'=HYPERLINK(\"\"x\"\")\"\r\n"), std::string::npos);
}

// A file name that is not UTF-8 reaches the footer as U+FFFD: the .xls is saved (it was refused as ANSI
// text), and the .xlsx and .ods open in real readers; a font name with a control character as well.
TEST_F(AwkwardTimelineTest, latin1_file_name_and_control_in_the_font_give_files_that_open) {
  for (const char* name : {"t.xls", "t.xlsx", "t.ods"}) {
    // The literal is split so the hex escape ends after 01. Otherwise the F of Font would join it
    // as a third hex digit.
    const TRun run = Run({"--font", "Bad\x01" "Font\xE9", "-o", (folder_ / name).string()});
    EXPECT_EQ(run.ExitCode, 0) << name << ": " << run.Err;
  }
  // The script prints the last value of column C of the .xlsx, the font of its A1, and whether the
  // .ods has rows. It also prints the last row's third cell in the .xls. A module that fails to
  // import gives a nonzero exit.
  const std::string script = R"(import sys, openpyxl, odf.opendocument, odf.table, odf.text, xlrd
folder = sys.argv[1]
sheet = openpyxl.load_workbook(folder + '/t.xlsx').active
print([c.value for c in sheet['C']][-1])
print(sheet['A1'].font.name)
doc = odf.opendocument.load(folder + '/t.ods')
print(len(doc.spreadsheet.getElementsByType(odf.table.TableRow)) > 0)
book = xlrd.open_workbook(folder + '/t.xls')
print(book.sheet_by_index(0).cell_value(book.sheet_by_index(0).nrows - 1, 2))
)";
  const auto result = test::RunPython(folder_, script, folder_.string());
  ASSERT_EQ(result.ExitCode, 0) << result.Output;
  EXPECT_NE(result.Output.find("from file caf\xEF\xBF\xBD.ged\n"), std::string::npos) << result.Output;
  // The same split keeps the F of Font out of the escape before it. Both bad bytes must come out
  // as U+FFFD.
  EXPECT_NE(result.Output.find("Bad\xEF\xBF\xBD" "Font\xEF\xBF\xBD\n"), std::string::npos) << result.Output;
  EXPECT_NE(result.Output.find("True\n"), std::string::npos) << result.Output;
}

// A text longer than a cell of the format holds is cut and told: exit 1, or 0 with --allow-cut.
TEST_F(AwkwardTimelineTest, cut_text_is_told_and_fails_unless_allowed) {
  // Rewrites the subject with a 40,000-character occupation, longer than a cell of .xls or .xlsx
  // is told to hold.
  std::ofstream(ged_, std::ios::binary) << "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE 1850\n"
                                        << "1 OCCU " << std::string(40000, 'x') << "\n2 DATE 1870\n0 TRLR\n";
  for (const char* name : {"t.xls", "t.xlsx"}) {
    const std::string out = (folder_ / name).string();
    TRun run = Run({"-o", out});
    // Without --allow-cut, a cut text fails the save with exit 1.
    EXPECT_EQ(run.ExitCode, 1) << name;
    EXPECT_NE(run.Err.find("Text value exceeds"), std::string::npos) << run.Err;
    run = Run({"-o", out, "--allow-cut"});
    EXPECT_EQ(run.ExitCode, 0) << name;
    // Allowed, the save succeeds but the cut is still reported on stderr.
    EXPECT_NE(run.Err.find("Text value exceeds"), std::string::npos) << run.Err;
  }
  // The same text in an .ods is saved without a cut, so the run exits 0.
  EXPECT_EQ(Run({"-o", (folder_ / "t.ods").string()}).ExitCode, 0);  // .ods holds the whole text
}

}  // namespace
}  // namespace yorvane::cli
