// What the commands that build timelines share: the options of the settings and the sheet, the output
// formats, and their errors.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/csv_writer.h"
#include "spreadsheet/save_timeline.h"
#include "timeline/build.h"
#include "timeline/open_file.h"
#include "timeline/timeline_settings.h"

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

// The settings and the date taken as today that the options of a command give its builds.
struct TBuildOptions {
  TTimelineSettings Settings;  // with the historic events file beside the program
  std::string Today;           // "yyyymmdd"; empty for the local date
};
TBuildOptions CommandDefaults();

// Takes the option at args[i] when it is one of the settings, sheet or today options (--max-level N,
// --show-iso...), with its value, into the options, and moves i past it; false for any other argument.
bool TakeBuildOption(const std::vector<std::string>& args, std::size_t& i, TBuildOptions& options);

// The request of a build of the subject with the options; the historic events file is read here (one that
// exists but cannot be read is an error).
TBuildRequest RequestOf(const TBuildOptions& options, std::string subjectId = {});

// Loads the GEDCOM file; a file that cannot be opened or read is an ECommandError. The subject list, which
// only a choice among the listed people needs, is made when asked for.
std::shared_ptr<const TOpenFile> LoadGedFileOrFail(const std::string& fileName, TSubjectListing listing);
// Loads the file without the subject list, checking that the id names an individual (an ECommandError when
// it does not).
std::shared_ptr<const TOpenFile> LoadSubjectOrFail(const std::string& fileName, const std::string& id);

// The message of an error on one line.
std::string OneLine(std::string text);

}  // namespace yorvane::cli
