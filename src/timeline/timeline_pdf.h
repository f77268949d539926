// The timeline as a PDF document: the printed pages (timeline_pages.h) drawn by cairo and Pango, its texts
// real text in embedded fonts.
#pragma once

#include <string>

#include "timeline/timeline_pages.h"

namespace yorvane {

// The bytes of the PDF document of the timeline's pages on the paper.
std::string TimelinePdf(const TTimeline& timeline, const TSheetLook& look, const TPaper& paper = TPaper{});

}  // namespace yorvane
