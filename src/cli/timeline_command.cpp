// yorvane-cli timeline: the timeline of one subject, printed or saved.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "cli/build_options.h"
#include "cli/commands.h"
#include "cli/json_rows.h"
#include "spreadsheet/csv_writer.h"
#include "spreadsheet/format_registry.h"
#include "timeline/build.h"
#include "timeline/timeline_sheet.h"

namespace yorvane::cli {
namespace {

struct TTimelineArgs {
  TBuildOptions Options = CommandDefaults();
  std::string GedFile;
  std::string SubjectId;
  std::optional<std::string> OutFile;
  std::optional<TFormatChoice> Format;
  bool AllowCut = false;
  bool Json = false;
};

// Reads the command line.
TTimelineArgs ParseArguments(const std::vector<std::string>& args) {
  TTimelineArgs parsed;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (TakeBuildOption(args, i, parsed.Options)) continue;
    if (arg == "--allow-cut") {
      parsed.AllowCut = true;
    } else if (arg == "--json") {
      parsed.Json = true;
    } else if (arg == "-o" || arg == "--format") {
      if (i + 1 >= args.size()) throw ECommandError(arg + " needs a value");
      if (arg == "-o") {
        parsed.OutFile = args[++i];
      } else {
        parsed.Format = FormatOption(args[++i]);
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw ECommandError("unknown option \"" + arg + "\" (see yorvane-cli --help)");
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) {
    throw ECommandError("timeline takes a GEDCOM file and the ID of an individual (see yorvane-cli --help)");
  }
  if (parsed.Format && !parsed.OutFile) throw ECommandError("--format goes with -o FILE");
  if (parsed.Json && parsed.OutFile) throw ECommandError("--json prints the rows; it does not go with -o FILE");
  if (parsed.OutFile && parsed.OutFile->empty()) throw ECommandError("-o needs a file name");
  parsed.GedFile = positional[0];
  parsed.SubjectId = positional[1];
  return parsed;
}

}  // namespace

int RunTimelineCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    const TTimelineArgs parsed = ParseArguments(args);
    const std::shared_ptr<const TOpenFile> file = LoadSubjectOrFail(parsed.GedFile, parsed.SubjectId);
    TBuildWorkspace workspace;
    const std::shared_ptr<const TTimeline> timeline =
        Build(*file, RequestOf(parsed.Options, parsed.SubjectId), workspace);
    for (const std::string& message : timeline->Messages()) err << message << "\n";
    if (parsed.OutFile) {
      const std::string& outFile = *parsed.OutFile;
      const TFormatChoice format =
          parsed.Format ? *parsed.Format : TFormatChoice{FormatOfFileName(outFile), TsTextDelimiter::tdByFileName, ""};
      std::vector<std::string> cuts;
      try {
        cuts = TTimelineWorkbook(*timeline, TSheetLook::Of(timeline->Settings())).Save(outFile, format.FormatId, format.Delimiter);
      } catch (const std::exception& e) {
        throw ECommandError("cannot save \"" + outFile + "\": " + e.what());
      }
      // What the file could not hold is told, and fails the command unless it was allowed.
      for (const std::string& cut : cuts) err << "yorvane-cli timeline: " << outFile << ": " << OneLine(cut) << "\n";
      return cuts.empty() || parsed.AllowCut ? 0 : 1;
    }
    if (parsed.Json) {
      WriteJsonRows(*timeline, out);
      return 0;
    }
    // One printed line a row: a tab or line break inside a cell would move or split it.
    const std::vector<TGridRow>& rows = timeline->Rows();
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

}  // namespace yorvane::cli
