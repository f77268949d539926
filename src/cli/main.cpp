// yorvane-cli: the Yorvane core from the command line.
#include <exception>
#include <iostream>

#include "cli/commands.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    return yorvane::cli::RunCli(args, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "yorvane-cli: " << e.what() << "\n";
    return 2;
  }
}
