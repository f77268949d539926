// The printed pages of a timeline, composed once for every printer: on each page the title line, the column
// headings in the sheet's heading colours, the rows with long texts wrapped onto more lines, and the footer
// with the date and "Page N of M". The PDF writer and the window's printer draw what is composed here, each
// measuring text with its own engine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/page_canvas.h"
#include "timeline/timeline.h"
#include "timeline/timeline_sheet.h"

namespace yorvane {

// A sheet of paper in points and the margin kept clear on every side.
struct TPaper {
  double Width = 595.276;  // A4 portrait
  double Height = 841.89;
  double Margin = 36;      // half an inch
};

struct TPageText {
  double X;
  double Y;  // the top of the line
  TPageFont Font;
  uint32_t Colour;
  std::string Text;
};

struct TPageFill {
  double X;
  double Y;
  double Width;
  double Height;
  uint32_t Colour;
};

// What one page shows: the fills first, the texts over them.
struct TComposedPage {
  std::vector<TPageFill> Fills;
  std::vector<TPageText> Texts;
};

// The pages of the timeline's rows (grid row 2 on; the empty rows as space, none at the top of a page) on the
// paper, in the look of the saved sheet: its font and heading colours, the Sort column with ShowIso, the
// subject's own descriptions bold with MarkSubject. The columns share the paper's width: Age and Date (and
// Sort) as wide as their widest text, the descriptions the rest, wrapped and never cut. A row stays on one
// page unless it is taller than a page.
std::vector<TComposedPage> ComposeTimelinePages(const TTimeline& timeline, const TSheetLook& look,
                                                const TPaper& paper, TTextMeasure& measure);

// Draws the composed pages on the canvas, one StartPage each.
void DrawComposedPages(const std::vector<TComposedPage>& pages, TPageCanvas& canvas);

// The footer's page number: "Page 2 of 7".
std::string PageNumberText(std::size_t page, std::size_t pages);

}  // namespace yorvane
