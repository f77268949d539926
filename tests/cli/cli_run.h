// Runs yorvane-cli in-process for the command tests, and reads what it wrote.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace yorvane::cli::testing {

struct TRun {
  int ExitCode;
  std::string Out;
  std::string Err;
};

// The whole command line, without the program name.
inline TRun RunCommand(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = RunCli(args, out, err);
  return {code, out.str(), err.str()};
}

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace yorvane::cli::testing
