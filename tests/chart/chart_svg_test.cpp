// The chart's SVG text: escaping, the font, one group per lane with its tooltips. The file is also parsed by
// a real XML parser in tests/interop/test_chart_svg.py.
#include "chart/chart_svg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_samples.h"

namespace yorvane {
namespace {

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ChartSvg, escapes_text) {
  struct TCase {
    std::string Text, Escaped;
  };
  for (const TCase& c : std::vector<TCase>{
           {"Smith & Sons <Ltd>", "Smith &amp; Sons &lt;Ltd&gt;"},
           {"\"O'Brien\"", "&quot;O&apos;Brien&quot;"},
           {"&amp;", "&amp;amp;"},  // shown as written
           {"a\tb\x01" "c", "a b\xEF\xBF\xBD" "c"},
           {"line\nbreak", "line&#10;break"},
           {"caf\xE9", "caf\xEF\xBF\xBD"},  // a Latin-1 byte is no UTF-8
           {"Zo\xC3\xAB", "Zo\xC3\xAB"},
       }) {
    EXPECT_EQ(EscapeSvgText(c.Text), c.Escaped) << c.Text;
  }
}

TEST(ChartSvg, font_family_is_the_sheet_font_with_a_generic_fallback) {
  EXPECT_EQ(SvgFontFamily("Calibri"), "'Calibri', sans-serif");
  EXPECT_EQ(SvgFontFamily("Bad'\"Font;"), "'BadFont', sans-serif");
  EXPECT_EQ(SvgFontFamily(""), "sans-serif");
}

TEST(ChartSvg, one_group_per_lane_with_tooltips) {
  const TChartLane lane = testing::SampleLane("Tom <Cat>", "subject", 1850, 1900, TBarEnd::Living,
                                              {{1850, TEntryKind::Birth, "1850", "He was born"},
                                               {1877, TEntryKind::AssumedMarriage, "", "He partnered Jerry"},
                                               {1880, TEntryKind::Occupation, "1880", "He was mouser"}});
  TChartModel model = testing::SampleModel("Lifelines of Tom & Jerry (Id: I1)", 1850, 1920, 1900, {lane, lane});
  model.Lanes[1].Name = "Jerry";
  model.Lanes[1].IsSubject = false;
  model.Undated = {"Baby & Co"};
  const TChartLayout layout(model, TChartStyle{6, 12, "Calibri"});
  const std::string svg = ChartSvg(layout);
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg "));
  EXPECT_NE(svg.find("xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\""), std::string::npos);
  EXPECT_NE(svg.find("font-family=\"&apos;Calibri&apos;, sans-serif\" font-size=\"12\""), std::string::npos);
  EXPECT_EQ(CountOf(svg, "<g class=\"lane\""), 2u);
  EXPECT_NE(svg.find(">Tom &lt;Cat&gt; (subject)</text>"), std::string::npos);
  EXPECT_NE(svg.find("<title>He partnered Jerry</title>"), std::string::npos);  // no date: the sentence alone
  EXPECT_NE(svg.find("<title>1880: He was mouser</title>"), std::string::npos);
  // The bar's tooltip: the person, then the rows of its ends on lines of their own.
  EXPECT_NE(svg.find("<title>Tom &lt;Cat&gt; (subject)&#10;1850: He was born</title>"), std::string::npos);
  EXPECT_NE(svg.find(">Baby &amp; Co</text>"), std::string::npos);
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

}  // namespace
}  // namespace yorvane
