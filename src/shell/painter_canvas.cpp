// Composed pages drawn with QPainter.
#include "shell/painter_canvas.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include "shell/dialogs.h"

namespace yorvane {

// scale_ turns points (1/72 inch) into device pixels: at a logical 600 dpi it is 600/72 ≈ 8.33, so
// a 10-point width becomes about 83 pixels.
TPainterCanvas::TPainterCanvas(QPainter& painter, QPagedPaintDevice& device)
    : painter_(painter), device_(device), scale_(device.logicalDpiX() / 72.0) {}

// Each family, size and bold combination is built once, with metrics measured on the device so
// widths match what it draws; the returned reference stays valid because map nodes never move on
// insertion.
const TPainterCanvas::TFontOnDevice& TPainterCanvas::FontOf(const TPageFont& font) {
  auto key = std::make_tuple(font.Family, font.Size, font.Bold);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    QFont qfont(QString::fromStdString(font.Family));
    qfont.setPointSizeF(font.Size);
    qfont.setBold(font.Bold);
    it = fonts_.emplace(std::move(key), TFontOnDevice{qfont, QFontMetricsF(qfont, &device_)}).first;
  }
  return it->second;
}

// The metrics are in device pixels; dividing by scale_ gives back points, the unit the pages are
// laid out in.
double TPainterCanvas::TextWidth(const TPageFont& font, std::string_view text) {
  return FontOf(font).Metrics.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size()))) / scale_;
}

double TPainterCanvas::LineHeight(const TPageFont& font) { return FontOf(font).Metrics.lineSpacing() / scale_; }

// The painter already has its first page open, so only the second and later calls ask the device
// for a new page.
void TPainterCanvas::StartPage() {
  if (started_) device_.newPage();
  started_ = true;
}

void TPainterCanvas::FillRect(double x, double y, double width, double height, uint32_t colour) {
  painter_.fillRect(QRectF(x * scale_, y * scale_, width * scale_, height * scale_), ToQColor(colour));
}

void TPainterCanvas::DrawText(double x, double y, const TPageFont& font, uint32_t colour, std::string_view text) {
  const TFontOnDevice& onDevice = FontOf(font);
  painter_.setFont(onDevice.Font);
  painter_.setPen(ToQColor(colour));
  // The y given is the top of the line, while QPainter draws from the baseline, so the font's
  // ascent, already in pixels, is added after scaling.
  painter_.drawText(QPointF(x * scale_, y * scale_ + onDevice.Metrics.ascent()),
                    QString::fromUtf8(text.data(), qsizetype(text.size())));
}

}  // namespace yorvane
