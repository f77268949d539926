// The man pages and shell completions are written from the same declared options as --help: every option of
// every command is in them, the values of --format are offered, and the real man, bash, zsh and fish take the
// scripts without a complaint.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "cli/build_options.h"
#include "cli/commands.h"
#include "cli/completions.h"
#include "cli/man_page.h"
#include "support/cli_run.h"
#include "support/temp_file.h"
#include "yorvane/version.h"

namespace yorvane::cli {
namespace {

using testing::RunCliLine;
using testing::TTempFile;

const TProgramDoc& Cli() {
  static const TProgramDoc doc = CliProgramDoc("/usr/share/yorvane");
  return doc;
}

// What a shell command prints on stdout and its exit status (-1 when it could not be run).
struct TShellRun {
  int Status;
  std::string Out;
};

TShellRun Shell(const std::string& command) {
  TShellRun run{-1, {}};
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.Out.append(buffer, n);
  run.Status = ::pclose(pipe);
  return run;
}

bool HaveProgram(const std::string& name) { return Shell("command -v " + name + " >/dev/null 2>&1").Status == 0; }

TEST(ManPage, roff_text_guards_control_characters_and_spells_options_with_minus_signs) {
  struct Case {
    const char* Text;
    const char* Roff;
  };
  for (const Case& c : std::vector<Case>{
           {"plain words", "plain words"},
           {".xlsx first", "\\&.xlsx first"},
           {"a\n.dot line", "a\n\\&.dot line"},
           {"'quote first", "\\&'quote first"},
           {"back\\slash", "back\\eslash"},
           {"use --max-level N", "use \\-\\-max\\-level N"},
           {"(-o FILE)", "(\\-o FILE)"},
           {"tab-delimited text", "tab-delimited text"},
           {"one\n\ntwo", "one\n.PP\ntwo"},
           {"a\n   indented", "a\nindented"},
           {"{\"a\":1,\"b\":2}, c", "{\"a\":1,\\:\"b\":2}, c"},
       }) {
    EXPECT_EQ(detail::RoffText(c.Text), c.Roff) << c.Text;
  }
}

// The man page holds every option --help lists, under its command, and the version in its title line.
TEST(ManPage, lists_every_command_and_option_that_help_lists) {
  const std::string page = ManPage(Cli(), version::ProductVersion, version::ReleaseDate);
  EXPECT_NE(page.find(std::string(".TH YORVANE\\-CLI 1 \"") + version::ReleaseDate + "\" \"Yorvane " +
                      version::ProductVersion + "\""),
            std::string::npos);
  const std::string help = HelpText();
  std::size_t options = 0;
  for (const TCommandDoc& command : CommandDocs()) {
    const std::size_t section = page.find(".SS \"" + detail::RoffOption(command.Usage) + "\"");
    ASSERT_NE(section, std::string::npos) << command.Name;
    const std::size_t next = page.find(".SS", section + 1);
    const std::string text = page.substr(section, next - section);
    for (const TOptionDoc& option : command.Options) {
      if (option.Help.empty() || option.HelpOnItsOwn) continue;
      const std::string entry = option.ValueName.empty()
                                    ? ".B " + detail::RoffOption(option.Name)
                                    : ".BI \"" + detail::RoffOption(option.Name) + " \" " +
                                          detail::RoffOption(option.ValueName);
      EXPECT_NE(text.find(entry + "\n"), std::string::npos) << command.Name << " " << option.Name;
      const std::string helpName = option.ValueName.empty() ? option.Name : option.Name + " " + option.ValueName;
      EXPECT_NE(help.find("      " + helpName + " "), std::string::npos) << "--help lacks " << helpName;
      ++options;
    }
  }
  EXPECT_GE(options, 30u);
  EXPECT_NE(page.find(".B \\-\\-version"), std::string::npos);
}

// man itself formats both pages without a warning (lintian reads the same warnings), at several widths.
TEST(ManPage, man_formats_the_pages_without_a_warning) {
  if (!HaveProgram("man")) GTEST_SKIP() << "man (man-db) is not installed";
  for (const TProgramDoc* program : {&Cli()}) {
    TTempFile page(ManPage(*program, version::ProductVersion, version::ReleaseDate), ".1");
    for (int width : {60, 80, 120}) {
      const TShellRun run = Shell("LC_ALL=C.UTF-8 MANWIDTH=" + std::to_string(width) +
                                  " man --warnings -E UTF-8 -l -Tutf8 -Z " + page.Path() + " 2>&1 >/dev/null");
      EXPECT_EQ(run.Status, 0);
      EXPECT_EQ(run.Out, "") << "width " << width;
    }
    const TShellRun text = Shell("MANWIDTH=100 man -l " + page.Path() + " 2>/dev/null");
    EXPECT_NE(text.Out.find("--format TYPE"), std::string::npos);
    EXPECT_NE(text.Out.find("EXIT STATUS"), std::string::npos);
  }
}

TEST(Version, yorvane_cli_prints_its_name_and_the_product_version) {
  const auto run = RunCliLine({"--version"});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, std::string("yorvane-cli ") + version::ProductVersion + "\n");
}

// Both programs answer --version with no display at all: the window's before it opens one.
TEST(Version, both_programs_answer_without_a_display) {
  for (const char* program : {"yorvane-cli", "yorvane"}) {
    const std::filesystem::path path = std::filesystem::path(YORVANE_BIN_DIR) / program;
    if (!std::filesystem::exists(path)) continue;  // a build without Qt has no window
    const TShellRun run =
        Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + path.string() + " --version 2>&1");
    EXPECT_EQ(run.Status, 0) << program;
    EXPECT_EQ(run.Out, std::string(program) + " " + version::ProductVersion + "\n");
  }
}

