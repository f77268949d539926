// Writes a man page from a program's declared commands and options.
#include "cli/man_page.h"

#include <algorithm>
#include <cctype>

namespace yorvane::cli {

namespace detail {

std::string RoffText(const std::string& text) {
  std::string out;
  bool lineStart = true;
  bool optionWord = false;  // within a word that begins with a hyphen: an option named in the text
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool wordStart = i == 0 || std::isspace(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '(' ||
                           text[i - 1] == '"';
    if (wordStart) optionWord = c == '-';
    if (c == '\n') {
      // A blank line in a filled paragraph starts a new one.
      if (i + 1 < text.size() && text[i + 1] == '\n') {
        out += "\n.PP\n";
        while (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      } else {
        out += '\n';
      }
      lineStart = true;
      continue;
    }
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (lineStart && c == ' ') {
      // Leading blanks would break the filled line: the text goes on where the previous line ended.
      continue;
    }
    lineStart = false;
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-' && optionWord) {
      out += "\\-";
    } else if (c == ',' && i + 1 < text.size() && !std::isspace(static_cast<unsigned char>(text[i + 1]))) {
      // A long run without blanks (the JSON example) may break after a comma rather than overrun the line.
      out += ",\\:";
    } else {
      out += c;
    }
  }
  return out;
}

std::string RoffOption(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '-') {
      out += "\\-";
    } else if (c == '\\') {
      out += "\\e";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace detail

namespace {

using detail::RoffOption;
using detail::RoffText;

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return text;
}

// The tagged paragraph of an option: its name in bold, its value in italics, its help below.
std::string OptionEntry(const TOptionDoc& option) {
  if (option.HelpOnItsOwn) return ".PP\n" + RoffText(option.Help) + "\n";
  std::string entry = ".TP\n";
  if (option.ValueName.empty()) {
    entry += ".B " + RoffOption(option.Name) + "\n";
  } else {
    entry += ".BI \"" + RoffOption(option.Name) + " \" " + RoffOption(option.ValueName) + "\n";
  }
  return entry + RoffText(option.Help) + "\n";
}

std::string OptionEntries(const std::vector<TOptionDoc>& options) {
  std::string out;
  for (const TOptionDoc& option : options) {
    if (!option.Help.empty()) out += OptionEntry(option);
  }
  return out;
}

}  // namespace

std::string ManPage(const TProgramDoc& program, const std::string& version, const std::string& date) {
  std::string page = ".\\\" Written at build time from the program's declared options; do not edit.\n";
  page += ".TH " + RoffOption(Upper(program.Name)) + " 1 \"" + date + "\" \"Yorvane " + version +
          "\" \"User Commands\"\n";
  // Ragged right and no hyphenation: option names stay whole, and a long run such as the JSON example needs no
  // stretching of blanks it does not have.
  page += ".ad l\n.nh\n";
  page += ".SH NAME\n" + RoffOption(program.Name) + " \\- " + RoffText(program.Summary) + "\n";
  page += ".SH SYNOPSIS\n.B " + RoffOption(program.Name) + "\n" + RoffOption(program.Synopsis) + "\n";
  page += ".SH DESCRIPTION\n" + RoffText(program.Description) + "\n";
  if (!program.FileArgument.empty()) {
    page += ".SH ARGUMENTS\n.TP\n.I " + RoffOption(program.FileArgument) + "\n" + RoffText(program.FileHelp) + "\n";
  }
  if (!program.Commands.empty()) {
    page += ".SH COMMANDS\n";
    for (const TCommandDoc& command : program.Commands) {
      page += ".SS \"" + RoffOption(command.Usage) + "\"\n" + RoffText(command.About) + "\n";
      page += OptionEntries(command.Options);
      if (!command.After.empty()) page += ".PP\n" + RoffText(command.After) + "\n";
    }
  }
  page += ".SH OPTIONS\n" + OptionEntries(program.Options);
  if (!program.ExitStatus.empty()) page += ".SH \"EXIT STATUS\"\n" + RoffText(program.ExitStatus) + "\n";
  if (!program.Files.empty()) {
    page += ".SH FILES\n";
    for (const std::string& file : program.Files) {
      const std::size_t end = file.find('\n');
      page += ".TP\n.I " + RoffOption(file.substr(0, end)) + "\n" + RoffText(file.substr(end + 1)) + "\n";
    }
  }
  if (!program.SeeAlso.empty()) {
    page += ".SH \"SEE ALSO\"\n";
    for (std::size_t n = 0; n < program.SeeAlso.size(); ++n) {
      const std::string& name = program.SeeAlso[n];
      const std::size_t open = name.find('(');
      page += ".BR " + RoffOption(name.substr(0, open)) + " " + name.substr(open) +
              (n + 1 < program.SeeAlso.size() ? ",\n" : "\n");
    }
  }
  return page;
}

}  // namespace yorvane::cli
