// The upper half of ANSEL as published (ANSI/NISO Z39.47-1993 and the MARC-8 Latin set), with the four
// characters GEDCOM 5.5 adds (0xBE, 0xBF, 0xCD, 0xCE; 0xCF es-zet). ICU has no ANSEL converter.
#include "platform/kinfile/ansel_table.h"

#include <array>

namespace yorvane::kinfile {
namespace {

struct TAnselPair {
  unsigned char Byte;
  char32_t Unicode;
};

// Spacing characters.
constexpr TAnselPair kSpacing[] = {
    {0xA1, U'\u0141'}, {0xA2, U'\u00D8'}, {0xA3, U'\u0110'}, {0xA4, U'\u00DE'}, {0xA5, U'\u00C6'},
    {0xA6, U'\u0152'}, {0xA7, U'\u02B9'}, {0xA8, U'\u00B7'}, {0xA9, U'\u266D'}, {0xAA, U'\u00AE'},
    {0xAB, U'\u00B1'}, {0xAC, U'\u01A0'}, {0xAD, U'\u01AF'}, {0xAE, U'\u02BC'}, {0xB0, U'\u02BB'},
    {0xB1, U'\u0142'}, {0xB2, U'\u00F8'}, {0xB3, U'\u0111'}, {0xB4, U'\u00FE'}, {0xB5, U'\u00E6'},
    {0xB6, U'\u0153'}, {0xB7, U'\u02BA'}, {0xB8, U'\u0131'}, {0xB9, U'\u00A3'}, {0xBA, U'\u00F0'},
    {0xBC, U'\u01A1'}, {0xBD, U'\u01B0'}, {0xBE, U'\u25A1'}, {0xBF, U'\u25A0'}, {0xC0, U'\u00B0'},
    {0xC1, U'\u2113'}, {0xC2, U'\u2117'}, {0xC3, U'\u00A9'}, {0xC4, U'\u266F'}, {0xC5, U'\u00BF'},
    {0xC6, U'\u00A1'}, {0xC7, U'\u00DF'}, {0xC8, U'\u20AC'}, {0xCD, U'\u0065'}, {0xCE, U'\u006F'},
    {0xCF, U'\u00DF'},
};

// Combining diacritics (0xE0 to 0xFE), written before the letter they belong to.
constexpr TAnselPair kDiacritics[] = {
    {0xE0, U'\u0309'}, {0xE1, U'\u0300'}, {0xE2, U'\u0301'}, {0xE3, U'\u0302'}, {0xE4, U'\u0303'},
    {0xE5, U'\u0304'}, {0xE6, U'\u0306'}, {0xE7, U'\u0307'}, {0xE8, U'\u0308'}, {0xE9, U'\u030C'},
    {0xEA, U'\u030A'}, {0xEB, U'\uFE20'}, {0xEC, U'\uFE21'}, {0xED, U'\u0315'}, {0xEE, U'\u030B'},
    {0xEF, U'\u0310'}, {0xF0, U'\u0327'}, {0xF1, U'\u0328'}, {0xF2, U'\u0323'}, {0xF3, U'\u0324'},
    {0xF4, U'\u0325'}, {0xF5, U'\u0333'}, {0xF6, U'\u0332'}, {0xF7, U'\u0326'}, {0xF8, U'\u031C'},
    {0xF9, U'\u032E'}, {0xFA, U'\uFE22'}, {0xFB, U'\uFE23'}, {0xFE, U'\u0313'},
};

struct TAnselTable {
  std::array<char32_t, 128> Unicode{};
  std::array<bool, 128> Diacritic{};

  constexpr TAnselTable() {
    for (const auto& pair : kSpacing) Unicode[pair.Byte - 0x80] = pair.Unicode;
    for (const auto& pair : kDiacritics) {
      Unicode[pair.Byte - 0x80] = pair.Unicode;
      Diacritic[pair.Byte - 0x80] = true;
    }
  }
};

constexpr TAnselTable kTable;

}  // namespace

char32_t AnselCharacter(unsigned char byte) { return byte < 0x80 ? byte : kTable.Unicode[byte - 0x80]; }

bool IsAnselDiacritic(unsigned char byte) { return byte >= 0x80 && kTable.Diacritic[byte - 0x80]; }

}  // namespace yorvane::kinfile
