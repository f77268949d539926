// The manifest of an .ods package: the root and the four XML parts (not itself, not the mimetype).
#include "spreadsheet/ods/ods_parts.h"

namespace yorvane::ods {

namespace {

// Writes the <manifest:manifest> start tag.
void WriteManifestStart(std::string& out) {
  out += "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">";
}

// Writes one <manifest:file-entry> element.
void WriteFileEntry(std::string& out, std::string_view mediaType, std::string_view fullPath) {
  out += "<manifest:file-entry manifest:media-type=\"";
  out += mediaType;
  out += "\" manifest:full-path=\"";
  out += fullPath;
  out += "\" />";
}

// Writes the </manifest:manifest> end tag.
void WriteManifestEnd(std::string& out) {
  out += "</manifest:manifest>";
}

}  // namespace

void AssembleManifest(std::string& out) {
  WriteManifestStart(out);
  WriteFileEntry(out, kSpreadsheetMediaType, "/");
  WriteFileEntry(out, "text/xml", "content.xml");
  WriteFileEntry(out, "text/xml", "styles.xml");
  WriteFileEntry(out, "text/xml", "meta.xml");
  WriteFileEntry(out, "text/xml", "settings.xml");
  WriteManifestEnd(out);
}

}  // namespace yorvane::ods
