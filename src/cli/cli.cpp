// Picks the command of a yorvane-cli command line.
#include "cli/commands.h"

#include "cli/option_table.h"

namespace yorvane::cli {

std::string HelpText() {
  return "Usage: yorvane-cli COMMAND ARGUMENTS\n\nCommands:\n" + SubjectsHelp() + "\n" + TimelineHelp() + "\n" +
         TimelinesHelp() + "\n" + ChartHelp() + "\n" + DatesHelp() + "\n" + CommandHelp("--help", "Shows this text.", {}) +
         R"(
Exit codes: 0 done; 1 saved, but the file could not hold the whole timeline (told on stderr), or for
timelines: some ids named no individual or some files could not be written (the others are written);
2 bad arguments, or a file or folder that cannot be read, made or written; 130 a timelines run stopped by
Ctrl-C.
)";
}

namespace {

// Runs the command that the first argument names.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << HelpText();
    return 2;
  }
  const std::string& command = args.front();
  std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h" || command == "help") {
    out << HelpText();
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
  const int code = RunCommand(args, out, err);
  // What was printed must have reached its end (a full disk, a closed output): a short output is an error,
  // never a success.
  out.flush();
  if (out.fail()) {
    err << "yorvane-cli: cannot write the output (disk full, or the output closed): it is not whole\n";
    return 2;
  }
  return code;
}

}  // namespace yorvane::cli
