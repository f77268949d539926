// yorvane-cli chart: the lifeline chart of one subject's timeline, as an SVG file.
#include <charconv>
#include <filesystem>
#include <new>
#include <optional>

#include "chart/chart_layout.h"
#include "chart/chart_model.h"
#include "chart/chart_svg.h"
#include "cli/commands.h"
#include "cli/build_options.h"
#include "platform/ascii_case.h"
#include "platform/number_words.h"
#include "platform/safe_file.h"
#include "timeline/memory_shortage.h"

namespace yorvane::cli {
namespace {

// The scale of the year axis the chart takes, in pixels a year.
constexpr double kLeastPixelsPerYear = 0.1;
// The --pixels-per-year check accepts values from kLeastPixelsPerYear up to this bound, both ends
// included; both bounds also reach the option's help and its error through NumberText, so changing
// one changes the text as well.
constexpr double kMostPixelsPerYear = 1000;

// The shortest text that reads back as the number: "0.1", "1000".
std::string NumberText(double number) {
  // Holds the shortest round-trip form of any double, whose longest cases run to about two dozen
  // characters; the result is the text from the buffer's start to the end pointer that to_chars
  // gives back.
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, number);
  return std::string(text, end);
}

// Whether a file name ends in .svg, in any case.
bool IsSvgName(const std::string& fileName) {
  // Only the last extension counts: "chart.svg" and "chart.SVG" pass, while "chart.svg.bak"
  // (extension ".bak") and a name without an extension fail.
  return EqualsIgnoringAsciiCase(std::filesystem::path(fileName).extension().string(), ".svg");
}

// The command line of chart.
struct TChartArgs : TBuildArgs {
  // GedFile and SubjectId are filled from the two positional arguments by ParseArguments, not by
  // any option handler.
  std::string GedFile;
  std::string SubjectId;
  // Left empty, the SVG goes to the out stream; the -o handler fills it only with a non-empty name
  // ending in .svg.
  std::optional<std::string> OutFile;
  // Starts at TChartStyle's own default, so without --pixels-per-year the value copied into a
  // fresh TChartStyle in RunChartCommand changes nothing.
  double PixelsPerYear = TChartStyle{}.PixelsPerYear;
  // 0 is accepted here and, as the help says, draws every lane.
  std::size_t MaxLanes = kDefaultMaxLanes;
};

// Built once, on the first call, and shared by the parser and by ChartDoc, so the help and the
// parsing read the same table.
const TOptionTable<TChartArgs>& ChartOptions() {
  using P = TChartArgs;
  static const TOptionTable<P> options = [] {
    // Computed once and captured by value in the --pixels-per-year handler, so the help and the
    // error quote the same range, e.g. "0.1 to 1000".
    const std::string limits = NumberText(kLeastPixelsPerYear) + " to " + NumberText(kMostPixelsPerYear);
    TOptionTable<P> table{
        ValueOption<P>("-o", "FILE", "write the SVG to FILE instead of printing it",
                       [](P& p, const std::string& v) {
                         // Checked before the extension, so an empty value gets its own message
                         // rather than the "name the file .svg" one.
                         if (v.empty()) throw ECommandError("-o needs a file name");
                         // SVG under another type's name would open nowhere (chart.xlsx, chart.pdf).
                         if (!IsSvgName(v)) {
                           throw ECommandError("chart writes SVG only: name the file .svg, not \"" + v + "\"");
                         }
                         p.OutFile = v;
                       }),
        ValueOption<P>("--pixels-per-year", "N",
                       "the scale of the year axis, " + limits + " (default " + NumberText(TChartStyle{}.PixelsPerYear) +
                           ")",
                       [limits](P& p, const std::string& v) {
                         double number = 0;
                         // from_chars reads no leading '+' or blank, so "+5" and " 5" fail; the
                         // end test below also rejects trailing text such as "5px".
                         auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), number);
                         // The range test is negated, so a NaN read from "nan" fails both
                         // comparisons and is refused; "inf" is above the upper bound.
                         if (ec != std::errc() || end != v.data() + v.size() ||
                             !(number >= kLeastPixelsPerYear && number <= kMostPixelsPerYear)) {
                           throw ECommandError("--pixels-per-year takes a number from " + limits + ", not \"" + v + "\"");
                         }
                         p.PixelsPerYear = number;
                       }),
        ValueOption<P>("--max-lanes", "N",
                       "at most N lanes, the nearest the subject (default " +
                           GroupedNumber(kDefaultMaxLanes) + "; 0 draws all)",
                       [](P& p, const std::string& v) {
                         std::size_t number = 0;
                         // For an unsigned type from_chars refuses a minus sign and reports an
                         // out-of-range value as an error, so "-1" is refused rather than wrapping
                         // round.
                         auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), number);
                         if (ec != std::errc() || end != v.data() + v.size()) {
                           throw ECommandError("--max-lanes takes a whole number (0 for all), not \"" + v + "\"");
                         }
                         p.MaxLanes = number;
                       }),
        // Not listed: --help says the chart takes the options of timeline but not --format.
        RefusedOption<P>("--format", "chart writes SVG only: --format is not taken"),
    };
    // The build options come after the chart's own and are added Unlisted; ChartDoc's text points
    // to timeline's options for them.
    AddOptions(table, BuildOptions(), TListing::Unlisted);
    return table;
  }();
  return options;
}

