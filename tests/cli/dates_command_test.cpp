// yorvane-cli dates: the dates that cannot be read, run in-process.
#include <gtest/gtest.h>

#include "support/cli_run.h"

namespace yorvane::cli {
namespace {

using testing::RunCliLine;

constexpr const char* kFixture = YORVANE_FIXTURE_DIR "/unread_dates.ged";

// The unread_dates.ged fixture holds six dates; by default four of them are not read, and with
// --all-dates only the one written "unknown" is left.
TEST(DatesCommand, lists_each_date_not_read_with_its_line_id_and_tag) {
  const auto run = RunCliLine({"dates", kFixture});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err, "");
  // One tab-separated row per unread date under a header row, in the order of the file's lines:
  // the line number, the record's id, the event tag and the date as written.
  EXPECT_EQ(run.Out,
            "line\tid\ttag\tdate\n"
            "7\tI1\tBIRT\tABT 989\n"
            "12\tI1\tOCCU\tAbt. 1016\n"
            "20\tI2\tBURI\tunknown\n"
            "26\tF1\tMARR\tFROM 1015 TO 1016\n");
}

TEST(DatesCommand, every_date_form_leaves_only_what_no_reading_reads) {
  const auto run = RunCliLine({"dates", kFixture, "--all-dates"});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, "line\tid\ttag\tdate\n20\tI2\tBURI\tunknown\n");
}

// The two runs agree: 4 not read less the 3 that --all-dates reads leaves the 1 of the second run.
// Once --all-dates is given, the "read with" row is left out. Options may also come before the
// file.
TEST(DatesCommand, summary_counts_by_form_and_tells_what_every_form_would_read) {
  const auto run = RunCliLine({"dates", "--summary", kFixture});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Out.find("form\tdates\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("not read\t4\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("all dates\t6\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("read with --all-dates\t3\n"), std::string::npos) << run.Out;
  const auto every = RunCliLine({"dates", "--summary", "--all-dates", kFixture});
  EXPECT_NE(every.Out.find("not read\t1\n"), std::string::npos) << every.Out;
  EXPECT_EQ(every.Out.find("read with"), std::string::npos) << every.Out;
}

// Each bad case exits 2 and prints nothing on stdout; the message is searched for anywhere in
// stderr, so whatever stands before it is not checked.
TEST(DatesCommand, bad_command_lines_and_files_exit_2) {
  struct Case {
    std::vector<std::string> Args;
    std::string_view Err;
  };
  const Case cases[] = {
      {{"dates"}, "dates needs one argument"},
      {{"dates", kFixture, kFixture}, "dates needs one argument"},
      {{"dates", kFixture, "--sumary"}, "unknown option \"--sumary\""},
      {{"dates", "/nonexistent/family.ged"}, "cannot open the GEDCOM file \"/nonexistent/family.ged\""},
  };
  for (const Case& c : cases) {
    const auto run = RunCliLine(c.Args);
    EXPECT_EQ(run.ExitCode, 2) << c.Err;
    EXPECT_EQ(run.Out, "") << c.Err;
    EXPECT_NE(run.Err.find(c.Err), std::string::npos) << run.Err;
  }
}

// Only the exit code is checked here: each loading command accepts --all-dates without error.
TEST(DatesCommand, every_command_that_loads_a_file_takes_all_dates) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"subjects", kFixture, "--all-dates"},
        std::vector<std::string>{"timeline", kFixture, "I1", "--all-dates", "--today", "2026-01-01"},
        std::vector<std::string>{"chart", kFixture, "I1", "--all-dates"}}) {
    const auto run = RunCliLine(args);
    EXPECT_EQ(run.ExitCode, 0) << args.front() << ": " << run.Err;
  }
}

}  // namespace
}  // namespace yorvane::cli
