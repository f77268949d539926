// yorvane-cli timeline: the timeline of one subject, printed or saved.
#include <new>
#include <optional>

#include "cli/build_options.h"
#include "cli/commands.h"
#include "cli/json_rows.h"
#include "spreadsheet/csv_writer.h"
#include "spreadsheet/format_registry.h"
#include "timeline/build.h"
#include "timeline/memory_shortage.h"
#include "timeline/timeline_sheet.h"

namespace yorvane::cli {
namespace {

// The command line of timeline.
struct TTimelineArgs : TBuildArgs {
  // The first positional argument.
  std::string GedFile;
  // The second positional argument: the id of the individual.
  std::string SubjectId;
  // Empty: the rows are printed to out; set: they are saved to this file.
  std::optional<std::string> OutFile;
  // Only allowed with -o; without it the format comes from the extension of OutFile.
  std::optional<TFormatChoice> Format;
  // Lets the command exit 0 when the saved file lost rows or text; the losses are still written to
  // err.
  bool AllowCut = false;
  // Prints JSON Lines instead of tab-separated rows; ParseArguments rejects it together with -o.
  bool Json = false;
};

const TOptionTable<TTimelineArgs>& TimelineOptions() {
  using P = TTimelineArgs;
  // Built once, on the first call; ParseArguments and TimelineDoc read the same table.
  static const TOptionTable<P> options = [] {
    TOptionTable<P> table;
    // The build options come first, so in this table they sit before -o, --format, --allow-cut and
    // --json.
    AddOptions(table, BuildOptions(), TListing::Listed);
    table.push_back(ValueOption<P>("-o", "FILE", "save the timeline to FILE instead of printing it",
                                   [](P& p, const std::string& v) { p.OutFile = v; }));
    table.push_back(WithChoices(
        ValueOption<P>("--format", "TYPE",
                       FormatNames() + "; without it the extension of FILE decides\n(" + ChoosingExtensions() +
                           "; anything else is tab-delimited text)",
                       [](P& p, const std::string& v) { p.Format = FormatOption(v); }),
        FormatChoices()));
    table.push_back(FlagOption<P>("--allow-cut",
                                  "exit 0 even when the file cannot hold the whole timeline (rows past\n"
                                  "the format's last row, texts cut); what was lost is still told",
                                  [](P& p) { p.AllowCut = true; }));
    table.push_back(FlagOption<P>("--json", R"(print the rows as JSON Lines instead, one object a row:
{"age":24,"date":"1875","sort":"18750000=","description":"He married
Ann Green","kind":"MARR","relationship":"","code":"sd1","id":"F2"}
(age null where none is shown; relationship the word of an
individual, such as "father"; code the relationship code; id the
record's id; all three empty for an event of general history))",
        [](P& p) { p.Json = true; }));
    return table;
  }();
  return options;
}

// Reads the command line into the settings and the arguments.
TTimelineArgs ParseArguments(const std::vector<std::string>& args) {
  TTimelineArgs parsed;
  const std::vector<std::string> positional = ReadCommandLine(TimelineOptions(), args, parsed);
  // Exactly two positional arguments: the file and the id; anything else throws, and
  // RunTimelineCommand turns that into exit code 2.
  if (positional.size() != 2) {
    throw ECommandError("timeline takes a GEDCOM file and the ID of an individual (see yorvane-cli --help)");
  }
  // These checks run after all options are read, so the order of the options on the command line
  // does not matter.
  if (parsed.Format && !parsed.OutFile) throw ECommandError("--format goes with -o FILE");
  if (parsed.Json && parsed.OutFile) throw ECommandError("--json prints the rows; it does not go with -o FILE");
  // Catches an empty value, such as -o "", which would otherwise be taken as a file name.
  if (parsed.OutFile && parsed.OutFile->empty()) throw ECommandError("-o needs a file name");
  parsed.GedFile = positional[0];
  parsed.SubjectId = positional[1];
  return parsed;
}

}  // namespace

int RunTimelineCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    const TTimelineArgs parsed = ParseArguments(args);
    const std::shared_ptr<const TOpenFile> file = LoadSubjectOrFail(parsed.GedFile, parsed.SubjectId, err,
                                                                    DateFormsOf(parsed.Settings));
    TBuildWorkspace workspace;
    std::shared_ptr<const TTimeline> timeline;
    try {
      timeline = Build(*file, RequestOf(parsed, parsed.SubjectId), workspace);
    } catch (const std::bad_alloc&) {
      throw ECommandError(NotEnoughMemoryText(kToBuildTheTimeline));
    }
    // The build's messages reach err before any output, whether the timeline is saved, printed as
    // JSON or printed as rows.
    for (const std::string& message : timeline->Messages()) err << message << "\n";
    if (parsed.OutFile) {
      const std::string& outFile = *parsed.OutFile;
      // With no --format, the format is the one FormatOfFileName gives for the name; for example,
      // -o out.csv picks whatever format that extension maps to, and the delimiter follows the
      // file name too.
      const TFormatChoice format =
          parsed.Format ? *parsed.Format : TFormatChoice{FormatOfFileName(outFile), TsTextDelimiter::tdByFileName, ""};
      TTimelineSaveReport report;
      try {
        report = TTimelineWorkbook(*timeline, TSheetLook::Of(timeline->Settings())).Save(outFile, format.FormatId, format.Delimiter);
      } catch (const std::exception& e) {
        throw ECommandError("cannot save \"" + outFile + "\": " + e.what());
      }
      // What the file could not hold is told, and fails the command unless it was allowed; a character
      // replaced is told only: the file says all the timeline says.
      for (const auto* messages : {&report.Notes, &report.Cuts}) {
        for (const std::string& message : *messages) {
          err << "yorvane-cli timeline: " << outFile << ": " << OneLine(message) << "\n";
        }
      }
      // For example, two cuts without --allow-cut give exit code 1; notes alone never change the
      // exit code.
      return report.Cuts.empty() || parsed.AllowCut ? 0 : 1;
    }
    if (parsed.Json) {
      WriteJsonRows(*timeline, out);
      return 0;
    }
    // One printed line a row: a tab or line break inside a cell would move or split it.
    const std::vector<TGridRow>& rows = timeline->Rows();
    // Starts at index 1, so row 0 of Rows() is never printed; a list of zero or one rows prints
    // nothing and still exits 0.
    for (std::size_t r = 1; r < rows.size(); ++r) {
      out << OnOneLine(rows[r].Age) << '\t' << OnOneLine(rows[r].Date) << '\t' << OnOneLine(rows[r].Description)
          << '\n';
    }
    return 0;
  } catch (const std::exception& e) {
    err << "yorvane-cli timeline: " << OneLine(e.what()) << "\n";
    return 2;
  }
}

TCommandDoc TimelineDoc() {
  // The usage and the description shown by the help text; the options come from the same table the
  // command line is read with.
  return {"timeline", "timeline FILE.ged ID [options]",
          "Builds the timeline of the individual ID and prints its rows as tab-separated lines:\n"
          "Age, Date, Description.",
          OptionDocs(TimelineOptions()), {}, true};
}

// The help text is built from TimelineDoc, so it matches the options that are actually accepted.
std::string TimelineHelp() { return CommandHelp(TimelineDoc()); }

}  // namespace yorvane::cli
