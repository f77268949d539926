// The content types part of an .xlsx package: the media type of every part, one element a line.
#include "spreadsheet/xlsx/xlsx_parts.h"

namespace yorvane::xlsx {

namespace {

// Writes the <Types> start tag.
void WriteTypesStart(std::string& out) {
  out += "<Types xmlns=\"";
  out += kContentTypesNamespace;
  out += "\">";
  out += kCrLf;
}

// Writes a <Default> element for one file extension.
void WriteDefault(std::string& out, std::string_view extension, std::string_view contentType) {
  out += "<Default Extension=\"";
  out += extension;
  out += "\" ContentType=\"";
  out += contentType;
  out += "\" />";
  out += kCrLf;
}

// Writes an <Override> element for one part.
void WriteOverride(std::string& out, std::string_view partName, std::string_view contentType) {
  out += "<Override PartName=\"";
  out += partName;
  out += "\" ContentType=\"";
  out += contentType;
  out += "\" />";
  out += kCrLf;
}

// Writes the </Types> end tag, the last line, without a line end.
void WriteTypesEnd(std::string& out) {
  out += "</Types>";
}

}  // namespace

void AssembleContentTypes(std::string& out, std::size_t sheetCount) {
  WritePackagingDeclaration(out);
  WriteTypesStart(out);
  WriteDefault(out, "rels", "application/vnd.openxmlformats-package.relationships+xml");
  WriteDefault(out, "xml", "application/xml");
  WriteDefault(out, "vml", "application/vnd.openxmlformats-officedocument.vmlDrawing");
  WriteOverride(out, "/xl/workbook.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
  for (std::size_t n = 1; n <= sheetCount; ++n) {
    WriteOverride(out, "/xl/worksheets/sheet" + std::to_string(n) + ".xml",
                  "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
  }
  WriteOverride(out, "/xl/styles.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
  // Listed also when the package has no shared-strings part; readers accept an override without its part.
  WriteOverride(out, "/xl/sharedStrings.xml",
                "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml");
  WriteTypesEnd(out);
}

}  // namespace yorvane::xlsx
