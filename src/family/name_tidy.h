// Tidy names and places: a stored name split into given names, surname and suffix, and shown without the
// marks of the file ("[blank]", underscores, slashes); a place without its empty parts.
#pragma once

#include <string>
#include <string_view>

namespace yorvane {

// What the loader writes for a surname the file leaves empty ("Albert //" gives "Albert [blank]"); a subject
// line keeps it in the surname's place, so that the line sorts with the other unknown surnames.
inline constexpr std::string_view kUnknownSurname = "[blank]";

// What a sentence shows for a person whose name is empty once tidied.
inline constexpr std::string_view kNoName = "(no name)";

// Whether a word is a name suffix: "Jr.", "Sr.", "II", "III", "IV"... (compared without case or final stop).
bool IsNameSuffix(std::string_view word);

// A stored name in its parts, each tidied (underscores as blanks, runs of blanks as one, no slashes).
struct TNameParts {
  std::string Given;    // "John Fitzgerald"
  std::string Surname;  // "Kennedy"; empty when the name has none or it is unknown
  std::string Suffix;   // "Jr."; the words after the surname, or the suffix words ending a name without one
  bool UnknownSurname = false;  // the file wrote an empty surname
};

// The parts of a name as the loader stores it: "Given /Surname/ Suffix" (slashes kept where the surname does
// not end the name), "Given Surname" or "Given [blank]". Without slashes, the last word that is not a suffix
// is the surname, when a given name stands before it.
TNameParts SplitName(std::string_view name);

// The name as a sentence shows it: "John Fitzgerald Kennedy Jr.", "Edward VII Wettin", "Wilhelmina".
std::string TidyName(std::string_view name);

// The place with each part trimmed, the empty parts dropped and ", " between the others: "Skorpios, , , ,
// Greece" gives "Skorpios, Greece", "Kensington,Palace,London" gives "Kensington, Palace, London".
std::string TidyPlace(std::string_view place);

}  // namespace yorvane
