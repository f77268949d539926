// The mimetype stream of an .ods package: the bare media type, no line end.
#include "spreadsheet/ods/ods_parts.h"

namespace yorvane::ods {

void AssembleMimetype(std::string& out) {
  out += kSpreadsheetMediaType;
}

}  // namespace yorvane::ods
