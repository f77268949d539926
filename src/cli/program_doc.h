// A program as its man page and its shell completions tell it: the commands (for yorvane-cli) or the file it
// opens (for the window), and its own options. Both are written from the same declared options as --help.
#pragma once

#include <string>
#include <vector>

#include "cli/option_table.h"

namespace yorvane::cli {

struct TProgramDoc {
  std::string Name;         // "yorvane-cli"
  std::string Summary;      // the line of the man page's NAME section, after the name and the dash
  std::string Synopsis;     // what follows the name in the SYNOPSIS ("COMMAND ARGUMENTS")
  std::string Description;  // paragraphs separated by a blank line
  std::vector<TCommandDoc> Commands;  // empty for a program without commands
  std::vector<TOptionDoc> Options;    // the program's own options (--help, --version)
  // For a program without commands: the GEDCOM file (or GEDZIP archive) it takes, as the man page names it;
  // empty when it takes none.
  std::string FileArgument;
  std::string FileHelp;
  std::string ExitStatus;
  std::vector<std::string> Files;  // "PATH\nwhat it is", one a file
  std::vector<std::string> SeeAlso;  // "yorvane(1)"
};

// The extensions of the files that every command (and the window) opens: GEDCOM files and GEDZIP archives.
inline const std::vector<std::string> kGedcomExtensions = {"ged", "gdz"};

// yorvane-cli as its man page and completions tell it: its commands and options as --help lists them; dataFolder
// is the installed folder of the historic events lists ("/usr/share/yorvane").
TProgramDoc CliProgramDoc(const std::string& dataFolder);

}  // namespace yorvane::cli
