// Loading a GEDCOM file into the family model: individuals and families with names, sex, links and dated
// entries (events, occupations, residences).
#pragma once

#include <string>
#include <string_view>

#include "family/family_model.h"
#include "family/gedfile.h"
#include "family/progress.h"

namespace yorvane {

// How the loader reads the file through the record-reader library; the model is the same either way.
enum class TReadMode {
  // Line by line through the library's one open file, which a load has to itself from open to close (a load
  // on another thread meanwhile waits).
  Stepwise,
  // The whole file read in parts on every core, each part's records made on the thread that read it, and the
  // parts joined in file order; any number of loads at once.
  InParts,
};

// The records of the file, in file order. Lines and tags outside the subset read are passed over; a file
// that cannot be opened gives no records. Lines of damage that the reader passed over are listed in the
// records' OverlongLines. A read error part-way through the file throws EGedReadError, which
// names the file and the line. With a progress, the load tells how far it has come every few thousand lines and throws ECancelled
// when it is cancelled. The dates are read in the forms given.
// The file is read line by line, or in parts on every core (on at most `threads`, unless 0); the model is the
// same.
TRecordList ReadGedRecords(const std::string& fileName, const TProgressSpan& progress = {},
                           TDateForms forms = TDateForms::Usual, TReadMode mode = TReadMode::InParts,
                           unsigned threads = 0);
// The same into a list, which keeps its records when the load throws.
void ReadGedRecords(const std::string& fileName, TRecordList& records);

// The id between @ signs at the end of a link value (@F3@ gives F3); empty when there is none.
std::string XrefOf(std::string_view value);

// Appends a part to a comma-separated text: nothing for an empty part, ", " before all but the first.
void AppendPart(std::string& text, std::string_view part);

// The date text of an occupation or a residence from its FROM, TO and DATE lines: "1851 - 1861", "1851",
// "BEF 1861" and so on. A DATE line, when there is one, overrides FROM and TO.
std::string DateRangeText(std::string_view from, std::string_view to, std::string_view date);

// The display name of a NAME value: John /Smith/ gives John Smith, John // gives John [blank]; a surname
// that does not end the name keeps its slashes.
std::string NormaliseName(std::string_view value);

}  // namespace yorvane
