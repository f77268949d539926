// What a load found, told on stderr.
#include "cli/load_notes.h"

#include "family/duplicate_ids.h"
#include "family/overlong_lines.h"

namespace yorvane::cli {

void TellLoadNotes(const TRecordList& records, std::ostream& err) {
  if (const std::string many = ManyIndividualsText(IdsOfManyIndividuals(records)); !many.empty()) {
    err << "yorvane-cli: " << many << "\n";
  }
  if (const std::string overlong = OverlongLinesText(records.OverlongLines()); !overlong.empty()) {
    err << "yorvane-cli: " << overlong << "\n";
  }
}

}  // namespace yorvane::cli
