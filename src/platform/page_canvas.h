// A surface that pages are drawn on, in points (1/72 inch) from the top left of each page: what a page
// composer needs to measure its texts and draw them. The PDF writer (pdf_canvas.h) and the window's printer
// each give one, so the pages they make are composed by the same code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace yorvane {

// A font by family name, size in points and weight.
struct TPageFont {
  std::string Family;
  double Size = 12;
  bool Bold = false;
};

// What a composer asks of the text engine that will draw its pages.
class TTextMeasure {
 public:
  virtual ~TTextMeasure() = default;
  // The advance width of a text in one line (no line break inside), in points.
  virtual double TextWidth(const TPageFont& font, std::string_view text) = 0;
  // The height of one line of the font, the distance from one baseline to the next, in points.
  virtual double LineHeight(const TPageFont& font) = 0;
};

// A surface that draws what the composer measured.
class TPageCanvas : public TTextMeasure {
 public:
  // Begins the next page (the first call the first page).
  virtual void StartPage() = 0;
  // Fills a rectangle in a colour (red in the low byte, then green, then blue).
  virtual void FillRect(double x, double y, double width, double height, uint32_t colour) = 0;
  // Draws one line of text with the top of its line box at (x, y).
  virtual void DrawText(double x, double y, const TPageFont& font, uint32_t colour, std::string_view text) = 0;
};

}  // namespace yorvane
