// Writes the shell completion scripts from a program's declared commands and options.
#include "cli/completions.h"

#include <algorithm>

namespace yorvane::cli {
namespace {

// What a value is completed with, by the name its option gives it in --help.
enum class TValueKind { None, File, Folder, Choice };

TValueKind ValueKind(const TOptionDoc& option) {
  // Choices come before the value name: an option with a choice list completes from it whatever
  // its ValueName; any value name other than FILE or FOLDER (e.g. N) gets no completion.
  if (!option.Choices.empty()) return TValueKind::Choice;
  if (option.ValueName == "FILE") return TValueKind::File;
  if (option.ValueName == "FOLDER") return TValueKind::Folder;
  return TValueKind::None;
}

std::string Joined(const std::vector<std::string>& words, const std::string& separator) {
  std::string out;
  // The separator goes only between words: {"ged", "gdz"} with "|" gives "ged|gdz".
  for (const std::string& word : words) out += (out.empty() ? "" : separator) + word;
  return out;
}

// The options a completion offers: all the command takes but those it refuses.
std::vector<TOptionDoc> Offered(const std::vector<TOptionDoc>& options) {
  std::vector<TOptionDoc> offered;
  for (const TOptionDoc& option : options) {
    // Refused options stay in the parser's table so that they can give their error, but completion
    // never offers them.
    if (!option.Refused) offered.push_back(option);
  }
  return offered;
}

std::vector<std::string> OptionNames(const std::vector<TOptionDoc>& options) {
  std::vector<std::string> names;
  for (const TOptionDoc& option : options) names.push_back(option.Name);
  return names;
}

// A help text on one line, for the descriptions of zsh and fish: its lines joined, cut at a blank with "..." when
// longer than a menu line takes.
std::string MenuLine(const std::string& help) {
  // The width of a menu line; a cut line keeps three places of it for the "...".
  constexpr std::size_t kWidth = 72;
  std::string line = help;
  std::replace(line.begin(), line.end(), '\n', ' ');
  if (line.size() <= kWidth) return line;
  // Finds the last blank at or before index 69, so the kept text plus "..." is at most 72
  // characters; a 100-character help with its last reachable blank at 60 keeps 60 characters.
  const std::size_t cut = line.rfind(' ', kWidth - 3);
  // With no blank in reach, the line is cut mid-word at 69.
  return line.substr(0, cut == std::string::npos ? kWidth - 3 : cut) + "...";
}

// A text in single quotes for a shell.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  // A quote inside is written as '\'' (close the quote, an escaped quote, reopen), so it's becomes
  // 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The shell function's name: a word of the name's letters ("yorvane-cli" gives "_yorvane_cli").
std::string FunctionName(const std::string& name) {
  std::string out = "_" + name;
  std::replace(out.begin(), out.end(), '-', '_');
  return out;
}

// The extension pattern of bash-completion's _filedir and of zsh's globs: "ged|gdz".
std::string ExtensionAlternatives() { return Joined(kGedcomExtensions, "|"); }

// --- bash -------------------------------------------------------------------------------------------------

// The case arms that complete the value after an option that takes one.
std::string BashValueArms(const std::vector<TOptionDoc>& options, const std::string& indent) {
  std::string arms;
  for (const TOptionDoc& option : options) {
    // Flags take no value and get no arm, so after a flag the completion falls through to the
    // option names and the file.
    if (option.ValueName.empty()) continue;
    arms += indent + option.Name + ")\n";
    switch (ValueKind(option)) {
      case TValueKind::Choice:
        // The choices become a compgen word list, e.g. -W 'xlsx csv' matched against the current
        // word.
        arms += indent + "  COMPREPLY=($(compgen -W " + Quoted(Joined(option.Choices, " ")) + " -- \"$cur\"))\n";
        break;
      case TValueKind::File: arms += indent + "  _filedir\n"; break;
      case TValueKind::Folder: arms += indent + "  _filedir -d\n"; break;
      // A value of no kind, such as a number, still gets an arm that returns, so nothing is
      // offered for it rather than option names.
      case TValueKind::None: break;
    }
    // Each arm returns, so the option and file completion below never runs while a value is being
    // typed.
    arms += indent + "  return ;;\n";
  }
  return arms;
}

// The options that take a value, as the pattern of a case arm ("-o|--format|--events").
std::string BashValueOptions(const std::vector<TOptionDoc>& options) {
  std::vector<std::string> names;
  for (const TOptionDoc& option : options) {
    if (!option.ValueName.empty()) names.push_back(option.Name);
  }
  return Joined(names, "|");
}

// The completion of the arguments after the command (or after the program name, for a program without
// commands): options, their values, then the GEDCOM file, then nothing (an id).
std::string BashArguments(const std::vector<TOptionDoc>& options, int firstWord, const std::string& indent) {
  std::string body;
  const std::string valueArms = BashValueArms(options, indent + "  ");
  // The case on the previous word comes first, so a value right after its option is completed
  // before anything else.
  if (!valueArms.empty()) body += indent + "case \"$prev\" in\n" + valueArms + indent + "esac\n";
  body += indent + "if [[ \"$cur\" == -* ]]; then\n";
  body += indent + "  COMPREPLY=($(compgen -W " + Quoted(Joined(OptionNames(options), " ")) + " -- \"$cur\"))\n";
  body += indent + "  return\n" + indent + "fi\n";
  // The words before this one that are neither options nor their values: the GEDCOM file comes first.
  body += indent + "local n positional=0\n";
  // firstWord skips the program name (1), or the command word as well (2), when the positionals
  // are counted.
  body += indent + "for ((n = " + std::to_string(firstWord) + "; n < cword; n++)); do\n";
  body += indent + "  case \"${words[n]}\" in\n";
  // A value option also skips the word after it, so in "-o out.svg a.ged" only a.ged counts as a
  // positional.
  if (!valueArms.empty()) body += indent + "    " + BashValueOptions(options) + ") ((n++)) ;;\n";
  body += indent + "    -*) ;;\n";
  body += indent + "    *) ((positional++)) ;;\n";
  body += indent + "  esac\n" + indent + "done\n";
  // Only the first positional gets GEDCOM file completion; once it is typed, the id's place offers
  // nothing.
  body += indent + "[[ $positional -eq 0 ]] && _filedir '" + ExtensionAlternatives() + "'\n";
  return body;
}

// --- zsh --------------------------------------------------------------------------------------------------

// A text within the brackets or after the colon of an _arguments spec.
std::string ZshSpecText(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Brackets, colons and backslashes delimit an _arguments spec, so they are escaped: "see [x]"
    // becomes "see \[x\]".
    if (c == '[' || c == ']' || c == ':' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::string ZshGedcomFiles() { return "_files -g \"*.(#i)(" + ExtensionAlternatives() + ")\""; }

std::string ZshOptionSpec(const TOptionDoc& option) {
  // An option without help shows its own name as its description.
  std::string spec = option.Name + "[" + ZshSpecText(MenuLine(option.Help.empty() ? option.Name : option.Help)) + "]";
  // A flag's spec is only name[description]; an option with a value adds :VALUE: and an action.
  if (option.ValueName.empty()) return Quoted(spec);
  spec += ":" + ZshSpecText(option.ValueName) + ":";
  switch (ValueKind(option)) {
    case TValueKind::Choice: spec += "(" + Joined(option.Choices, " ") + ")"; break;
    case TValueKind::File: spec += "_files"; break;
    case TValueKind::Folder: spec += "_files -/"; break;
    // A single blank as the action makes zsh show the value name as a message and complete
    // nothing.
    case TValueKind::None: spec += " "; break;
  }
  return Quoted(spec);
}

std::string ZshArguments(const std::vector<TOptionDoc>& options, const std::string& positionals,
                         const std::string& indent) {
  // -s lets single-letter options be stacked, as in -ab.
  std::string call = indent + "_arguments -s";
  for (const TOptionDoc& option : options) call += " \\\n" + indent + "  " + ZshOptionSpec(option);
  return call + positionals + "\n";
}

// --- fish -------------------------------------------------------------------------------------------------

std::string FishOption(const std::string& program, const std::string& condition, const TOptionDoc& option) {
  std::string line = "complete -c " + program + (condition.empty() ? "" : " -n " + Quoted(condition));
  // Names such as "-o" are short and give "-s o"; any other name is taken as long and loses its
  // first two characters, so "--format" gives "-l format".
  const bool shortOption = option.Name.size() == 2 && option.Name[0] == '-' && option.Name[1] != '-';
  line += shortOption ? " -s " + option.Name.substr(1) : " -l " + option.Name.substr(2);
  // A flag falls to None and gets no -x; a value without a kind gets -x, which asks for an
  // argument but offers neither files nor words.
  switch (option.ValueName.empty() ? TValueKind::None : ValueKind(option)) {
    case TValueKind::Choice: line += " -x -a " + Quoted(Joined(option.Choices, " ")); break;
    case TValueKind::File: line += " -r -F"; break;
    case TValueKind::Folder: line += " -x -a '(__fish_complete_directories)'"; break;
    case TValueKind::None:
      if (!option.ValueName.empty()) line += " -x";
      break;
  }
  if (!option.Help.empty()) line += " -d " + Quoted(MenuLine(option.Help));
  return line + "\n";
}

std::string FishGedcomFiles() {
  std::string calls;
  // One __fish_complete_suffix call per GEDCOM extension, joined by "; " and wrapped for command
  // substitution, e.g. "(__fish_complete_suffix .ged; __fish_complete_suffix .gdz)".
  for (const std::string& extension : kGedcomExtensions) calls += (calls.empty() ? "" : "; ") + std::string("__fish_complete_suffix .") + extension;
  return "(" + calls + ")";
}

}  // namespace

std::string BashCompletion(const TProgramDoc& program) {
  const std::string function = FunctionName(program.Name);
  std::string script = "# bash completion for " + program.Name + ", written from its declared options.\n\n";
  script += function + "() {\n  local cur prev words cword\n  _init_completion || return\n\n";
  // A program without commands completes its options from word 1; otherwise word 1 is a command or
  // a program option, and each command's branch counts from word 2.
  if (program.Commands.empty()) {
    script += BashArguments(program.Options, 1, "  ");
  } else {
    std::vector<std::string> commands;
    for (const TCommandDoc& command : program.Commands) commands.push_back(command.Name);
    script += "  if [[ $cword -eq 1 ]]; then\n";
    script += "    COMPREPLY=($(compgen -W " + Quoted(Joined(commands, " ") + " " + Joined(OptionNames(program.Options), " ")) +
              " -- \"$cur\"))\n    return\n  fi\n";
    script += "  case \"${words[1]}\" in\n";
    for (const TCommandDoc& command : program.Commands) {
      script += "    " + command.Name + ")\n" + BashArguments(Offered(command.Options), 2, "      ") + "      ;;\n";
    }
    script += "  esac\n";
  }
  // The complete line runs only if the function definition succeeded, through the &&.
  script += "} &&\n  complete -F " + function + " " + program.Name + "\n";
  return script;
}

std::string ZshCompletion(const TProgramDoc& program) {
  const std::string function = FunctionName(program.Name);
  std::string script = "#compdef " + program.Name + "\n# zsh completion for " + program.Name +
                       ", written from its declared options.\n\n";
  script += function + "() {\n";
  if (program.Commands.empty()) {
    // The single positional is the argument named by FileArgument, completed from the GEDCOM
    // globs.
    script += ZshArguments(program.Options, " \\\n    " + Quoted("1:" + ZshSpecText(program.FileArgument) + ":" + ZshGedcomFiles()), "  ");
  } else {
    script += "  local curcontext=\"$curcontext\" state line\n  local -a commands\n  commands=(\n";
    for (const TCommandDoc& command : program.Commands) {
      script += "    " + Quoted(command.Name + ":" + ZshSpecText(MenuLine(command.About))) + "\n";
    }
    script += "  )\n";
    script += "  _arguments -C";
    // "(- *)" makes --help and --version exclusive: once one is given, no other option or argument
    // is offered.
    for (const TOptionDoc& option : program.Options) script += " \\\n    " + Quoted("(- *)" + option.Name + "[" + ZshSpecText(MenuLine(option.Help)) + "]");
    // "*::" narrows the words to those from the command on, so $line[1] below is the command and
    // each command's positionals count from 1 after it.
    script += " \\\n    '1:command:->command' \\\n    '*::argument:->argument'\n";
    script += "  case $state in\n    command) _describe -t commands " + Quoted(program.Name + " command") + " commands ;;\n";
    script += "    argument)\n      case $line[1] in\n";
    for (const TCommandDoc& command : program.Commands) {
      std::string positionals = " \\\n          " + Quoted("1:GEDCOM file:" + ZshGedcomFiles());
      // Only commands that take an id get the second positional, whose blank action shows
      // "individual id" and offers nothing.
      if (command.TakesId) positionals += " \\\n          '2:individual id: '";
      script += "        " + command.Name + ")\n" + ZshArguments(Offered(command.Options), positionals, "          ") + "          ;;\n";
    }
    script += "      esac\n      ;;\n  esac\n";
  }
  script += "}\n\n" + function + " \"$@\"\n";
  return script;
}

std::string FishCompletion(const TProgramDoc& program) {
  const std::string& name = program.Name;
  std::string script = "# fish completion for " + name + ", written from its declared options.\n\n";
  // -f turns off fish's file completion for every word, so files are offered only where the lines
  // below add them.
  script += "complete -c " + name + " -f\n";
  if (program.Commands.empty()) {
    for (const TOptionDoc& option : program.Options) script += FishOption(name, {}, option);
    script += "complete -c " + name + " -k -a " + Quoted(FishGedcomFiles()) + "\n";
    return script;
  }
  std::vector<std::string> commands;
  for (const TCommandDoc& command : program.Commands) commands.push_back(command.Name);
  // Commands and program options are offered only until some command word has been typed.
  const std::string noCommand = "not __fish_seen_subcommand_from " + Joined(commands, " ");
  for (const TCommandDoc& command : program.Commands) {
    script += "complete -c " + name + " -n " + Quoted(noCommand) + " -a " + command.Name + " -d " +
              Quoted(MenuLine(command.About)) + "\n";
  }
  for (const TOptionDoc& option : program.Options) script += FishOption(name, noCommand, option);
  for (const TCommandDoc& command : program.Commands) {
    const std::string condition = "__fish_seen_subcommand_from " + command.Name;
    script += "\n";
    for (const TOptionDoc& option : Offered(command.Options)) script += FishOption(name, condition, option);
    // -k keeps the suffix results in the order they come, rather than sorting them.
    script += "complete -c " + name + " -n " + Quoted(condition) + " -k -a " + Quoted(FishGedcomFiles()) + "\n";
  }
  return script;
}

}  // namespace yorvane::cli
