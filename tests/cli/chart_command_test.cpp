// yorvane-cli chart, run in-process: the SVG written or printed, the options shared with timeline, errors.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace yorvane::cli
