// What the commands that build timelines share: the options of the settings and the sheet, the output
// formats, and their errors.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_table.h"
#include "spreadsheet/save_timeline.h"
#include "timeline/build.h"
#include "timeline/open_file.h"
#include "timeline/timeline_settings.h"

namespace yorvane::cli {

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
// The names --format takes: xlsx, ods, xls, csv, txt...
std::vector<std::string> FormatChoices();
// The same as --help and its error list them: "xlsx, ods, xls, csv or txt".
std::string FormatNames();
// The extensions that choose a format by the file name, as --help lists them: ".xlsx, .ods, .xls, .csv".
std::string ChoosingExtensions();

// What the options that set the timeline and the sheet give: the settings (the historic events file beside
// the program unless chosen) and the date taken as today ("yyyymmdd", or empty for the clock's).
struct TBuildArgs {
  TTimelineSettings Settings = CommandDefaultSettings();
  std::string Today;

  static TTimelineSettings CommandDefaultSettings();
};

// The settings, sheet and today options (--max-level N, --show-iso...), in the order --help lists them.
const TOptionTable<TBuildArgs>& BuildOptions();

// The request of a build of the subject with the options; the historic events file is read here (one that
// exists but cannot be read is an error).
TBuildRequest RequestOf(const TBuildArgs& args, std::string subjectId = {});

// The option that reads dates in every form, which every command that loads a file takes, and its --help.
inline constexpr const char* kAllDatesOption = "--all-dates";
inline constexpr const char* kAllDatesHelp =
    "read dates in every form real files write: any case, B.C., periods, calendars\n"
    "(default: the usual forms alone)";

// The options that make the rows readable, which every command that lists or builds takes: each turns on
// one setting of the parse result's Settings, --readable all three.
template <typename P>
TOptionTable<P> ReadableOptions() {
  return {
      FlagOption<P>("--name-relationships",
                    "name every relative's relationship exactly (\"first cousin once removed\")",
                    [](P& p) { p.Settings.NameRelationships = true; }),
      FlagOption<P>("--tidy-names",
                    "tidy names and places (no [blank], underscores or slashes; suffixes kept\n"
                    "after the name) and read occupations as English (\"worked as a blacksmith\")",
                    [](P& p) { p.Settings.TidyNames = true; }),
      FlagOption<P>("--list-everyone",
                    "list every individual as a subject, whatever its id and whether its\n"
                    "birth is dated (default: a dated birth or christening and an id I...)",
                    [](P& p) { p.Settings.ListEveryone = true; }),
      FlagOption<P>("--readable", "--name-relationships, --tidy-names and --list-everyone together",
                    [](P& p) { MakeReadable(p.Settings); }),
  };
}

// Loads the GEDCOM file, reading its dates in the forms given; a file that cannot be opened or read is an
// ECommandError. The subject list, which
// only a choice among the listed people needs, is made when asked for. What the load found is told on err
// (TellLoadNotes). The subjects are listed by the rules given.
std::shared_ptr<const TOpenFile> LoadGedFileOrFail(const std::string& fileName, TSubjectListing listing,
                                                   std::ostream& err, TDateForms forms = TDateForms::Usual,
                                                   TSubjectRules rules = {}, unsigned threads = 0);
// Loads the file without the subject list, checking that the id names an individual (an ECommandError when
// it does not).
std::shared_ptr<const TOpenFile> LoadSubjectOrFail(const std::string& fileName, const std::string& id,
                                                   std::ostream& err, TDateForms forms = TDateForms::Usual);

// The message of an error on one line.
std::string OneLine(std::string text);

}  // namespace yorvane::cli