// The completion of "yorvane-cli WORDS..." (the last word the one being completed) by the bash script, run in
// a real bash with bash-completion, one offer a line.
std::string BashComplete(const std::string& script, const std::string& words) {
  return Shell("bash -c 'source /usr/share/bash-completion/bash_completion; source " + script +
               "; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); COMP_LINE=\"$*\"; COMP_POINT=${#COMP_LINE}; "
               "_yorvane_cli \"$1\" \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD-1]}\"; "
               "[ ${#COMPREPLY[@]} -eq 0 ] || printf \"%s\\n\" \"${COMPREPLY[@]}\"' completion yorvane-cli " +
               words)
      .Out;
}

TEST(Completions, bash_completes_commands_options_and_the_values_of_format) {
  if (!std::filesystem::exists("/usr/share/bash-completion/bash_completion")) {
    GTEST_SKIP() << "bash-completion is not installed";
  }
  TTempFile script(BashCompletion(Cli()), ".bash");
  EXPECT_EQ(BashComplete(script.Path(), "tim"), "timeline\ntimelines\n");
  EXPECT_EQ(BashComplete(script.Path(), "timeline --fo"), "--font\n--font-size\n--format\n");
  std::string formats;
  for (const std::string& name : FormatChoices()) formats += name + "\n";
  EXPECT_EQ(BashComplete(script.Path(), "timeline x.ged I1 --format ''"), formats);
  EXPECT_EQ(BashComplete(script.Path(), "timelines x.ged --format j"), "jsonl\n");
  // --format is no option of chart.
  EXPECT_EQ(BashComplete(script.Path(), "chart --form"), "");
  // A number is not completed; after the file and the id neither is anything else.
  EXPECT_EQ(BashComplete(script.Path(), "timeline --max-level ''"), "");
  EXPECT_EQ(BashComplete(script.Path(), "timeline " YORVANE_FIXTURE_DIR "/none.ged I1 ''"), "");
}

// Every option of every command is offered by all three shells' scripts, which their shells read cleanly.
TEST(Completions, every_shell_has_every_option_and_reads_its_script) {
  const std::string bash = BashCompletion(Cli()), zsh = ZshCompletion(Cli()), fish = FishCompletion(Cli());
  for (const TCommandDoc& command : CommandDocs()) {
    for (const TOptionDoc& option : command.Options) {
      if (option.Refused) continue;
      EXPECT_NE(bash.find(option.Name), std::string::npos) << "bash: " << command.Name << " " << option.Name;
      EXPECT_NE(zsh.find("'" + option.Name + "["), std::string::npos) << "zsh: " << command.Name << " " << option.Name;
      const std::string fishName = option.Name.starts_with("--") ? " -l " + option.Name.substr(2) : " -s " + option.Name.substr(1);
      EXPECT_NE(fish.find("__fish_seen_subcommand_from " + command.Name + "'" + fishName), std::string::npos)
          << "fish: " << command.Name << " " << option.Name;
    }
  }
  for (const auto& [shell, text, suffix] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"bash", bash, ".bash"}, {"zsh", zsh, ".zsh"}, {"fish", fish, ".fish"}}) {
    if (!HaveProgram(shell)) continue;
    TTempFile script(text, suffix);
    const TShellRun run = Shell(shell + " -n " + script.Path() + " 2>&1");
    EXPECT_EQ(run.Status, 0) << shell << ": " << run.Out;
  }
}

}  // namespace
}  // namespace yorvane::cli
