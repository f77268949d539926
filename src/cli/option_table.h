// The options of a command declared once, as data: the command line is read by them and the command's --help
// lines are written from them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace yorvane::cli {

// A bad command line or an input or output that fails: the message is printed and the exit code is 2.
class ECommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One option of a command that reads its command line into a Parsed.
template <typename Parsed>
struct TOption {
  std::string Name;       // "--max-level", "-o"
  std::string ValueName;  // the value's name in --help ("N", "FILE"); empty for an option without a value
  // Its --help text beside the name ("\n" goes on in the same column); empty for an option not listed.
  std::string Help;
  // Reads the option, with its value (empty for an option without one), into the parse result; throws
  // ECommandError for a bad value.
  std::function<void(Parsed&, const std::string&)> Read;
  // Help is a line of its own, not set beside the name ("--allow-cut, and every option of timeline ...").
  bool HelpOnItsOwn = false;
  // The values the option takes, when they are a fixed few ("xlsx", "ods"...): the shell completions offer them.
  std::vector<std::string> Choices = {};
  // Taken only to say why it is not (chart's --format): the shell completions do not offer it.
  bool Refused = false;
};

template <typename Parsed>
using TOptionTable = std::vector<TOption<Parsed>>;

// An option without a value.
template <typename Parsed>
TOption<Parsed> FlagOption(std::string name, std::string help, std::function<void(Parsed&)> read) {
  return {std::move(name), {}, std::move(help), [read = std::move(read)](Parsed& parsed, const std::string&) {
            read(parsed);
          }};
}

// An option with a value.
template <typename Parsed>
TOption<Parsed> ValueOption(std::string name, std::string valueName, std::string help,
                            std::function<void(Parsed&, const std::string&)> read) {
  return {std::move(name), std::move(valueName), std::move(help), std::move(read)};
}

// An option that a command refuses with a message of its own rather than as unknown.
template <typename Parsed>
TOption<Parsed> RefusedOption(std::string name, std::string message) {
  TOption<Parsed> option{std::move(name), {}, {}, [message = std::move(message)](Parsed&, const std::string&) {
                           throw ECommandError(message);
                         }};
  option.Refused = true;
  return option;
}

// The option with the fixed values it takes, which the shell completions offer.
template <typename Parsed>
TOption<Parsed> WithChoices(TOption<Parsed> option, std::vector<std::string> choices) {
  option.Choices = std::move(choices);
  return option;
}

// The options of a part (Base) of a command's parse result (Parsed, derived from it), as options of that
// command: listed in its --help with their help lines, or taken without being listed.
enum class TListing { Listed, Unlisted };
template <typename Parsed, typename Base>
void AddOptions(TOptionTable<Parsed>& table, const TOptionTable<Base>& options, TListing listing) {
  for (const TOption<Base>& option : options) {
    table.push_back({option.Name, option.ValueName, listing == TListing::Listed ? option.Help : std::string(),
                     [read = option.Read](Parsed& parsed, const std::string& value) { read(parsed, value); },
                     option.HelpOnItsOwn, option.Choices, option.Refused});
  }
}

// Reads a command line by the command's options into parsed, in order; returns the arguments that are not
// options. An option that takes a value takes the next argument, whatever it is; any other argument that
// begins with "-" (but "-" alone) is an unknown option.
template <typename Parsed>
std::vector<std::string> ReadCommandLine(const TOptionTable<Parsed>& options, const std::vector<std::string>& args,
                                         Parsed& parsed) {
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto option = std::ranges::find(options, arg, &TOption<Parsed>::Name);
    if (option != options.end()) {
      if (option->ValueName.empty()) {
        option->Read(parsed, {});
        continue;
      }
      if (i + 1 >= args.size()) throw ECommandError(arg + " needs a value");
      option->Read(parsed, args[++i]);
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw ECommandError("unknown option \"" + arg + "\" (see yorvane-cli --help)");
    } else {
      positional.push_back(arg);
    }
  }
  return positional;
}

// One line of a command's --help about an option.
struct THelpLine {
  std::string Name;       // "--max-level N"; empty for a line on its own
  std::string Help;       // "\n" goes on in the column of the help
};

// The --help lines of the options listed: the name and value in a column, the help beside it.
std::string OptionLines(std::span<const THelpLine> lines);

// An option as the documents of a command tell it: its --help line, its man page entry, its shell completion.
struct TOptionDoc {
  std::string Name;
  std::string ValueName;  // empty for an option without a value
  std::string Help;       // empty for an option taken but not listed
  bool HelpOnItsOwn = false;
  std::vector<std::string> Choices = {};
  bool Refused = false;
};

template <typename Parsed>
std::vector<TOptionDoc> OptionDocs(const TOptionTable<Parsed>& options) {
  std::vector<TOptionDoc> docs;
  for (const TOption<Parsed>& option : options) {
    docs.push_back({option.Name, option.ValueName, option.Help, option.HelpOnItsOwn, option.Choices, option.Refused});
  }
  return docs;
}

// The --help lines of the options listed.
std::string OptionLines(std::span<const TOptionDoc> options);

template <typename Parsed>
std::string OptionLines(const TOptionTable<Parsed>& options) {
  return OptionLines(OptionDocs(options));
}

// The --help section of a command: its usage, what it does, the lines of its options and what follows them
// (each "\n" a new line, indented under the usage).
std::string CommandHelp(const std::string& usage, const std::string& about, const std::string& optionLines,
                        const std::string& after = {});

// A command of yorvane-cli as its --help section, its man page section and the shell completions tell it.
struct TCommandDoc {
  std::string Name;   // "timeline"
  std::string Usage;  // "timeline FILE.ged ID [options]"
  std::string About;  // what it does ("\n" a new line)
  std::vector<TOptionDoc> Options;
  std::string After = {};  // what follows the options in --help, or empty
  // Whether an individual's id follows the GEDCOM file (or GEDZIP archive) that every command takes first.
  bool TakesId = false;
};

// The --help section of a command.
std::string CommandHelp(const TCommandDoc& command);

}  // namespace yorvane::cli
