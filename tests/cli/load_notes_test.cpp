// What a load tells on stderr beside the outputs: here, the lines the reader passed over as damage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/temp_file.h"

namespace yorvane::cli {
namespace {

using testing::RunCliLine;
using testing::TTempFile;

// A level-0 line with an id of megabytes (a file cut into, or bytes that are no GEDCOM): the individual it
// begins is passed over with its lines and told, the rest of the file is read, and every command that loads
// says so once on stderr. A long NOTE is no damage.
TEST(LoadNotes, a_line_with_an_overlong_id_is_passed_over_and_told) {
  const std::string huge(3 * 1024 * 1024, 'X');
  const TTempFile file("0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Kept/\n1 BIRT\n2 DATE 1850\n1 NOTE " + huge + " " + huge +
                       "\n0 @" + huge + "@ INDI\n1 NAME Damage /Under/\n1 BIRT\n2 DATE 1860\n"
                       "0 @I2@ INDI\n1 NAME Bob /Kept/\n1 BIRT\n2 DATE 1870\n0 TRLR\n");
  const std::string told =
      "yorvane-cli: 1 line passed over, with the lines under it, for an id or tag longer than 4096 bytes: line 7\n";
  const std::string path = file.Path();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"subjects", path}, {"timeline", path, "I2", "--events", ""},
        {"chart", path, "I1", "--events", ""}}) {
    const testing::TCliRun run = RunCliLine(args);
    EXPECT_EQ(run.ExitCode, 0) << args[0] << run.Err;
    EXPECT_EQ(run.Err, told) << args[0];
  }
  EXPECT_EQ(RunCliLine({"subjects", path}).Out, "Kept, Ann : I1\nKept, Bob : I2\n");
  EXPECT_EQ(RunCliLine({"timeline", path, "I2", "--events", ""}).Out.find("Damage"), std::string::npos);
}

// Ten line numbers at most; a file without damage tells nothing.
TEST(LoadNotes, many_lines_passed_over_name_the_first_ten) {
  const std::string tag(5000, 'T');
  std::string text = "0 HEAD\n";
  for (int i = 0; i < 12; ++i) text += "1 " + tag + "\n";
  const TTempFile damaged(text + "0 @I1@ INDI\n1 NAME Ann /Kept/\n1 BIRT\n2 DATE 1850\n0 TRLR\n");
  const testing::TCliRun run = RunCliLine({"subjects", damaged.Path()});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err, "yorvane-cli: 12 lines passed over, each with the lines under it, for an id or tag longer "
                     "than 4096 bytes: lines 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, ...\n");
  EXPECT_EQ(run.Out, "Kept, Ann : I1\n");
  EXPECT_EQ(RunCliLine({"subjects", YORVANE_FIXTURE_DIR "/worked_example.ged"}).Err, "");
}

}  // namespace
}  // namespace yorvane::cli
