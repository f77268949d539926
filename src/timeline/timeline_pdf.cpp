// The PDF document of a timeline.
#include "timeline/timeline_pdf.h"

#include "platform/pdf_canvas.h"

namespace yorvane {

std::string TimelinePdf(const TTimeline& timeline, const TSheetLook& look, const TPaper& paper) {
  TPdfCanvas canvas(paper.Width, paper.Height, TimelineTitle(timeline));
  DrawComposedPages(ComposeTimelinePages(timeline, look, paper, canvas), canvas);
  return canvas.Finish();
}

}  // namespace yorvane
