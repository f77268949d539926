// ZIP package assembly.
#include "spreadsheet/zip_package.h"

namespace yorvane {

void TZipPackage::AddEntry(std::string_view name, std::string data, TEntryKind kind) {
  // An entry whose deflated form would not be smaller is stored as it is.
  const bool store = kind == AlwaysStored || DeflatedSize(data) >= data.size();
  archive_.AddEntry(name, std::move(data), store ? TZipMethod::Store : TZipMethod::Deflate, saveTime_);
}

}  // namespace yorvane
