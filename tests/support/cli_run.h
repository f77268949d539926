// Runs yorvane-cli commands in-process, for the command tests: the exit code, what they wrote, and files.
#pragma once

#include <filesystem>
#include <fstream>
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

// Runs a whole yorvane-cli command line (without the program name).
inline TCliRun RunCliLine(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = cli::RunCli(args, out, err);
  return {code, out.str(), err.str()};
}

// Runs "yorvane-cli command args...".
inline TCliRun RunCliCommand(const std::string& command, std::vector<std::string> args) {
  args.insert(args.begin(), command);
  return RunCliLine(args);
}

// The whole content of a file the command wrote.
inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace yorvane::testing
