// yorvane-cli chart, run in-process: the SVG written or printed, the options shared with timeline, errors.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_run.h"

namespace yorvane::cli {
namespace {

namespace fs = std::filesystem;
using testing::TCliRun;

const std::string kExample = YORVANE_FIXTURE_DIR "/worked_example.ged";

TCliRun RunChart(std::vector<std::string> args) { return testing::RunCliCommand("chart", std::move(args)); }

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ChartCommand, writes_the_svg_to_the_file_or_prints_it) {
  const fs::path file = fs::temp_directory_path() / ("yorvane_chart_" + std::to_string(::getpid()) + ".svg");
  TCliRun run = RunChart({kExample, "I1", "--today", "2026-12-14", "-o", file.string()});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, "");
  std::ifstream in(file, std::ios::binary);
  std::stringstream saved;
  saved << in.rdbuf();
  fs::remove(file);
  EXPECT_EQ(CountOf(saved.str(), "<g class=\"lane\""), 6u);

  TCliRun printed = RunChart({kExample, "I1", "--today", "2026-12-14"});
  EXPECT_EQ(printed.ExitCode, 0);
  EXPECT_EQ(printed.Out, saved.str());
}

// The selection options of timeline choose the lanes; the font options the chart's font.
TEST(ChartCommand, takes_the_options_of_timeline) {
  TCliRun run = RunChart({kExample, "I1", "--max-distance", "1", "--max-age", "50", "--font", "Carlito",
                       "--font-size", "10", "--pixels-per-year", "2.5", "--today", "2026-12-14"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find("font-family=\"&apos;Carlito&apos;, sans-serif\" font-size=\"10\""), std::string::npos);
  EXPECT_NE(run.Out.find("BEF 1875: His mother Mary Brown was probably dead"), std::string::npos);  // 1825 + 50
  EXPECT_EQ(CountOf(run.Out, "<g class=\"lane\""), 6u);
}

TEST(ChartCommand, errors_exit_2_with_a_message) {
  struct TCase {
    std::vector<std::string> Args;
    std::string Message;
  };
  const std::vector<TCase> cases{
      {{kExample}, "yorvane-cli chart: chart takes a GEDCOM file and the ID of an individual"},
      {{kExample, "I1", "--format", "xlsx", "-o", "x.svg"}, "yorvane-cli chart: chart writes SVG only"},
      {{kExample, "I1", "-o", "x.xlsx"}, "yorvane-cli chart: chart writes SVG only: name the file .svg, not \"x.xlsx\""},
      {{kExample, "I1", "-o", "chart"}, "yorvane-cli chart: chart writes SVG only: name the file .svg"},
      {{kExample, "I1", "--pixels-per-year", "0"}, "yorvane-cli chart: --pixels-per-year takes a number from 0.1"},
      {{kExample, "I1", "--pixels-per-year"}, "yorvane-cli chart: --pixels-per-year needs a value"},
      {{kExample, "I1", "--max-lanes", "-1"}, "yorvane-cli chart: --max-lanes takes a whole number (0 for all), not \"-1\""},
      {{kExample, "I1", "--max-lanes", "2x"}, "yorvane-cli chart: --max-lanes takes a whole number"},
      {{kExample, "I99"}, "yorvane-cli chart: \"I99\" names no individual"},
      {{kExample, "I1", "-o", "/nonexistent-folder/chart.svg"}, "yorvane-cli chart: cannot save \"/nonexistent-folder/chart.svg\""},
  };
  for (const TCase& c : cases) {
    TCliRun run = RunChart(c.Args);
    EXPECT_EQ(run.ExitCode, 2) << c.Message;
    EXPECT_TRUE(run.Err.starts_with(c.Message)) << run.Err;
    EXPECT_EQ(run.Out, "");
  }
}

// A family of a couple with 30 children, each with a child: 62 lanes, the grandchildren two steps away.
std::string BigFamily() {
  std::string ged = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n1 BIRT\n2 DATE 1800\n1 FAMS @F1@\n"
                    "0 @I2@ INDI\n1 NAME Ann /Green/\n1 SEX F\n1 BIRT\n2 DATE 1805\n1 FAMS @F1@\n";
  std::string families = "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n";
  std::string childFamilies;
  for (int i = 0; i < 30; ++i) {
    const std::string child = "C" + std::to_string(i);
    const std::string grandchild = "G" + std::to_string(i);
    const std::string family = "F" + std::to_string(i + 2);
    ged += "0 @" + child + "@ INDI\n1 NAME Child" + std::to_string(i) + " /Smith/\n1 SEX M\n1 BIRT\n2 DATE " +
           std::to_string(1825 + i) + "\n1 FAMC @F1@\n1 FAMS @" + family + "@\n";
    ged += "0 @" + grandchild + "@ INDI\n1 NAME Grandchild" + std::to_string(i) + " /Smith/\n1 SEX F\n1 BIRT\n2 DATE " +
           std::to_string(1860 + i) + "\n1 FAMC @" + family + "@\n";
    families += "1 CHIL @" + child + "@\n";
    childFamilies += "0 @" + family + "@ FAM\n1 HUSB @" + child + "@\n1 CHIL @" + grandchild + "@\n";
  }
  return ged + families + childFamilies + "0 TRLR\n";
}

// --max-lanes keeps the lanes nearest the subject and tells on stderr how many it left out; 0 draws all, and
// under the cap (the default of 2,000 here) nothing is said.
TEST(ChartCommand, max_lanes_caps_the_lanes_and_tells_what_it_left_out) {
  const fs::path ged = fs::temp_directory_path() / ("yorvane_big_family_" + std::to_string(::getpid()) + ".ged");
  {
    std::ofstream out(ged, std::ios::binary);
    out << BigFamily();
  }
  struct TCase {
    std::vector<std::string> Flags;
    std::size_t Lanes;
    std::string Err;
  };
  const std::vector<TCase> cases{
      {{}, 62, ""},
      {{"--max-lanes", "0"}, 62, ""},
      {{"--max-lanes", "62"}, 62, ""},
      {{"--max-lanes", "32"}, 32,
       "yorvane-cli chart: 30 lanes of the farthest relatives are left out: the chart shows the 32 nearest the "
       "subject. (--max-lanes 0 draws all)\n"},
      {{"--max-lanes", "61"}, 61,
       "yorvane-cli chart: 1 lane of the farthest relatives is left out: the chart shows the 61 nearest the "
       "subject. (--max-lanes 0 draws all)\n"},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> args{ged.string(), "I1", "--today", "2026-12-14"};
    args.insert(args.end(), c.Flags.begin(), c.Flags.end());
    TCliRun run = RunChart(args);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, c.Err);
    EXPECT_EQ(CountOf(run.Out, "<g class=\"lane\""), c.Lanes);
    // The nearest are the parents and their children; the grandchildren go first (each named by its label and
    // by the tooltip of its bar).
    EXPECT_EQ(CountOf(run.Out, ">Grandchild"), 2 * (c.Lanes - 32)) << c.Lanes;
  }
  fs::remove(ged);
}

