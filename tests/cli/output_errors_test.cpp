// An output that cannot be written whole (a full disk, a closed output) fails every command that prints,
// in-process through a stream that refuses its bytes and as a real process writing to /dev/full.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "support/cli_run.h"

namespace yorvane::cli {
namespace {

const std::string kExample = YORVANE_FIXTURE_DIR "/worked_example.ged";

// A stream buffer that takes the first bytes it is given, then refuses the rest, as a disk that fills does.
class TFillingBuffer : public std::streambuf {
 public:
  explicit TFillingBuffer(std::size_t room) : room_(room) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (room_ == 0) return traits_type::eof();
    --room_;
    return c;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    const auto taken = static_cast<std::streamsize>(std::min<std::size_t>(room_, static_cast<std::size_t>(count)));
    room_ -= static_cast<std::size_t>(taken);
    (void)text;
    return taken;
  }

 private:
  std::size_t room_;
};

TEST(OutputErrors, a_short_write_to_the_output_fails_each_command_that_prints) {
  const std::vector<std::vector<std::string>> commands{
      {"--help"},
      {"subjects", kExample},
      {"timeline", kExample, "I1", "--today", "2026-12-14", "--events", ""},
      {"timeline", kExample, "I1", "--today", "2026-12-14", "--events", "", "--json"},
      {"chart", kExample, "I1", "--today", "2026-12-14", "--events", ""},
  };
  for (const std::vector<std::string>& args : commands) {
    for (const std::size_t room : {std::size_t{0}, std::size_t{100}}) {
      TFillingBuffer buffer(room);
      std::ostream out(&buffer);
      std::ostringstream err;
      EXPECT_EQ(RunCli(args, out, err), 2) << args[0] << " with room for " << room << " bytes";
      EXPECT_NE(err.str().find("cannot write the output"), std::string::npos) << args[0] << ": " << err.str();
    }
    // With room enough, the same command succeeds.
    std::ostringstream out, err;
    EXPECT_EQ(RunCli(args, out, err), 0) << args[0] << err.str();
  }
}

// The program itself, its output sent to /dev/full: exit 2 and the message, not 0 and a lost output.
TEST(OutputErrors, the_program_writing_to_a_full_device_exits_2) {
  if (!std::ifstream("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const std::string program = std::string(YORVANE_BIN_DIR) + "/yorvane-cli";
  const std::string command = "'" + program + "' timeline '" + kExample +
                              "' I1 --today 2026-12-14 --events '' >/dev/full 2>/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << command;
  EXPECT_EQ(WEXITSTATUS(status), 2) << command;
}

}  // namespace
}  // namespace yorvane::cli
