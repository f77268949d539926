// The packager of an .xlsx file: the names of the parts inside the archive and their order.
#include "spreadsheet/xlsx/xlsx_package.h"
#include "spreadsheet/zip_package.h"

namespace yorvane::xlsx {

void WriteXlsxPackage(TXlsxPackage& package, std::string& out) {
  TZipPackage zip;
  zip.AddEntry("[Content_Types].xml", std::move(package.ContentTypes));
  zip.AddEntry("_rels/.rels", std::move(package.PackageRelationships));
  zip.AddEntry("xl/_rels/workbook.xml.rels", std::move(package.WorkbookRelationships));
  zip.AddEntry("xl/workbook.xml", std::move(package.Workbook));
  zip.AddEntry("xl/styles.xml", std::move(package.Styles));
  // The shared strings exist only when at least one cell holds text.
  if (!package.SharedStrings.empty()) zip.AddEntry("xl/sharedStrings.xml", std::move(package.SharedStrings));
  for (std::size_t i = 0; i < package.Worksheets.size(); ++i) {
    zip.AddEntry("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", std::move(package.Worksheets[i]));
  }
  out += zip.Assemble();
}

}  // namespace yorvane::xlsx
