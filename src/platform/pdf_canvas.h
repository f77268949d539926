// Pages drawn into a PDF document with cairo, their texts laid out by Pango: real text in the fonts the system
// finds for the names asked (fontconfig), embedded as subsets, so a reader can search and copy it.
#pragma once

#include <memory>
#include <string>

#include "platform/page_canvas.h"

namespace yorvane {

class TPdfCanvas : public TPageCanvas {
 public:
  // A document of pages width by height points; title and creator go into its information.
  TPdfCanvas(double width, double height, const std::string& title);
  ~TPdfCanvas() override;
  TPdfCanvas(const TPdfCanvas&) = delete;
  TPdfCanvas& operator=(const TPdfCanvas&) = delete;

  double TextWidth(const TPageFont& font, std::string_view text) override;
  double LineHeight(const TPageFont& font) override;
  void StartPage() override;
  void FillRect(double x, double y, double width, double height, uint32_t colour) override;
  void DrawText(double x, double y, const TPageFont& font, uint32_t colour, std::string_view text) override;

  // Ends the document and returns its bytes; throws std::runtime_error when cairo could not make it.
  std::string Finish();

 private:
  struct TState;
  std::unique_ptr<TState> state_;
};

}  // namespace yorvane
