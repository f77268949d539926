// yorvane-cli chart: the lifeline chart of one subject's timeline, as an SVG file.
#include <charconv>
#include <optional>

#include "chart/chart_layout.h"
#include "chart/chart_model.h"
#include "chart/chart_svg.h"
#include "cli/commands.h"
#include "cli/build_options.h"
#include "platform/safe_file.h"

namespace yorvane::cli {

int RunChartCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    TBuildOptions options = CommandDefaults();
    TChartStyle style;
    std::optional<std::string> outFile;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string& arg = args[i];
      if (TakeBuildOption(args, i, options)) continue;
      if (arg == "--pixels-per-year" || arg == "-o") {
        if (i + 1 >= args.size()) throw ECommandError(arg + " needs a value");
        const std::string& value = args[++i];
        if (arg == "-o") {
          if (value.empty()) throw ECommandError("-o needs a file name");
          outFile = value;
          continue;
        }
        double number = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (ec != std::errc() || end != value.data() + value.size() || !(number >= 0.1 && number <= 1000)) {
          throw ECommandError("--pixels-per-year takes a number from 0.1 to 1000, not \"" + value + "\"");
        }
        style.PixelsPerYear = number;
      } else if (arg == "--format") {
        throw ECommandError("chart writes SVG only: --format is not taken");
      } else if (arg.size() > 1 && arg[0] == '-') {
        throw ECommandError("unknown option \"" + arg + "\" (see yorvane-cli --help)");
      } else {
        positional.push_back(arg);
      }
    }
    if (positional.size() != 2) {
      throw ECommandError("chart takes a GEDCOM file and the ID of an individual (see yorvane-cli --help)");
    }
    const std::shared_ptr<const TOpenFile> file = LoadSubjectOrFail(positional[0], positional[1]);
    TBuildWorkspace workspace;
    const std::shared_ptr<const TTimeline> timeline = Build(*file, RequestOf(options, positional[1]), workspace);
    for (const std::string& message : timeline->Messages()) err << message << "\n";
    style.FontName = options.Settings.SheetFontName;
    style.FontSize = options.Settings.SheetFontSize;
    const TChartModel model = MakeChartModel(*timeline);
    const std::string svg = ChartSvg(TChartLayout(model, style));
    if (!outFile) {
      out << svg;
      return 0;
    }
    try {
      SaveBytesSafely(*outFile, svg);
    } catch (const std::exception& e) {
      throw ECommandError("cannot save \"" + *outFile + "\": " + e.what());
    }
    return 0;
  } catch (const std::exception& e) {
    err << "yorvane-cli chart: " << OneLine(e.what()) << "\n";
    return 2;
  }
}

}  // namespace yorvane::cli
