// XML text helpers.
#include "spreadsheet/xml_text.h"

#include <array>
#include <charconv>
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

// Appends the escaped form of the special byte at text[i] (the rest of text decides about an ampersand).
void AppendEscapedByte(std::string& out, std::string_view text, std::size_t i, bool escapeLineEnds) {
  switch (text[i]) {
    case '\n': out.append(escapeLineEnds ? "&#10;" : "\n"); break;
    case '\r': out.append(escapeLineEnds ? "&#13;" : "\r"); break;
    case '"': out.append("&quot;"); break;
    case '%': out.append("&#37;"); break;
    case '&': out.append(StartsWithEntity(text.substr(i)) ? "&" : "&amp;"); break;
    case '\'': out.append("&apos;"); break;
    case '<': out.append("&lt;"); break;
    case '>': out.append("&gt;"); break;
    default: out.push_back(text[i]);
  }
}

bool IsSpecial(unsigned char byte) {
  return byte == '\n' || byte == '\r' || byte == '"' || byte == '%' || byte == '&' || byte == '\'' ||
         byte == '<' || byte == '>';
}

bool IsControl(unsigned char byte) { return byte < 32 && byte != 9 && byte != 10 && byte != 13; }

// Appends text escaped and, with replaceControls, with its control bytes replaced; returns false when one
// was replaced. Runs of bytes that need no change are appended whole: most cell texts are one run.
bool AppendXmlText(std::string& out, std::string_view text, bool escapeLineEnds, bool replaceControls) {
  bool clean = true;
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const bool control = replaceControls && IsControl(byte);
    if (!control && !IsSpecial(byte)) continue;
    out.append(text.substr(run, i - run));
    run = i + 1;
    if (control) {
      out.append("\xE2\x8E\x95");  // U+2395, APL FUNCTIONAL SYMBOL QUAD
      clean = false;
    } else {
      AppendEscapedByte(out, text, i, escapeLineEnds);
    }
  }
  out.append(text.substr(run));
  return clean;
}

}  // namespace

std::string EscapeXmlText(std::string_view text, bool escapeLineEnds) {
  std::string result;
  result.reserve(text.size() + text.size() / 8);
  AppendXmlText(result, text, escapeLineEnds, false);
  return result;
}

TSanitizedText SanitizeXmlText(std::string_view text, bool escapeLineEnds) {
  TSanitizedText result;
  result.Text.reserve(text.size() + text.size() / 8);
  result.Clean = AppendSanitizedXmlText(result.Text, text, escapeLineEnds);
  return result;
}

bool AppendSanitizedXmlText(std::string& out, std::string_view text, bool escapeLineEnds) {
  return AppendXmlText(out, text, escapeLineEnds, true);
}

std::string ColumnLetters(uint32_t col) {
  std::string letters;
  for (uint64_t n = uint64_t{col} + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

std::string CellRef(uint32_t row, uint32_t col) {
  std::string ref;
  AppendCellRef(ref, row, col);
  return ref;
}

void AppendCellRef(std::string& out, uint32_t row, uint32_t col) {
  char letters[8];  // column letters, filled from the end: at most 7 for a 32-bit column
  char* first = letters + sizeof letters;
  for (uint64_t n = uint64_t{col} + 1; n > 0; n = (n - 1) / 26) *--first = static_cast<char>('A' + (n - 1) % 26);
  out.append(first, letters + sizeof letters);
  char digits[16];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, uint64_t{row} + 1);
  out.append(digits, end);
}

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
