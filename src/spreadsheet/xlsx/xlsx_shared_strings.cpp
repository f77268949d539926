// The shared-strings part of an .xlsx package: one item per text cell, in the order the cells are written.
#include "spreadsheet/package_text.h"
#include "spreadsheet/xlsx/xlsx_parts.h"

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

void WriteSharedStringItem(std::string& out, std::string_view escapedText) {
  out += "<si><t xml:space=\"preserve\">";
  out += escapedText;
  out += "</t></si>";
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
