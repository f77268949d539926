// ZIP package assembly.
#include "spreadsheet/zip_package.h"

namespace yorvane {

void TZipPackage::AddEntry(std::string_view name, std::string data, TEntryKind kind) {
  // An entry whose deflated form would not be smaller is stored as it is.
  if (kind == AlwaysStored) {
    archive_.AddEntry(name, std::move(data), TZipMethod::Store, saveTime_);
    return;
  }
  // Deflated once here: the archive takes these bytes, or the data itself when they are no smaller.
  std::string deflated = Deflate(data);
  if (deflated.size() < data.size()) {
    archive_.AddDeflatedEntry(name, data, std::move(deflated), saveTime_);
  } else {
    archive_.AddEntry(name, std::move(data), TZipMethod::Store, saveTime_);
  }
}

}  // namespace yorvane
