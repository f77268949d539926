// The part buffers of an .ods package, and the packager that lays them out in the archive.
#pragma once

#include <string>

namespace yorvane::ods {

// The parts of one package, each complete.
struct TOdsPackage {
  std::string Mimetype;
  std::string Manifest;
  std::string Meta;
  std::string Settings;
  std::string Styles;
  std::string Content;
};

// Writes the package as a ZIP archive into out: the mimetype first and stored, then the XML parts.
void WriteOdsPackage(TOdsPackage& package, std::string& out);

}  // namespace yorvane::ods
