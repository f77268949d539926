// The web page of a timeline.
#include "timeline/timeline_html.h"

#include <algorithm>

#include "chart/chart_layout.h"
#include "chart/chart_model.h"
#include "chart/chart_svg.h"
#include "platform/text_codec.h"
#include "spreadsheet/xml_text.h"

namespace yorvane {
namespace {

// The font-family value of the sheet's font for the <style> element, whose text is never unescaped: without
// control characters or "<", a font name can neither end the element nor break the rule it sits in.
std::string CssFontFamily(std::string_view fontName) {
  std::string family = SvgFontFamily(ToPlainUtf8(fontName));
  std::erase_if(family, [](char c) { return c == '<' || c == '>'; });
  return family;
}

// Writes the <style> element: the sheet's font and heading colours, the Date column right-aligned as the saved
// sheet has it, the descriptions wrapped (a narrow phone screen included) and never cut.
void Style(std::string& out, const TSheetLook& look) {
  out += "<style>\n";
  out += "body { font-family: " + CssFontFamily(look.FontName) + "; font-size: " + std::to_string(look.FontSize) +
         "pt; margin: 0.5em; color: #000000; background: #FFFFFF; }\n";
  out += "table { border-collapse: collapse; width: 100%; }\n";
  out += "th, td { padding: 0.1em 0.5em; text-align: left; vertical-align: top; }\n";
  out += "thead th { font-weight: bold; color: " + ColourToHex(look.HeadTextColour) +
         "; background: " + ColourToHex(look.HeadBackColour) + "; }\n";
  out += ".age, .sort { white-space: nowrap; }\n";
  out += ".date { text-align: right; white-space: nowrap; }\n";
  out += "td.description { white-space: pre-line; overflow-wrap: anywhere; }\n";
  out += "tr.empty { height: 1.3em; }\n";
  out += "tr.subject td.description { font-weight: bold; }\n";
  out += "tfoot td { font-size: 80%; }\n";
  out += "tr { break-inside: avoid; }\n";
  if (look.WithChart) {
    out += "figure.chart { margin: 1em 0 0 0; overflow-x: auto; }\n";
    out += "figure.chart svg { display: block; }\n";
  }
  out += "@media (max-width: 40em) {\n";
  out += "  body { margin: 0.25em; }\n";
  out += "  th, td { padding: 0.1em 0.25em; }\n";
  out += "  .date { white-space: normal; }\n";
  out += "}\n";
  out += "</style>\n";
}

// Writes the <head> element: the character set, the viewport a phone lays the page out in, the title and the
// styles.
void Head(std::string& out, const TTimeline& timeline, const TSheetLook& look) {
  out += "<head>\n";
  out += "<meta charset=\"utf-8\">\n";
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  out += "<title>" + EscapeSvgText(TimelineTitle(timeline)) + "</title>\n";
  Style(out, look);
  out += "</head>\n";
}

// Writes one cell, <th> or <td>, of a class. Texts are escaped as the chart's SVG escapes them: what is valid
// XML text is valid HTML text, every markup character becomes an entity, and a line break stays one.
void Cell(std::string& out, std::string_view element, std::string_view cellClass, std::string_view text) {
  out.append("<").append(element).append(" class=\"").append(cellClass).append("\">");
  out.append(EscapeSvgText(text));
  out.append("</").append(element).append(">");
}

// Writes the <thead> element: the headings of the saved sheet, the title heading the descriptions.
void TableHead(std::string& out, const TTimeline& timeline, const TSheetLook& look) {
  out += "<thead>\n<tr>";
  Cell(out, "th", "age", "Age");
  Cell(out, "th", "date", "Date");
  if (look.ShowIso) Cell(out, "th", "sort", "Sort");
  Cell(out, "th", "description", TimelineTitle(timeline));
  out += "</tr>\n</thead>\n";
}

// Writes the <tr> element of one grid row; a row that shows no entry is an empty row of the sheet.
void Row(std::string& out, const TTimeline& timeline, const TSheetLook& look, const TGridRow& row) {
  if (!row.Entry) {
    out += "<tr class=\"empty\">";
  } else if (look.MarkSubject && IsSubjectRow(timeline, row)) {
    out += "<tr class=\"subject\">";
  } else {
    out += "<tr>";
  }
  Cell(out, "td", "age", row.Age);
  Cell(out, "td", "date", row.Date);
  if (look.ShowIso) Cell(out, "td", "sort", row.Entry ? row.Entry->first.Text() : std::string_view());
  Cell(out, "td", "description", row.Description);
  out += "</tr>\n";
}

// Writes the <tbody> element: the grid's rows under the title line.
void TableBody(std::string& out, const TTimeline& timeline, const TSheetLook& look) {
  out += "<tbody>\n";
  const std::vector<TGridRow>& rows = timeline.Rows();
  for (std::size_t r = 2; r < rows.size(); ++r) Row(out, timeline, look, rows[r]);
  out += "</tbody>\n";
}

// Writes the <tfoot> element: the footer line of the saved sheet, the date and what produced the page.
void TableFoot(std::string& out, const TTimeline& timeline, const TSheetLook& look) {
  out += "<tfoot>\n<tr>";
  Cell(out, "td", "age", "");
  Cell(out, "td", "date", FooterDateText(timeline.Today()));
  if (look.ShowIso) Cell(out, "td", "sort", "");
  Cell(out, "td", "description", ProducedByText(timeline));
  out += "</tr>\n</tfoot>\n";
}

// Writes the <figure> element of the lifeline chart: the chart's SVG document inline, in the sheet's font, without
// its XML declaration (which has no place inside HTML). Its texts are escaped as the chart file's are.
void Chart(std::string& out, const TTimeline& timeline, const TSheetLook& look) {
  TChartStyle style;
  style.FontName = look.FontName;
  style.FontSize = look.FontSize;
  const TChartModel model = MakeChartModel(timeline);
  const std::string svg = ChartSvg(TChartLayout(model, style));
  const std::size_t start = svg.find("<svg");
  out += "<figure class=\"chart\">\n";
  out.append(svg, start == std::string::npos ? 0 : start);
  if (!out.ends_with('\n')) out += '\n';
  out += "</figure>\n";
}

}  // namespace

std::string TimelineHtml(const TTimeline& timeline, const TSheetLook& look) {
  std::string out;
  out.reserve(2048 + timeline.Rows().size() * 160);
  out += "<!DOCTYPE html>\n<html lang=\"en\">\n";
  Head(out, timeline, look);
  out += "<body>\n<table>\n";
  TableHead(out, timeline, look);
  TableBody(out, timeline, look);
  TableFoot(out, timeline, look);
  out += "</table>\n";
  if (look.WithChart) Chart(out, timeline, look);
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace yorvane
