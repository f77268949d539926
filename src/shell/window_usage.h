// The command line of the desktop program: the file it opens and the options that answer without a window.
// main.cpp reads them; the man page and the shell completions are written from them (no Qt here).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace yorvane::window_usage {

inline constexpr const char* FileArgument = "FILE.ged";
inline constexpr const char* FileHelp =
    "A GEDCOM file (.ged) or GEDZIP archive (.gdz) to open; a file manager's \"Open with\" passes it.";

// An option that is answered on the terminal before any window opens (so no display is needed).
struct TWindowOption {
  const char* Name;
  const char* Help;
};
inline constexpr TWindowOption Help = {"--help", "Shows the command line and its options."};
inline constexpr TWindowOption Version = {"--version", "Shows the version of the program."};
inline constexpr TWindowOption Options[] = {Help, Version};

inline constexpr const char* Summary = "produce a timeline from family history information";
inline constexpr const char* Description =
    "Yorvane reads a GEDCOM family history file and shows the timeline of one person's life: the births, "
    "marriages, occupations and deaths of the relatives around them, what the file leaves out, and dated events "
    "of general history, in one date-ordered table with the person's age and a plain-English sentence per row. "
    "The table is saved as a spreadsheet (.xlsx, .ods, .xls), as .csv or tab-delimited text, or as a web page; "
    "the Chart tab draws it as lifelines.\n\n"
    "Double-click a person in the list on the left to see their timeline; File > Options sets the generation "
    "and step limits, the assumed ages and the historic events list. Help > Help (F1) opens the help pages.";

// What the program prints for a command line with --version or --help (the first of them), before any window
// opens; nothing for any other command line.
std::optional<std::string> AnswerWithoutWindow(const std::vector<std::string>& args);

}  // namespace yorvane::window_usage
