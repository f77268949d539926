// The two relationship parts of an .xlsx package: the package's own and the workbook's.
#include "spreadsheet/package_text.h"
#include "spreadsheet/xlsx/xlsx_parts.h"

namespace yorvane::xlsx {

namespace {

// Writes the <Relationships> start tag.
void WriteRelationshipsStart(std::string& out) {
  out += "<Relationships xmlns=\"";
  out += kPackageRelationshipsNamespace;
  out += "\">";
  out += kCrLf;
}

// Writes one <Relationship> element, indented by two spaces.
void WriteRelationship(std::string& out, std::size_t id, std::string_view target, std::string_view type) {
  out += "  <Relationship Id=\"rId";
  AppendDecimal(out, static_cast<int64_t>(id));
  out += "\" Target=\"";
  out += target;
  out += "\" Type=\"";
  out += type;
  out += "\" />";
  out += kCrLf;
}

// Writes the </Relationships> end tag, the last line, without a line end.
void WriteRelationshipsEnd(std::string& out) {
  out += "</Relationships>";
}

}  // namespace

void AssemblePackageRelationships(std::string& out) {
  WritePackagingDeclaration(out);
  WriteRelationshipsStart(out);
  WriteRelationship(out, 1, "xl/workbook.xml", kOfficeDocumentType);
  WriteRelationshipsEnd(out);
}

void AssembleWorkbookRelationships(std::string& out, std::size_t sheetCount, uint32_t sharedStringCount) {
  WritePackagingDeclaration(out);
  WriteRelationshipsStart(out);
  for (std::size_t n = 1; n <= sheetCount; ++n) {
    WriteRelationship(out, n, "worksheets/sheet" + std::to_string(n) + ".xml", kWorksheetType);
  }
  WriteRelationship(out, sheetCount + 1, "styles.xml", kStylesType);
  if (sharedStringCount > 0) {
    WriteRelationship(out, sheetCount + 2, "sharedStrings.xml", kSharedStringsType);
  }
  WriteRelationshipsEnd(out);
}

}  // namespace yorvane::xlsx
