// Shell completion scripts for bash, zsh and fish, written from a program's declared commands and options:
// the commands, the options of each, the values of an option with fixed choices, files for FILE values,
// folders for FOLDER values, and GEDCOM files and GEDZIP archives for the file every command opens.
#pragma once

#include <string>

#include "cli/program_doc.h"

namespace yorvane::cli {

// For /usr/share/bash-completion/completions/NAME.
std::string BashCompletion(const TProgramDoc& program);
// For /usr/share/zsh/vendor-completions/_NAME.
std::string ZshCompletion(const TProgramDoc& program);
// For /usr/share/fish/vendor_completions.d/NAME.fish.
std::string FishCompletion(const TProgramDoc& program);

}  // namespace yorvane::cli
