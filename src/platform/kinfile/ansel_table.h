// The ANSEL character set (ANSI/NISO Z39.47, the Latin set of MARC-8, with the GEDCOM additions).
#pragma once

namespace yorvane::kinfile {

// The Unicode character of an upper ANSEL byte (0x80 to 0xFF), or 0 when ANSEL assigns none.
char32_t AnselCharacter(unsigned char byte);

// Whether the byte is one of ANSEL's combining diacritics, which stand before the letter they mark.
bool IsAnselDiacritic(unsigned char byte);

}  // namespace yorvane::kinfile
