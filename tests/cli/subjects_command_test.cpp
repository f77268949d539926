// yorvane-cli subjects, run in-process.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/commands.h"
#include "support/pipe_input.h"

namespace yorvane::cli {
namespace {

// The exit code and both captured streams of one in-process run, kept together so each test can
// check all three at once.
struct TRunResult {
  int Code;
  std::string Out, Err;
};

// Runs the command line in-process with string streams standing in for stdout and stderr, then
// returns their text with the code.
TRunResult RunArgs(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = RunCli(args, out, err);
  return {code, out.str(), err.str()};
}

TEST(SubjectsCommand, prints_the_subject_lines_in_list_order) {
  const TRunResult run = RunArgs({"subjects", YORVANE_GEDCOM_DIR "/bronte.ged"});
  EXPECT_EQ(run.Code, 0);
  EXPECT_EQ(run.Err, "");
  // The first 52 bytes are exactly the two Branwell lines (28 bytes and 24 bytes with their
  // newlines), so the list must begin with these two, in this order.
  EXPECT_EQ(run.Out.substr(0, 52), "Branwell, Elizabeth : I0014\nBranwell, Maria : I0002\n");
  EXPECT_NE(run.Out.find("Bront\xC3\xAB, Charlotte : I0005\n"), std::string::npos);
  // Each subject line ends in a newline, so twelve newlines means twelve subjects and no stray
  // text.
  EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), 12);
}

// A file whose ids do not begin with I lists no one by default; each option of readable rows that changes
// the list does so, and --readable does what both do.
TEST(SubjectsCommand, readable_options_list_everyone_with_tidy_names) {
  const std::string file = YORVANE_FIXTURE_DIR "/other_ids.ged";
  // Each case pairs the added options with the exact output. The first three cases print nothing,
  // so names or tidying alone do not widen the list. Listing everyone shows the raw name with the
  // suffix read as the surname. Tidying also rewrites it to Doe, John Henry Jr. and moves it into
  // its sorted place, and --readable gives that same output.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, ""},
      {{"--name-relationships"}, ""},
      {{"--tidy-names"}, ""},
      {{"--list-everyone"}, "[blank], Mary : P3\nDoe, Pat : P1\nJr., John_Henry /Doe/ : P2\n"},  // the suffix taken for the surname
      {{"--readable"}, "[blank], Mary : P3\nDoe, John Henry Jr. : P2\nDoe, Pat : P1\n"},
      {{"--tidy-names", "--list-everyone"}, "[blank], Mary : P3\nDoe, John Henry Jr. : P2\nDoe, Pat : P1\n"},
  };
  for (const auto& [options, lines] : cases) {
    std::vector<std::string> args{"subjects", file};
    args.insert(args.end(), options.begin(), options.end());
    const TRunResult run = RunArgs(args);
    EXPECT_EQ(run.Code, 0);
    // The failure message names the first added option, or nothing for the default case.
    EXPECT_EQ(run.Out, lines) << (options.empty() ? "" : options.front());
  }
}

TEST(SubjectsCommand, example_family_lists_its_people) {
  const TRunResult run = RunArgs({"subjects", YORVANE_SOURCE_DIR "/examples/harrow.ged"});
  EXPECT_EQ(run.Code, 0);
  EXPECT_NE(run.Out.find("Harrow, Thomas : I1\n"), std::string::npos) << run.Out;
}

TEST(SubjectsCommand, file_that_cannot_be_opened_is_named_with_exit_2) {
  const TRunResult run = RunArgs({"subjects", "/nonexistent/family.ged"});
  EXPECT_EQ(run.Code, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find("/nonexistent/family.ged"), std::string::npos);
  // One newline in stderr means the whole error fits on a single line.
  EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1);
}

TEST(SubjectsCommand, folder_is_not_a_file) {
  const TRunResult run = RunArgs({"subjects", YORVANE_SOURCE_DIR "/examples"});
  EXPECT_EQ(run.Code, 2);
  // A folder fails as an unopenable file does: exit 2, with its path in the message.
  EXPECT_NE(run.Err.find("/examples"), std::string::npos);
}

TEST(SubjectsCommand, wrong_arguments_exit_2) {
  // Both no file and two files are refused as wrong arguments.
  EXPECT_EQ(RunArgs({"subjects"}).Code, 2);
  EXPECT_EQ(RunArgs({"subjects", "a.ged", "b.ged"}).Code, 2);
}

TEST(SubjectsCommand, help_documents_it) {
  const TRunResult run = RunArgs({"--help"});
  EXPECT_EQ(run.Code, 0);
  EXPECT_NE(run.Out.find("subjects FILE.ged"), std::string::npos);
}

}  // namespace
}  // namespace yorvane::cli

namespace yorvane::cli {
namespace {

// A pipe (subjects <(cat file.ged)) lists every subject, as the file itself does.
TEST(SubjectsCommand, pipe_lists_every_subject_of_the_file) {
  const std::string path = YORVANE_GEDCOM_DIR "/royal92.ged";
  std::ifstream in(path, std::ios::binary);
  // The whole fixture is read as raw bytes, so the pipe carries exactly what the file holds.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TRunResult piped;
  {
    // The pipe lives only inside this block, so it is gone before the direct run reads the same
    // file.
    const yorvane::testing::TPipeInput pipe(bytes);
    piped = RunArgs({"subjects", pipe.Path()});
  }
  const TRunResult direct = RunArgs({"subjects", path});
  EXPECT_EQ(piped.Code, 0);
  // Pinning 1735 lines makes sure the comparison below is not between two empty outputs.
  EXPECT_EQ(std::count(direct.Out.begin(), direct.Out.end(), '\n'), 1735);
  EXPECT_EQ(piped.Out, direct.Out);
}

// The timeline command reads a pipe as well.
TEST(SubjectsCommand, timeline_reads_a_pipe_too) {
  std::ifstream in(YORVANE_FIXTURE_DIR "/worked_example.ged", std::ios::binary);
  const yorvane::testing::TPipeInput pipe(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  const TRunResult run = RunArgs({"timeline", pipe.Path(), "I1", "--events", ""});
  EXPECT_EQ(run.Code, 0) << run.Err;
  // The marriage row, with its age, shows the piped text was read as a whole GEDCOM file.
  EXPECT_NE(run.Out.find("24\t1875\tHe married Ann Green\n"), std::string::npos) << run.Out;
}

}  // namespace
}  // namespace yorvane::cli
