// The kinds of dated entry: the GEDCOM event tags the program reads, and the entries the timeline makes
// itself (an assumed marriage, an assumed death, an event of general history). One table says, for each
// kind, its tag and the groups the timeline treats alike; the words of its sentence are the timeline's
// (timeline/sentence_words.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace yorvane {

enum class TEntryKind : uint8_t {
  Birth,            // BIRT
  Christening,      // CHR
  Death,            // DEAT
  Burial,           // BURI
  Marriage,         // MARR
  Divorce,          // DIVO
  Occupation,       // OCCU
  Residence,        // RESI
  AssumedMarriage,  // MARC: a marriage before the first child, or after both partners came of age
  AssumedDeath,     // DEAC: a death by the assumed greatest age
  Historic,         // DATE: an event of general history
};

struct TEntryKindInfo {
  std::string_view Tag;         // the GEDCOM tag, or the code of an entry the timeline makes
  bool FromFile;                // read from a GEDCOM file (as an event line at level 1)
  bool StartsLife;              // a birth or christening: the start of a life, the subject's age counts from it
  bool Marries;                 // a marriage, read or assumed: a link between partners
  bool EndsLife;                // a death, burial or assumed death: the subject's ends the timeline
  bool BirthForDeath;           // a birth that waits for a death; without one a death is assumed
  bool DeathForBirth;           // a death or burial that settles a birth's wait
  bool AtAdultAgeWhenUndated;   // an occupation or residence without a date is placed at the adult age
  bool AtEndOfSpan;             // a christening, death or burial: with every date form read, a date of a year
                                // or a month alone is placed at its end (a burial in 1877 after a death in it)
};

const TEntryKindInfo& KindInfo(TEntryKind kind);

// The tag of a kind: "BIRT", "MARC", "DATE"...
inline std::string_view KindTag(TEntryKind kind) { return KindInfo(kind).Tag; }

// The kind of an event tag read from a file (exact, case-sensitive); nothing for every other tag.
std::optional<TEntryKind> EntryKindOfTag(std::string_view tag);
// The same in a GEDCOM 7 file, which writes a divorce with the standard tag DIV (DIVO is read there too).
std::optional<TEntryKind> EntryKindOfGedcom7Tag(std::string_view tag);

}  // namespace yorvane
