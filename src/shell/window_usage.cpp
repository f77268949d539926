// The answers of the desktop program's command line that need no window.
#include "shell/window_usage.h"

#include "yorvane/version.h"

namespace yorvane::window_usage {

std::optional<std::string> AnswerWithoutWindow(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == Version.Name) return std::string("yorvane ") + version::ProductVersion + "\n";
    if (arg == Help.Name || arg == "-h") {
      std::string text = std::string("Usage: yorvane [") + FileArgument + "]\n\n  " + FileArgument + "\n      " +
                         FileHelp + "\n";
      for (const TWindowOption& option : Options) text += std::string("  ") + option.Name + "\n      " + option.Help + "\n";
      return text;
    }
  }
  return std::nullopt;
}

}  // namespace yorvane::window_usage
