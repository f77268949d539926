// The timeline printed, or shown in a print preview: the composed pages (timeline/timeline_pages.h) drawn
// with QPainter, so they are the pages of the PDF document.
#pragma once

#include "timeline/timeline_pages.h"

class QPrinter;

namespace yorvane {

// The paper of a printer as the composed pages take it: its whole page in points, in its orientation.
TPaper PaperOf(const QPrinter& printer);

// Prints the timeline's pages on the printer (which prints the whole page); returns the number of pages.
int PrintTimeline(QPrinter& printer, const TTimeline& timeline, const TSheetLook& look);

}  // namespace yorvane
