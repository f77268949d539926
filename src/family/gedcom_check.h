// Whether a file is a GEDCOM file at all, before it replaces the open one: a GEDCOM file begins with its
// header line, "0 HEAD".
#pragma once

#include <string>
#include <string_view>

namespace yorvane {

// Whether the first bytes of a file are those of a GEDCOM file: after a byte-order mark and blanks, the
// line "0 HEAD" (in UTF-8, an 8-bit character set or UTF-16 of either byte order).
bool BeginsAsGedcom(std::string_view start);

// Throws EGedReadError with a message that names the file when it cannot be opened or does not begin
// as a GEDCOM file does (an empty file, a letter, a picture). A GEDZIP archive is looked into: it must hold a
// gedcom.ged that begins so. A pipe or other file that is not a regular
// file is not looked at, since reading its start would take it from the loader.
void CheckGedcomStart(const std::string& fileName);

}  // namespace yorvane
