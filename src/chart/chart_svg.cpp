// Writes a laid-out lifeline chart as SVG 1.1: one small function per kind of element, into one buffer.
#include "chart/chart_svg.h"

#include <charconv>
#include <cmath>

#include "platform/text_codec.h"

namespace yorvane {
namespace {

// A coordinate with at most one decimal ("12.5", "40").
void Number(std::string& out, double value) {
  // Rounds to tenths before formatting, so 12.46 becomes 124.6, rounds to 125 and gives 12.5;
  // to_chars then writes it with exactly one decimal.
  const double rounded = std::round(value * 10) / 10;
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 1);
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  // A whole value comes out as "40.0" and is shortened to "40".
  if (text.ends_with(".0")) text.remove_suffix(2);
  // A small negative value such as -0.04 rounds to negative zero, which prints as "-0.0" and,
  // without its ".0", as "-0"; it is written as "0".
  if (text == "-0") text = "0";
  out += text;
}

// Appends name="value" with a number.
void Attr(std::string& out, std::string_view name, double value) {
  // Each attribute starts with its own space, so calls can follow one another inside an open tag.
  out.append(" ").append(name).append("=\"");
  Number(out, value);
  out += '"';
}

// The value goes in as given, unescaped: callers escape text that needs it, as ChartSvg does with
// the font family.
void Attr(std::string& out, std::string_view name, std::string_view value) {
  out.append(" ").append(name).append("=\"").append(value).append("\"");
}

// Writes the <title> element: the tooltip of the element it is in.
void Title(std::string& out, std::string_view text) {
  // The text is escaped, so the line breaks of a multi-line tooltip become character references
  // and stay in the title.
  out.append("<title>").append(EscapeSvgText(text)).append("</title>");
}

// Writes a <text> element at a point.
void Text(std::string& out, double x, double y, std::string_view text, std::string_view extra = {}) {
  // The extra attributes, each beginning with a space, go after x and y; each text element ends
  // its own output line.
  out += "<text";
  Attr(out, "x", x);
  Attr(out, "y", y);
  out.append(extra).append(">").append(EscapeSvgText(text)).append("</text>\n");
}

// Writes a <line> element.
void Line(std::string& out, double x1, double y1, double x2, double y2, std::string_view extra = {}) {
  out += "<line";
  Attr(out, "x1", x1);
  Attr(out, "y1", y1);
  Attr(out, "x2", x2);
  Attr(out, "y2", y2);
  out.append(extra).append("/>");
}

// Writes a <rect> element, open for a <title> when closeIt is false.
void Rect(std::string& out, double x, double y, double w, double h, std::string_view extra, bool closeIt = true) {
  // With closeIt false the tag ends in ">" and the caller writes the child <title> and the closing
  // tag.
  out += "<rect";
  Attr(out, "x", x);
  Attr(out, "y", y);
  Attr(out, "width", w);
  Attr(out, "height", h);
  out.append(extra).append(closeIt ? "/>" : ">");
}

// Writes a marker centred at (x, y) of the given size, with its tooltip.
void Marker(std::string& out, TEntryKind kind, double x, double y, double size, std::string_view tooltip) {
  // A marker with a tooltip is written as an open element, its <title> and a closing tag; one
  // without a tooltip is a single self-closed element.
  const TMarkerLook look = MarkerLookOf(kind);
  const double r = size / 2;
  std::string colour(look.Colour);
  std::string tail;
  if (!tooltip.empty()) {
    tail = ">";
    Title(tail, tooltip);
  }
  // Every shape ends through this lambda: "/>" when there is no tooltip, otherwise ">", the title
  // and the closing tag of the named element.
  auto close = [&](std::string_view element) { out += tooltip.empty() ? "/>" : tail + "</" + std::string(element) + ">"; };
  switch (look.Shape) {
    case TMarkerShape::Diamond:
    case TMarkerShape::HollowDiamond:
    case TMarkerShape::Cross: {
      out += "<path d=\"";
      if (look.Shape == TMarkerShape::Cross) {
        // The cross's arms reach 0.8 of the radius: size 10 gives r 5 and c 4, so the two strokes
        // run from (x-4, y-4) to (x+4, y+4) and from (x-4, y+4) to (x+4, y-4).
        const double c = r * 0.8;
        out += "M";  Number(out, x - c); out += " "; Number(out, y - c);
        out += "L";  Number(out, x + c); out += " "; Number(out, y + c);
        out += "M";  Number(out, x - c); out += " "; Number(out, y + c);
        out += "L";  Number(out, x + c); out += " "; Number(out, y - c);
        out += "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"2.5\"";
      } else {
        // The diamond's corners lie r away from the centre, above, right, below and left.
        out += "M";  Number(out, x); out += " "; Number(out, y - r);
        out += "L";  Number(out, x + r); out += " "; Number(out, y);
        out += "L";  Number(out, x); out += " "; Number(out, y + r);
        out += "L";  Number(out, x - r); out += " "; Number(out, y);
        out += "Z\"";
        // A filled diamond gets a white edge; a hollow one gets a white fill and a coloured edge.
        out += look.Shape == TMarkerShape::Diamond ? " fill=\"" + colour + "\" stroke=\"#ffffff\""
                                                   : " fill=\"#ffffff\" stroke=\"" + colour + "\" stroke-width=\"1.5\"";
      }
      close("path");
      break;
    }
    case TMarkerShape::Square:
      // The square has side 1.6r, so size 10 gives an 8 by 8 square centred on the point.
      Rect(out, x - r * 0.8, y - r * 0.8, r * 1.6, r * 1.6, " fill=\"" + colour + "\" stroke=\"#ffffff\"", false);
      // Rect left the tag open with ">"; that character is removed so close can write either "/>"
      // or the title and "</rect>".
      out.pop_back();
      close("rect");
      break;
    case TMarkerShape::Circle:
      out += "<circle";
      Attr(out, "cx", x);
      Attr(out, "cy", y);
      // The circle's radius is 0.8r, matching the half side of the square.
      Attr(out, "r", r * 0.8);
      out += " fill=\"" + colour + "\" stroke=\"#ffffff\"";
      close("circle");
      break;
  }
}

// Writes the white page and the title.
void Heading(std::string& out, const TChartLayout& layout) {
  // The white page is written first, so everything after it is drawn over it.
  Rect(out, 0, 0, layout.Width(), layout.Height(), " fill=\"#ffffff\"");
  out += "\n";
  std::string extra = " font-weight=\"bold\" font-size=\"";
  // The title is 1.3 times the base font size: 10 gives 13.
  Number(extra, layout.Style().FontSize * 1.3);
  extra += "\"";
  Text(out, layout.Margin(), layout.TitleBaseline(), layout.Model().Title, extra);
}

// Writes the legend row.
void Legend(std::string& out, const TChartLayout& layout) {
  const double f = layout.Style().FontSize;
  out += "<g id=\"legend\">\n";
  for (const TLegendEntry& e : layout.Legend()) {
    using TSymbol = TLegendEntry::TSymbol;
    switch (e.Symbol) {
      case TSymbol::Bar:
      case TSymbol::DashedBar: {
        std::string look = " fill=\"" + std::string(e.Symbol == TSymbol::Bar ? chart_colours::kBar : chart_colours::kAssumedBar) +
                           "\" stroke=\"" + std::string(chart_colours::kBarEdge) + "\"";
        if (e.Symbol == TSymbol::DashedBar) look += " stroke-dasharray=\"4 2\"";
        // The legend swatch is 1.8 by 0.9 font sizes, centred on the entry: with a font size of 10
        // it is 18 by 9, starting at (CentreX-9, CentreY-4.5).
        Rect(out, e.CentreX - 0.9 * f, e.CentreY - 0.45 * f, 1.8 * f, 0.9 * f, look);
        break;
      }
      // Legend markers are a little larger than the font size and carry no tooltip.
      case TSymbol::Marker: Marker(out, e.Kind, e.CentreX, e.CentreY, 1.1 * f, {}); break;
      case TSymbol::Line:
        Line(out, e.CentreX, e.CentreY - 0.6 * f, e.CentreX, e.CentreY + 0.6 * f,
             " stroke=\"" + std::string(chart_colours::kHistoric) + "\"");
        break;
    }
    Text(out, e.TextX, e.Baseline, e.Text);
  }
  out += "</g>\n";
}

// Writes the year ticks: a grid line through the lanes and the year above them.
void Axis(std::string& out, const TChartLayout& layout) {
  // The stroke is set on the group and the years' colour on theirs, so each line and text inherits
  // it; all grid lines are written before any year label.
  out += "<g id=\"axis\" stroke=\"" + std::string(chart_colours::kGrid) + "\">";
  for (const TChartTick& t : layout.Ticks()) Line(out, t.X, layout.PlotTop(), t.X, layout.PlotBottom());
  out += "</g>\n<g id=\"years\" text-anchor=\"middle\" fill=\"" + std::string(chart_colours::kFaintText) + "\">\n";
  for (const TChartTick& t : layout.Ticks()) Text(out, t.X, layout.AxisBaseline(), std::to_string(t.Year));
  out += "</g>\n";
}

// Writes the events of general history: bands under the lanes, lines and labels over them.
void History(std::string& out, const TChartLayout& layout) {
  const TChartModel& model = layout.Model();
  const double f = layout.Style().FontSize;
  out += "<g id=\"history\" stroke=\"" + std::string(chart_colours::kHistoric) + "\" fill=\"" +
         std::string(chart_colours::kHistoric) + "\">\n";
  // The layout's places are read by the same index as the model's events, so the layout must hold
  // one place for each event.
  for (std::size_t i = 0; i < model.Historic.size(); ++i) {
    const THistoricPlace& p = layout.HistoricPlaces()[i];
    const TChartHistoric& h = model.Historic[i];
    // Each event is its own group with the title first, so its tooltip covers its band, line and
    // label together.
    out += "<g class=\"event\">";
    Title(out, h.Date + ": " + h.Text);
    // Only a range has a band: for a single date X2 equals X1 and just the line is drawn.
    if (p.X2 > p.X1) {
      Rect(out, p.X1, layout.PlotTop(), p.X2 - p.X1, layout.PlotBottom() - layout.PlotTop(),
           " stroke=\"none\" fill=\"" + std::string(chart_colours::kBand) + "\" fill-opacity=\"0.6\"");
    }
    // A labelled event's line starts one font size above its label's baseline, reaching up to the
    // label; an unlabelled one starts at the top of the plot.
    const double top = p.LabelRow >= 0 ? layout.HistoricRowBaseline(p.LabelRow) - f : layout.PlotTop();
    std::string look = " stroke-width=\"0.8\" stroke-opacity=\"";
    Number(look, HistoricLineOpacity(p));
    Line(out, p.X1, top, p.X1, layout.PlotBottom(), look + "\"");
    // The label overrides the group's stroke with none, so its letters are filled but not
    // outlined.
    if (p.LabelRow >= 0) Text(out, p.LabelX, layout.HistoricRowBaseline(p.LabelRow), p.Label, " stroke=\"none\"");
    out += "</g>\n";
  }
  out += "</g>\n";
}

// The tooltip of a bar: the person, then the rows of the bar's ends.
std::string BarTooltip(const TChartLane& lane) {
  // Marker kinds are skipped, so the tooltip lists only the rows that make the bar's ends, one per
  // line, as "date: sentence" or the sentence alone when there is no date.
  std::string text = lane.Label();
  for (const TChartItem& item : lane.Items) {
    if (IsMarkerKind(item.Kind)) continue;
    text.append("\n").append(item.Date.empty() ? "" : item.Date + ": ").append(item.Sentence);
  }
  return text;
}

// Writes one lane: its label, its bar and its markers.
void Lane(std::string& out, const TChartLayout& layout, std::size_t index) {
  const TChartLane& lane = layout.Model().Lanes[index];
  const double f = layout.Style().FontSize;
  // The id is the lane's index from the top, "lane-0" first.
  out += "<g class=\"lane\" id=\"lane-" + std::to_string(index) + "\">";
  Text(out, layout.Margin(), layout.LabelBaseline(index), layout.LaneLabel(index),
       lane.IsSubject ? " font-weight=\"bold\"" : "");
  const auto [left, right] = layout.BarSpan(index);
  std::string look = " fill=\"";
  // The assumed-death colour is tested first, so a subject whose bar ends at an assumed death gets
  // that colour rather than the subject's.
  look += lane.EndKind == TBarEnd::AssumedDeath ? chart_colours::kAssumedBar
          : lane.IsSubject                      ? chart_colours::kSubjectBar
                                                : chart_colours::kBar;
  look += "\" stroke=\"" + std::string(chart_colours::kBarEdge) + "\"";
  if (DashedBar(lane)) look += " stroke-dasharray=\"4 2\"";
  Rect(out, left, layout.BarTop(index), right - left, layout.BarHeight(), look, false);
  Title(out, BarTooltip(lane));
  out += "</rect>";
  if (lane.EndKind == TBarEnd::Living) {
    // An arrow head: the life goes on past today.
    const double y = layout.BarCentre(index);
    // The arrow head is 2 units taller than the bar on each side: a bar 10 high gives h 7, so it
    // spans y-7 to y+7, with its tip 0.6 font sizes right of the bar's end.
    const double h = layout.BarHeight() / 2 + 2;
    out += "<path d=\"M";
    Number(out, right); out += " "; Number(out, y - h);
    out += "L"; Number(out, right + 0.6 * f); out += " "; Number(out, y);
    out += "L"; Number(out, right); out += " "; Number(out, y + h);
    out += "Z\" fill=\"" + std::string(chart_colours::kBarEdge) + "\"/>";
  }
  // Markers are written after the bar, so they are drawn on top of it.
  for (const TChartItem& item : lane.Items) {
    if (!IsMarkerKind(item.Kind)) continue;
    Marker(out, item.Kind, layout.X(item.Year), layout.BarCentre(index), layout.MarkerSize(),
           item.Date.empty() ? item.Sentence : item.Date + ": " + item.Sentence);
  }
  out += "</g>\n";
}

// Writes the line of today when it falls on the axis.
void Today(std::string& out, const TChartLayout& layout) {
  const double today = layout.Model().Today;
  // A today outside the axis range draws no line.
  if (today < layout.FirstYear() || today > layout.LastYear()) return;
  const double x = layout.X(today);
  Line(out, x, layout.PlotTop(), x, layout.PlotBottom(),
       " stroke=\"" + std::string(chart_colours::kToday) + "\" stroke-dasharray=\"6 3\"");
  out += "\n";
}

// Writes the list of the people not drawn.
void Undated(std::string& out, const TChartLayout& layout) {
  const std::vector<std::string>& people = layout.Model().Undated;
  if (people.empty()) return;
  out += "<g id=\"undated\" fill=\"" + std::string(chart_colours::kFaintText) + "\">\n";
  // The heading takes row 0 and the people rows 1 onward, indented by one font size.
  Text(out, layout.Margin(), layout.UndatedBaseline(0), TChartLayout::kUndatedHeading);
  for (std::size_t i = 0; i < people.size(); ++i) {
    Text(out, layout.Margin() + layout.Style().FontSize, layout.UndatedBaseline(i + 1), people[i]);
  }
  out += "</g>\n";
}

}  // namespace

