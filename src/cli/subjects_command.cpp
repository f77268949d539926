// yorvane-cli subjects: the subject list of a GEDCOM file.
#include "cli/commands.h"

namespace yorvane::cli {

int RunSubjectsCommand(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
  err << "yorvane-cli: subjects is not built yet\n";
  return 2;
}

}  // namespace yorvane::cli
