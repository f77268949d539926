// yorvane-cli chart: the lifeline chart of one subject's timeline, as an SVG file.
#include <charconv>

#include "chart/chart_layout.h"
#include "chart/chart_model.h"
#include "chart/chart_svg.h"
#include "cli/commands.h"
#include "cli/timeline_options.h"
#include "platform/safe_file.h"

namespace yorvane::cli {

int RunChartCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  using namespace detail;
  try {
    // The chart's own option; the rest are those of timeline.
    TChartStyle style;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (args[i] != "--pixels-per-year") {
        rest.push_back(args[i]);
        continue;
      }
      if (i + 1 >= args.size()) throw ECommandError("--pixels-per-year needs a value");
      const std::string& value = args[++i];
      double number = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
      if (ec != std::errc() || end != value.data() + value.size() || !(number >= 0.1 && number <= 1000)) {
        throw ECommandError("--pixels-per-year takes a number from 0.1 to 1000, not \"" + value + "\"");
      }
      style.PixelsPerYear = number;
    }
    TTimelineCore core;
    TTimelineArgs parsed = ParseArguments(rest, core, "chart");
    if (parsed.Format) throw ECommandError("chart writes SVG only: --format is not taken");
    core.ShowMessage = [&err](const std::string& message) { err << message << "\n"; };
    LoadSubject(core, parsed);
    core.BuildTimeline();
    style.FontName = core.Settings.SheetFontName;
    style.FontSize = core.Settings.SheetFontSize;
    const TChartModel model = MakeChartModel(core);
    const std::string svg = ChartSvg(TChartLayout(model, style));
    if (!parsed.OutFile) {
      out << svg;
      return 0;
    }
    try {
      SaveBytesSafely(*parsed.OutFile, svg);
    } catch (const std::exception& e) {
      throw ECommandError("cannot save \"" + *parsed.OutFile + "\": " + e.what());
    }
    return 0;
  } catch (const std::exception& e) {
    err << "yorvane-cli chart: " << OneLine(e.what()) << "\n";
    return 2;
  }
}

}  // namespace yorvane::cli
