// The command-line options that choose a subject and the settings of a timeline, shared by the commands
// that build one (timeline, chart).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/save_timeline.h"
#include "timeline/timeline_core.h"

namespace yorvane::cli::detail {

// A bad command line or an input or output that fails: the message is printed and the exit code is 2.
class ECommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TFormatChoice {
  int FormatId;
  TsTextDelimiter Delimiter;
};

struct TTimelineArgs {
  std::string GedFile;
  std::string SubjectId;
  std::optional<std::string> OutFile;
  std::optional<TFormatChoice> Format;
  bool AllowCut = false;
};

// Reads the command line of a command into the core's settings and the arguments.
TTimelineArgs ParseArguments(const std::vector<std::string>& args, TTimelineCore& core,
                             std::string_view command = "timeline");
// Loads the GEDCOM file and sets the subject; throws ECommandError for a file that cannot be opened or an id
// that names no individual.
void LoadSubject(TTimelineCore& core, const TTimelineArgs& args);
// The message of an error on one line.
std::string OneLine(std::string text);

}  // namespace yorvane::cli::detail
