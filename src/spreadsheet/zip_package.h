// Assembly of a ZIP package (XLSX, ODS): parts go in in the order the format lists them; each is deflated
// unless that would not make it smaller or the format wants it stored, and stamped with the save time.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "platform/zip_archive.h"

namespace yorvane {

class TZipPackage {
 public:
  enum TEntryKind { Compressible, AlwaysStored };

  // A package whose entries carry saveTime as their modification time.
  explicit TZipPackage(std::time_t saveTime = std::time(nullptr)) : saveTime_(saveTime) {}

  // Adds a part under its name inside the package ("/" separators, no leading "/").
  void AddEntry(std::string_view name, std::string data, TEntryKind kind = Compressible);
  // The bytes of the whole package.
  std::string Assemble() { return archive_.Finish(); }

 private:
  std::time_t saveTime_;
  TZipArchive archive_;
};

}  // namespace yorvane
