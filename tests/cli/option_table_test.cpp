// The options of a command as data: the command line read by them, the --help lines written from them, and
// the settings' options alike in every command that builds a timeline.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/option_table.h"
#include "support/cli_run.h"
#include "timeline/timeline_settings.h"

namespace yorvane::cli {
namespace {

using testing::RunCliCommand;
using testing::RunCliLine;

struct TSample {
  bool Loud = false;
  std::vector<std::string> Names;
};

TOptionTable<TSample> SampleOptions() {
  TOptionTable<TSample> table{
      FlagOption<TSample>("--loud", "speak up", [](TSample& s) { s.Loud = true; }),
      ValueOption<TSample>("--name", "NAME", "a name,\ntaken as often as given",
                           [](TSample& s, const std::string& v) { s.Names.push_back(v); }),
      ValueOption<TSample>("--a-very-long-option-name", "VALUE", "beside it, one blank apart",
                           [](TSample&, const std::string&) {}),
      FlagOption<TSample>("--quiet", {}, [](TSample&) {}),
  };
  TOption<TSample> own = FlagOption<TSample>("--own", "--own, a line of its own", [](TSample&) {});
  own.HelpOnItsOwn = true;
  table.push_back(own);
  return table;
}

TEST(OptionTable, reads_options_values_and_the_other_arguments_in_order) {
  TSample sample;
  const std::vector<std::string> rest =
      ReadCommandLine(SampleOptions(), {"a.ged", "--name", "-x", "-", "--loud", "--name", "", "I1"}, sample);
  EXPECT_EQ(rest, (std::vector<std::string>{"a.ged", "-", "I1"}));
  EXPECT_TRUE(sample.Loud);
  // A value is the next argument whatever it is: one beginning with "-", or an empty one.
  EXPECT_EQ(sample.Names, (std::vector<std::string>{"-x", ""}));
}

TEST(OptionTable, a_bad_command_line_is_told_as_today) {
  struct TCase {
    std::vector<std::string> Args;
    std::string Message;
  };
  for (const TCase& c : std::vector<TCase>{
           {{"a.ged", "--name"}, "--name needs a value"},
           {{"--loudly"}, "unknown option \"--loudly\" (see yorvane-cli --help)"},
           {{"-o"}, "unknown option \"-o\" (see yorvane-cli --help)"},
           // Options are matched whole: a value glued on is not taken apart.
           {{"--name=x"}, "unknown option \"--name=x\" (see yorvane-cli --help)"},
       }) {
    TSample sample;
    try {
      ReadCommandLine(SampleOptions(), c.Args, sample);
      ADD_FAILURE() << "no error for " << c.Args.front();
    } catch (const ECommandError& e) {
      EXPECT_EQ(e.what(), c.Message);
    }
  }
}

TEST(OptionTable, help_lines_set_the_help_in_one_column_and_leave_out_the_unlisted) {
  EXPECT_EQ(OptionLines(SampleOptions()),
            "      --loud                 speak up\n"
            "      --name NAME            a name,\n"
            "                             taken as often as given\n"
            "      --a-very-long-option-name VALUE beside it, one blank apart\n"
            "      --own, a line of its own\n");
}

// The whole --help text, which scripts and the tests of each command read parts of.
TEST(OptionTable, help_is_the_text_it_has_always_been) {
  std::ifstream file(YORVANE_FIXTURE_DIR "/cli/help.txt", std::ios::binary);
  std::ostringstream expected;
  expected << file.rdbuf();
  ASSERT_FALSE(expected.str().empty());
  EXPECT_EQ(HelpText(), expected.str());
  const auto run = RunCliLine({"--help"});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, expected.str());
}

// Every command that builds a timeline takes the numbers of the settings within their limits, and refuses a
// number just outside them with the same message.
TEST(OptionTable, every_building_command_refuses_a_setting_just_outside_its_limits) {
  const std::string example = YORVANE_SOURCE_DIR "/examples/harrow.ged";
  for (const std::string command : {"timeline", "timelines", "chart"}) {
    for (const TNumberSetting* number : NumberSettings()) {
      for (const long value : {number->Low - 1, number->High + 1}) {
        std::vector<std::string> args{example};
        if (command != "timelines") args.push_back("I1");
        args.insert(args.end(), {number->CliOption, std::to_string(value)});
        const auto run = RunCliCommand(command, args);
        EXPECT_EQ(run.ExitCode, 2) << command << " " << number->CliOption << " " << value;
        EXPECT_EQ(run.Err, "yorvane-cli " + command + ": " + number->CliOption + " takes a whole number from " +
                               std::to_string(number->Low) + " to " + std::to_string(number->High) + ", not \"" +
                               std::to_string(value) + "\"\n");
      }
    }
  }
}

}  // namespace
}  // namespace yorvane::cli