TChartArgs ParseArguments(const std::vector<std::string>& args) {
  TChartArgs parsed;
  // ReadCommandLine fills parsed through the option handlers and hands back the words that were
  // not options.
  const std::vector<std::string> positional = ReadCommandLine(ChartOptions(), args, parsed);
  // Exactly two are needed: both "a.ged" alone and "a.ged I1 extra" stop here, before any file is
  // read.
  if (positional.size() != 2) {
    throw ECommandError("chart takes a GEDCOM file and the ID of an individual (see yorvane-cli --help)");
  }
  parsed.GedFile = positional[0];
  parsed.SubjectId = positional[1];
  return parsed;
}

}  // namespace

// Returns 0 when the SVG is printed or saved and 2 on any error; every failure ends as one line on
// err, through the handlers at the end.
int RunChartCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    const TChartArgs parsed = ParseArguments(args);
    TChartStyle style;
    style.PixelsPerYear = parsed.PixelsPerYear;
    const std::optional<std::string>& outFile = parsed.OutFile;
    // The load checks that the id names an individual, so the build below starts from a subject
    // that exists; the date forms come from the parsed settings.
    const std::shared_ptr<const TOpenFile> file = LoadSubjectOrFail(parsed.GedFile, parsed.SubjectId, err,
                                                                    DateFormsOf(parsed.Settings));
    TBuildWorkspace workspace;
    std::shared_ptr<const TTimeline> timeline;
    // Each stage catches bad_alloc on its own, so the message names what ran short (building here,
    // drawing below); any other shortage reaches the outer handler and gets its general wording.
    try {
      timeline = Build(*file, RequestOf(parsed, parsed.SubjectId), workspace);
    } catch (const std::bad_alloc&) {
      throw ECommandError(NotEnoughMemoryText(kToBuildTheTimeline));
    }
    // The build's messages go to err before drawing, so they are shown even if the drawing then
    // fails.
    for (const std::string& message : timeline->Messages()) err << message << "\n";
    // The chart's font comes from the sheet font settings of the build options.
    style.FontName = parsed.Settings.SheetFontName;
    style.FontSize = parsed.Settings.SheetFontSize;
    std::string svg;
    try {
      TChartOptions options;
      options.MaxLanes = parsed.MaxLanes;
      const TChartModel model = MakeChartModel(*timeline, options);
      // Empty when every lane fitted; otherwise the note goes to err, so an SVG printed on out
      // stays whole.
      const std::string leftOut = LanesLeftOutText(model, parsed.MaxLanes);
      if (!leftOut.empty()) err << "yorvane-cli chart: " << leftOut << " (--max-lanes 0 draws all)\n";
      svg = ChartSvg(TChartLayout(model, style));
    } catch (const std::bad_alloc&) {
      throw ECommandError(NotEnoughMemoryText(kToDrawTheChart));
    }
    // Without -o the SVG is the only thing written to out, so it can be piped straight into a
    // file.
    if (!outFile) {
      out << svg;
      return 0;
    }
    try {
      // The whole SVG is built in memory first and saved in one call; a failure is told together
      // with the file name.
      SaveBytesSafely(*outFile, svg);
    } catch (const std::exception& e) {
      throw ECommandError("cannot save \"" + *outFile + "\": " + e.what());
    }
    return 0;
  } catch (const std::bad_alloc&) {
    // Memory ran out elsewhere (reading the file): told in words all the same.
    err << "yorvane-cli chart: " << NotEnoughMemoryText(kToFinishTheCommand) << "\n";
    return 2;
  } catch (const std::exception& e) {
    err << "yorvane-cli chart: " << OneLine(e.what()) << "\n";
    return 2;
  }
}

TCommandDoc ChartDoc() {
  // The documented options are those of ChartOptions, the same table the parser reads.
  return {"chart", "chart FILE.ged ID [options]",
          R"(Draws the lifelines of the timeline of the individual ID as an SVG picture: one lane per
relative with a bar from birth to death, marriages, occupations and residences on it, and the
historic events across all lanes. Takes the options of timeline (but not --format); the font
options choose the chart's font. A chart of more than --max-lanes people keeps those nearest the
subject and tells on stderr how many it left out.)",
          OptionDocs(ChartOptions()), {}, true};
}

std::string ChartHelp() { return CommandHelp(ChartDoc()); }

}  // namespace yorvane::cli
