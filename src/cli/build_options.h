// What the commands that build timelines share: the options of the settings and the sheet, the output
// formats, and their errors.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/csv_writer.h"
#include "timeline/timeline_core.h"

namespace yorvane::cli {

// A bad command line or an input or output that fails: the message is printed and the exit code is 2.
class ECommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The output format of a saved timeline.
struct TFormatChoice {
  int FormatId;
  TsTextDelimiter Delimiter;
  std::string Extension;  // ".xlsx", ".csv"...
};

// xlsx, ods, xls, csv or txt.
TFormatChoice FormatOption(std::string_view value);
// The format of a file by its extension: .xlsx, .ods, .xls, .csv; anything else is tab-delimited text.
int FormatOfFileName(const std::string& fileName);

// The core with the settings a command starts from: the historic events file beside the program.
void SetCommandDefaults(TTimelineCore& core);

// Takes the option at args[i] when it is one of the settings, sheet or today options (--max-level N,
// --show-iso...), with its value, into the core, and moves i past it; false for any other argument.
bool TakeBuildOption(const std::vector<std::string>& args, std::size_t& i, TTimelineCore& core);

// Loads the GEDCOM file into the core; a file that cannot be opened or read is an ECommandError. The subject
// list, which only a choice among the listed people needs, is made when asked for.
enum class TSubjectListing { Make, Skip };
void LoadGedFileOrFail(TTimelineCore& core, const std::string& fileName, TSubjectListing listing);
// Loads the file without the subject list and makes the individual id the core's subject; an id that names
// no individual is an ECommandError.
void LoadSubjectOrFail(TTimelineCore& core, const std::string& fileName, const std::string& id);

// The message of an error on one line.
std::string OneLine(std::string text);

}  // namespace yorvane::cli
