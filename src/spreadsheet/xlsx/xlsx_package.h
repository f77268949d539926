// The part buffers of an .xlsx package, and the packager that lays them out in the archive.
#pragma once

#include <string>
#include <vector>

namespace yorvane::xlsx {

// The parts of one package, each a complete XML document; an empty SharedStrings means no such part.
struct TXlsxPackage {
  std::string ContentTypes;
  std::string PackageRelationships;
  std::string WorkbookRelationships;
  std::string Workbook;
  std::string Styles;
  std::string SharedStrings;
  std::vector<std::string> Worksheets;
};

// Writes the package as a ZIP archive into out. The part buffers are released as they are consumed.
void WriteXlsxPackage(TXlsxPackage& package, std::string& out);

}  // namespace yorvane::xlsx
