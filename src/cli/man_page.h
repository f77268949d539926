// The man page of a program, in roff with the man macros, written from its declared commands and options.
#pragma once

#include <string>

#include "cli/program_doc.h"

namespace yorvane::cli {

// The page of section 1; version ("0.9.1") and date ("2026-06-01") go into its title line.
std::string ManPage(const TProgramDoc& program, const std::string& version, const std::string& date);

namespace detail {
// Text as roff takes it in filled paragraphs: a backslash as \e, a line that would begin with a control
// character (. or ') guarded with \&, the hyphens of a word that begins with one (an option) as \-, a break
// point after a comma within a word, and each "\n\n" a new paragraph.
std::string RoffText(const std::string& text);
// An option name or a synopsis word, with every hyphen a minus sign (\-) as man pages spell options.
std::string RoffOption(const std::string& text);
}  // namespace detail

}  // namespace yorvane::cli
