// yorvane-cli timeline: the timeline of one subject, printed or saved.
#include "cli/commands.h"

namespace yorvane::cli {

int RunTimelineCommand(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
  err << "yorvane-cli: timeline is not built yet\n";
  return 2;
}

}  // namespace yorvane::cli