std::string EscapeSvgText(std::string_view text) {
  // The text is made valid UTF-8 first; the loop then works byte by byte, and bytes of multi-byte
  // characters pass through unchanged because none is below 0x20 or equal to 0x7F.
  const std::string valid = ToValidUtf8(text);
  std::string out;
  out.reserve(valid.size() + 16);
  for (char c : valid) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '\n': out += "&#10;"; break;  // the line breaks of a tooltip
      default:
        // XML 1.0 allows no other control character, not even as an entity.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          // A tab becomes a space; any other control character, including a carriage return,
          // becomes the fixed three-byte sequence.
          out += c == '\t' ? " " : "\xEF\xBF\xBD";
        } else {
          out += c;
        }
    }
  }
  return out;
}

// Quotes, backslashes and semicolons are dropped so the name cannot end its quotes or the
// attribute: Times "New" becomes 'Times New', sans-serif; a name with nothing left gives the
// generic family alone.
std::string SvgFontFamily(std::string_view fontName) {
  std::string name;
  for (char c : fontName) {
    if (c != '\'' && c != '"' && c != '\\' && c != ';') name += c;
  }
  if (name.empty()) return "sans-serif";
  return "'" + name + "', sans-serif";
}

std::string ChartSvg(const TChartLayout& layout) {
  const TChartModel& model = layout.Model();
  std::string out;
  // The reserve is a size estimate of a fixed part plus about 600 bytes per lane; a larger
  // document still grows.
  out.reserve(4096 + model.Lanes.size() * 600);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
  // Width, height and viewBox use the same rounded-up sizes, so user units map one to one onto the
  // picture and no part of the last pixel is cut off.
  Attr(out, "width", std::ceil(layout.Width()));
  Attr(out, "height", std::ceil(layout.Height()));
  out += " viewBox=\"0 0 ";
  Number(out, std::ceil(layout.Width()));
  out += " ";
  Number(out, std::ceil(layout.Height()));
  out += "\"";
  // The family holds single quotes, which the escaper writes as &apos;.
  Attr(out, "font-family", EscapeSvgText(SvgFontFamily(layout.Style().FontName)));
  Attr(out, "font-size", layout.Style().FontSize);
  // The fill on the root element is the default text colour that every text element inherits.
  out += " fill=\"" + std::string(chart_colours::kText) + "\">\n";
  Title(out, model.Title);
  out += "\n";
  // Later elements paint over earlier ones: history bands lie beneath the bars, and the line of
  // today is written after the lanes so it shows over them.
  Heading(out, layout);
  Legend(out, layout);
  Axis(out, layout);
  History(out, layout);
  out += "<g id=\"lanes\">\n";
  for (std::size_t i = 0; i < model.Lanes.size(); ++i) Lane(out, layout, i);
  out += "</g>\n";
  Today(out, layout);
  Undated(out, layout);
  out += "</svg>\n";
  return out;
}

}  // namespace yorvane
