// Runs a yorvane-cli command in-process, for the command tests: its exit code and what it wrote.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace yorvane::testing {

struct TCliRun {
  int ExitCode;
  std::string Out;
  std::string Err;
};

// Runs "yorvane-cli command args...".
inline TCliRun RunCliCommand(const std::string& command, std::vector<std::string> args) {
  args.insert(args.begin(), command);
  std::ostringstream out, err;
  const int code = cli::RunCli(args, out, err);
  return {code, out.str(), err.str()};
}

}  // namespace yorvane::testing
