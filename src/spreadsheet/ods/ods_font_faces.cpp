// The font face declarations of the .ods styles and content parts: each font name of the workbook once.
#include <algorithm>

#include "spreadsheet/ods/ods_parts.h"
#include "spreadsheet/xml_text.h"

namespace yorvane::ods {

namespace {

// Whether two font names are equal when letter case is ignored (ASCII).
bool SameFontName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// Writes one <style:font-face> element.
void WriteFontFace(std::string& out, std::string_view name) {
  const std::string escaped = EscapeXmlText(name, false);
  out += "<style:font-face style:name=\"";
  out += escaped;
  out += "\" svg:font-family=\"";
  out += escaped;
  out += "\" />";
}

}  // namespace

void WriteFontFaceDecls(std::string& out, const TsWorkbook& workbook) {
  out += "<office:font-face-decls>";
  std::vector<std::string_view> written;
  for (int i = 0; i < workbook.FontCount(); ++i) {
    const std::string_view name = workbook.FontAt(i)->Name;
    const bool seen = std::any_of(written.begin(), written.end(),
                                  [name](std::string_view other) { return SameFontName(name, other); });
    if (seen) continue;
    written.push_back(name);
    WriteFontFace(out, name);
  }
  out += "</office:font-face-decls>";
}

}  // namespace yorvane::ods
