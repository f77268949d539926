// Pages drawn with QPainter on a printer or a print preview: the page canvas of the composed timeline pages,
// in points, measured with the fonts the printer draws with.
#pragma once

#include <QFont>
#include <QFontMetricsF>

#include <map>
#include <tuple>

#include "platform/page_canvas.h"

class QPagedPaintDevice;
class QPainter;

namespace yorvane {

class TPainterCanvas : public TPageCanvas {
 public:
  // Draws with the painter, which is open on the device; the first StartPage draws on the page the painter
  // began with.
  TPainterCanvas(QPainter& painter, QPagedPaintDevice& device);

  double TextWidth(const TPageFont& font, std::string_view text) override;
  double LineHeight(const TPageFont& font) override;
  void StartPage() override;
  void FillRect(double x, double y, double width, double height, uint32_t colour) override;
  void DrawText(double x, double y, const TPageFont& font, uint32_t colour, std::string_view text) override;

 private:
  struct TFontOnDevice {
    QFont Font;
    QFontMetricsF Metrics;
  };
  const TFontOnDevice& FontOf(const TPageFont& font);

  QPainter& painter_;
  QPagedPaintDevice& device_;
  double scale_;  // device pixels a point
  bool started_ = false;
  std::map<std::tuple<std::string, double, bool>, TFontOnDevice> fonts_;
};

}  // namespace yorvane
