// The commands of yorvane-cli. Each takes its arguments (without the command word) and the two output
// streams, and returns the exit code, so tests run them in-process.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/option_table.h"

namespace yorvane::cli {

// The whole command line (without the program name): picks the command and runs it. An output that could
// not be written whole fails the command (exit 2), whatever the command gave.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// yorvane-cli subjects FILE.ged
int RunSubjectsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// yorvane-cli timeline FILE.ged ID [options] [-o OUT [--format TYPE] | --json]
int RunTimelineCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// yorvane-cli timelines FILE.ged (--all | --ids LIST | --ids-from FILE | --match TEXT) -o FOLDER [options]
int RunTimelinesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// yorvane-cli chart FILE.ged ID [options] [-o OUT.svg]
int RunChartCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// yorvane-cli dates FILE.ged [--all-dates] [--summary]
int RunDatesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The text of --help, and the section of each command in it.
std::string HelpText();
// What --version prints: "yorvane-cli 0.9.1".
std::string VersionText();
// The commands in the order --help lists them, as their --help sections, the man page and the shell completions
// tell them.
std::vector<TCommandDoc> CommandDocs();
TCommandDoc SubjectsDoc();
TCommandDoc TimelineDoc();
TCommandDoc TimelinesDoc();
TCommandDoc ChartDoc();
TCommandDoc DatesDoc();
// The options of yorvane-cli itself (--help, --version), without a command.
std::vector<TOptionDoc> ProgramOptionDocs();
// What the exit codes mean, as --help and the man page tell it.
inline constexpr const char* kExitCodesText =
    R"(0 done; 1 saved, but the file could not hold the whole timeline (told on stderr), or for
timelines: some ids named no individual or some files could not be written (the others are written);
2 bad arguments, or a file or folder that cannot be read, made or written; 130 a timelines run stopped by
Ctrl-C.)";
std::string SubjectsHelp();
std::string TimelineHelp();
std::string TimelinesHelp();
std::string ChartHelp();
std::string DatesHelp();

}  // namespace yorvane::cli
