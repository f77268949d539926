// The packager of an .ods file: the mimetype first and stored, so that a reader can tell the file type
// from the first bytes of the archive, then the XML parts and the manifest.
#include "spreadsheet/ods/ods_package.h"
#include "spreadsheet/zip_package.h"

namespace yorvane::ods {

void WriteOdsPackage(TOdsPackage& package, std::string& out) {
  TZipPackage zip;
  zip.AddEntry("mimetype", std::move(package.Mimetype), TZipPackage::AlwaysStored);
  zip.AddEntry("meta.xml", std::move(package.Meta));
  zip.AddEntry("settings.xml", std::move(package.Settings));
  zip.AddEntry("styles.xml", std::move(package.Styles));
  zip.AddEntry("content.xml", std::move(package.Content));
  zip.AddEntry("META-INF/manifest.xml", std::move(package.Manifest));
  out += zip.Assemble();
}

}  // namespace yorvane::ods
