// The PDF canvas: widths measured by Pango grow with the text and the weight, any bytes are drawn (bad UTF-8
// mended), and the document has the pages begun.
#include <gtest/gtest.h>

#include <string>

#include "platform/pdf_canvas.h"

namespace yorvane {
namespace {

TEST(PdfCanvas, measures_grow_with_the_text_the_size_and_the_weight) {
  TPdfCanvas canvas(595, 842, "t");
  const TPageFont plain{"Carlito", 12, false};
  const TPageFont bold{"Carlito", 12, true};
  const TPageFont large{"Carlito", 24, false};
  EXPECT_EQ(canvas.TextWidth(plain, ""), 0);
  EXPECT_GT(canvas.TextWidth(plain, "Victoria"), canvas.TextWidth(plain, "Vic"));
  EXPECT_GT(canvas.TextWidth(bold, "Victoria Hanover"), canvas.TextWidth(plain, "Victoria Hanover"));
  EXPECT_NEAR(canvas.TextWidth(large, "Victoria"), 2 * canvas.TextWidth(plain, "Victoria"), 0.5);
  EXPECT_GE(canvas.LineHeight(plain), 12);
  EXPECT_LT(canvas.LineHeight(plain), 24);
}

TEST(PdfCanvas, draws_any_bytes_and_holds_the_pages_begun) {
  TPdfCanvas canvas(300, 200, "Title with <&> \"quotes\"");
  const TPageFont font{"Carlito", 10, false};
  for (int page = 0; page < 3; ++page) {
    canvas.StartPage();
    canvas.FillRect(10, 10, 100, 20, 0x00FFFF);
    canvas.DrawText(10, 10, font, 0xFF, "bad \xFF\xFE UTF-8 \xC3");
    canvas.DrawText(10, 40, font, 0, "control \x01\x07 characters\ttab");
  }
  const std::string pdf = canvas.Finish();
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("/Count 3"), std::string::npos);
  EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
}

}  // namespace
}  // namespace yorvane
