// The timeline's pages on a printer.
#include "shell/timeline_print.h"

#include <QPainter>
#include <QPrinter>

#include "shell/painter_canvas.h"

namespace yorvane {

TPaper PaperOf(const QPrinter& printer) {
  const QRectF page = printer.pageLayout().fullRectPoints();
  TPaper paper;
  paper.Width = page.width();
  paper.Height = page.height();
  return paper;
}

int PrintTimeline(QPrinter& printer, const TTimeline& timeline, const TSheetLook& look) {
  // The composed pages keep their own margins.
  printer.setFullPage(true);
  QPainter painter(&printer);
  TPainterCanvas canvas(painter, printer);
  const std::vector<TComposedPage> pages = ComposeTimelinePages(timeline, look, PaperOf(printer), canvas);
  DrawComposedPages(pages, canvas);
  return int(pages.size());
}

}  // namespace yorvane
