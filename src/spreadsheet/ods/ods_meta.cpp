// The meta part of an .ods package: the generator, and no author, title or dates.
#include "spreadsheet/ods/ods_parts.h"
#include "spreadsheet/package_text.h"

namespace yorvane::ods {

namespace {

// The extended-properties namespace of Office Open XML, bound both as default namespace and to ex.
constexpr std::string_view kExtendedPropertiesNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";

// Writes the <office:document-meta> start tag with its namespaces.
void WriteDocumentMetaStart(std::string& out) {
  out += "<office:document-meta xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
         " xmlns:dcterms=\"http://purl.org/dc/terms/\""
         " xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\"";
  out += " xmlns=\"";
  out += kExtendedPropertiesNamespace;
  out += "\" xmlns:ex=\"";
  out += kExtendedPropertiesNamespace;
  out += "\">";
}

// Writes the <office:meta> element.
void WriteOfficeMeta(std::string& out) {
  out += "<office:meta>";
  out += "<meta:generator>Tallyquill Library</meta:generator><meta:document-statistic />";
  out += "</office:meta>";
}

// Writes the </office:document-meta> end tag.
void WriteDocumentMetaEnd(std::string& out) {
  out += "</office:document-meta>";
}

}  // namespace

void AssembleMeta(std::string& out) {
  out += kXmlDeclaration;
  WriteDocumentMetaStart(out);
  WriteOfficeMeta(out);
  WriteDocumentMetaEnd(out);
}

}  // namespace yorvane::ods
