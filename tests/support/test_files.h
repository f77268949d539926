// File helpers of the tests: read a whole file, and run a read-back script under Debian's python3 (which
// has the reader modules).
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace yorvane::test {

// The whole content of a file, byte for byte.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct TPythonResult {
  int ExitCode = -1;
  std::string Output;  // standard output and standard error together
};

// Writes the script into folder and runs it with the given arguments (quoted for the shell).
inline TPythonResult RunPython(const std::filesystem::path& folder, const std::string& script,
                               const std::string& argument) {
  const std::filesystem::path file = folder / "readback.py";
  std::ofstream(file) << script;
  const std::string command = "/usr/bin/python3 '" + file.string() + "' '" + argument + "' 2>&1";
  TPythonResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char chunk[4096];
  std::size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) result.Output.append(chunk, n);
  const int status = pclose(pipe);
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace yorvane::test
