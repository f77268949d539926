// The shared-strings part of an .xlsx package: one item per text cell, in the order the cells are written.
#include "spreadsheet/package_text.h"
#include "spreadsheet/xlsx/xlsx_parts.h"
#include "spreadsheet/xml_text.h"

namespace yorvane::xlsx {

namespace {

// Writes the <sst> start tag with both counts.
void WriteSstStart(std::string& out, uint32_t count) {
  out += "<sst xmlns=\"";
  out += kMainNamespace;
  out += "\" count=\"";
  AppendDecimal(out, count);
  out += "\" uniqueCount=\"";
  AppendDecimal(out, count);
  out += "\">";
}

// Writes the </sst> end tag.
void WriteSstEnd(std::string& out) {
  out += "</sst>";
}

}  // namespace

bool WriteSharedStringItem(std::string& out, std::string_view text) {
  out += "<si><t xml:space=\"preserve\">";
  // Line ends stay as they are: readers keep an LF inside a t element with xml:space="preserve".
  const bool clean = AppendSanitizedXmlText(out, text, false);
  out += "</t></si>";
  return clean;
}

std::string AssembleSharedStrings(std::string items, uint32_t count) {
  std::string head;
  head += kXmlDeclaration;
  WriteSstStart(head, count);
  items.insert(0, head);
  WriteSstEnd(items);
  return items;
}

}  // namespace yorvane::xlsx
