// Picks the command of a yorvane-cli command line.
#include "cli/commands.h"

#include "cli/option_table.h"
#include "cli/program_doc.h"
#include "yorvane/version.h"

namespace yorvane::cli {

// This order is the order of --help, of the man page and of the completion scripts' command lists;
// a new command also needs its branch in RunCommand.
std::vector<TCommandDoc> CommandDocs() { return {SubjectsDoc(), TimelineDoc(), TimelinesDoc(), ChartDoc(), DatesDoc()}; }

std::vector<TOptionDoc> ProgramOptionDocs() {
  return {{"--help", {}, "Shows the commands and their options."}, {"--version", {}, "Shows the version of the program."}};
}

std::string HelpText() {
  std::string text = "Usage: yorvane-cli COMMAND ARGUMENTS\n\nCommands:\n";
  for (const TCommandDoc& command : CommandDocs()) text += CommandHelp(command) + "\n";
  // The program's own options come after every command, and the exit codes come last.
  for (const TOptionDoc& option : ProgramOptionDocs()) text += CommandHelp(option.Name, option.Help, {}) + "\n";
  return text + "Exit codes: " + kExitCodesText + "\n";
}

TProgramDoc CliProgramDoc(const std::string& dataFolder) {
  TProgramDoc doc;
  doc.Name = "yorvane-cli";
  doc.Summary = "timelines of family history from the command line";
  doc.Synopsis = "COMMAND ARGUMENTS";
  doc.Description =
      "yorvane-cli runs the Yorvane core without a window: it lists the people of a GEDCOM file (or GEDZIP "
      "archive), builds the timeline of one person or of many, prints it or saves it as a spreadsheet, text or "
      "a web page, draws it as an SVG chart, and lists the dates a file holds that cannot be read.";
  doc.Commands = CommandDocs();
  doc.Options = ProgramOptionDocs();
  doc.ExitStatus = kExitCodesText;
  // Each entry is a path and its description, separated by a newline; with dataFolder
  // "/usr/share/yorvane" the first path is "/usr/share/yorvane/HistEvnts.txt".
  doc.Files = {dataFolder + "/HistEvnts.txt\nthe British historic events list, the default of --events",
               dataFolder + "/HistEvnts-World.txt\nthe world historic events list",
               dataFolder + "/HistEvnts-US.txt\nthe United States historic events list",
               dataFolder + "/examples/harrow.ged\nan example family"};
  doc.SeeAlso = {"yorvane(1)"};
  return doc;
}

std::string VersionText() { return std::string("yorvane-cli ") + version::ProductVersion + "\n"; }

namespace {

// Runs the command that the first argument names.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // With no arguments at all, the help goes to err rather than out and the exit code is 2.
  if (args.empty()) {
    err << HelpText();
    return 2;
  }
  const std::string& command = args.front();
  // The command word is dropped, so {"chart", "a.ged", "I1"} hands {"a.ged", "I1"} to the chart
  // command.
  std::vector<std::string> rest(args.begin() + 1, args.end());
  // The help words count only as the first argument; a --help after a command word goes to that
  // command's own parser.
  if (command == "--help" || command == "-h" || command == "help") {
    out << HelpText();
    return 0;
  }
  if (command == "--version") {
    out << VersionText();
    return 0;
  }
  if (command == "subjects") return RunSubjectsCommand(rest, out, err);
  if (command == "timeline") return RunTimelineCommand(rest, out, err);
  if (command == "timelines") return RunTimelinesCommand(rest, out, err);
  if (command == "chart") return RunChartCommand(rest, out, err);
  if (command == "dates") return RunDatesCommand(rest, out, err);
  err << "yorvane-cli: unknown command \"" << command << "\" (see yorvane-cli --help)\n";
  return 2;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The command's own code is returned only if the output then proves whole.
  const int code = RunCommand(args, out, err);
  // What was printed must have reached its end (a full disk, a closed output): a short output is an error,
  // never a success.
  out.flush();
  // The flush first pushes out buffered text, so a failed write shows in fail(); in that case 2
  // replaces the command's code, even a 0 or a 1.
  if (out.fail()) {
    err << "yorvane-cli: cannot write the output (disk full, or the output closed): it is not whole\n";
    return 2;
  }
  return code;
}

}  // namespace yorvane::cli