// Out of memory, the command says so in words and fails; it never names a C++ type or dies of a signal. The
// program runs with its address space limited, from a size too small to load its libraries up by 2 MB until it
// succeeds: every size between fails at some step of the command.
TEST(ChartCommand, out_of_memory_is_told_in_words) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
#endif
#endif
  const std::string program = std::string(YORVANE_BIN_DIR) + "/yorvane-cli";
  const std::string royal = std::string(YORVANE_GEDCOM_DIR) + "/royal92.ged";
  std::size_t toldInWords = 0;
  std::size_t succeeded = 0;
  for (long megabytes = 24; megabytes <= 1024 && succeeded == 0; megabytes += 2) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit limit{rlim_t(megabytes) << 20, rlim_t(megabytes) << 20};
      setrlimit(RLIMIT_AS, &limit);
      dup2(pipeEnds[1], 2);
      if (freopen("/dev/null", "w", stdout) == nullptr) _exit(126);
      close(pipeEnds[0]);
      execl(program.c_str(), program.c_str(), "chart", royal.c_str(), "I1", "--max-lanes", "0", "--events", "",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(pipeEnds[1]);
    std::string err;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) err.append(buffer, std::size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << megabytes << " MB: killed by signal " << WTERMSIG(status) << "\n" << err;
    EXPECT_EQ(err.find("bad_alloc"), std::string::npos) << megabytes << " MB: " << err;
    if (WEXITSTATUS(status) == 0) {
      ++succeeded;
    } else if (WEXITSTATUS(status) == 127 && err.find("error while loading shared libraries") != std::string::npos) {
      continue;  // too little even to start
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 2) << megabytes << " MB: " << err;
      EXPECT_TRUE(err.starts_with("yorvane-cli chart: not enough memory to ")) << megabytes << " MB: " << err;
      EXPECT_NE(err.find("; try a step limit"), std::string::npos) << err;
      ++toldInWords;
    }
  }
  EXPECT_GT(toldInWords, 0u);
  EXPECT_GT(succeeded, 0u);
}

}  // namespace
}  // namespace yorvane::cli
