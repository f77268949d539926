// The --help lines of a command and its options.
#include "cli/option_table.h"

namespace yorvane::cli {
namespace {

// The indent of a command's text under its usage line, and the width of the column of option names.
constexpr std::size_t kIndent = 6;
constexpr std::size_t kNameColumn = 23;

// The text with each line after the first indented by the given number of blanks.
std::string Indented(const std::string& text, std::size_t indent) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '\n') out.append(indent, ' ');
  }
  return out;
}

// The lines of a text, each indented and ended.
std::string Paragraph(const std::string& text) {
  return text.empty() ? std::string() : std::string(kIndent, ' ') + Indented(text, kIndent) + "\n";
}

}  // namespace

std::string OptionLines(std::span<const THelpLine> lines) {
  std::string out;
  for (const THelpLine& line : lines) {
    if (line.Name.empty()) {
      out += Paragraph(line.Help);
      continue;
    }
    std::string name = line.Name;
    name.resize(std::max(kNameColumn, name.size() + 1), ' ');
    out += std::string(kIndent, ' ') + name + Indented(line.Help, kIndent + name.size()) + "\n";
  }
  return out;
}

std::string OptionLines(std::span<const TOptionDoc> options) {
  std::vector<THelpLine> lines;
  for (const TOptionDoc& option : options) {
    if (option.Help.empty()) continue;
    if (option.HelpOnItsOwn) {
      lines.push_back({{}, option.Help});
    } else {
      lines.push_back({option.ValueName.empty() ? option.Name : option.Name + " " + option.ValueName, option.Help});
    }
  }
  return OptionLines(lines);
}

std::string CommandHelp(const TCommandDoc& command) {
  return CommandHelp(command.Usage, command.About, OptionLines(command.Options), command.After);
}

std::string CommandHelp(const std::string& usage, const std::string& about, const std::string& optionLines,
                        const std::string& after) {
  return "  " + usage + "\n" + Paragraph(about) + optionLines + Paragraph(after);
}

}  // namespace yorvane::cli
