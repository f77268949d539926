// The timeline as a web page: one self-contained HTML5 file (its styles inside, no scripts, nothing fetched)
// holding the table of the saved sheet, in the sheet's font and heading colours.
#pragma once

#include <string>

#include "timeline/timeline.h"
#include "timeline/timeline_sheet.h"

namespace yorvane {

// The whole page of a timeline, in UTF-8: the title, then one table whose rows are those of the saved sheet
// (the headings in a <thead>, which browsers repeat on every printed page; one row a grid row from row 2,
// the empty rows as empty cells; the footer in a <tfoot>). With the look's MarkSubject the subject's own
// rows carry the class "subject" and show their descriptions in bold; with ShowIso the Sort column is there.
// With the look's WithChart the lifeline chart follows the table, as inline SVG. Every text is escaped
// (EscapeSvgText): names and places are data, never markup.
std::string TimelineHtml(const TTimeline& timeline, const TSheetLook& look);

}  // namespace yorvane
