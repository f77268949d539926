// XML text helpers.
#include "spreadsheet/xml_text.h"

#include <array>
#include <cstdio>

namespace yorvane {
namespace {

// Entities the escaping leaves alone, so text that already holds them is not escaped twice.
constexpr std::array<std::string_view, 6> KnownEntities = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#37;"};

bool StartsWithEntity(std::string_view rest) {
  for (std::string_view entity : KnownEntities)
    if (rest.starts_with(entity)) return true;
  return false;
}

}  // namespace

std::string EscapeXmlText(std::string_view text, bool escapeLineEnds) {
  std::string result;
  result.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '\n': result.append(escapeLineEnds ? "&#10;" : "\n"); break;
      case '\r': result.append(escapeLineEnds ? "&#13;" : "\r"); break;
      case '"': result.append("&quot;"); break;
      case '%': result.append("&#37;"); break;
      case '&': result.append(StartsWithEntity(text.substr(i)) ? "&" : "&amp;"); break;
      case '\'': result.append("&apos;"); break;
      case '<': result.append("&lt;"); break;
      case '>': result.append("&gt;"); break;
      default: result.push_back(c);
    }
  }
  return result;
}

TSanitizedText SanitizeXmlText(std::string_view text, bool escapeLineEnds) {
  std::string replaced;
  replaced.reserve(text.size());
  bool clean = true;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 && byte != 9 && byte != 10 && byte != 13) {
      replaced.append("\xE2\x8E\x95");  // U+2395, APL FUNCTIONAL SYMBOL QUAD
      clean = false;
    } else {
      replaced.push_back(c);
    }
  }
  return {EscapeXmlText(replaced, escapeLineEnds), clean};
}

std::string ColumnLetters(uint32_t col) {
  std::string letters;
  for (uint64_t n = uint64_t{col} + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

std::string CellRef(uint32_t row, uint32_t col) { return ColumnLetters(col) + std::to_string(uint64_t{row} + 1); }

std::string CellRangeRef(uint32_t firstRow, uint32_t firstCol, uint32_t lastRow, uint32_t lastCol) {
  return CellRef(firstRow, firstCol) + ":" + CellRef(lastRow, lastCol);
}

std::string ColourToHex(TsColor colour, bool office) {
  char text[16];
  std::snprintf(text, sizeof text, "%s%02X%02X%02X", office ? "00" : "#", colour & 0xFFu, (colour >> 8) & 0xFFu,
                (colour >> 16) & 0xFFu);
  return text;
}

}  // namespace yorvane
