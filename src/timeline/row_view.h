// The rows of a shown timeline as the user narrows and orders them: a text to find, the groups of rows to
// show (the subject's own events, the relatives', events of general history) and a column to sort by. The
// timeline itself stays as built; a view is the list of its grid rows to show, in the order to show them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "timeline/timeline.h"

namespace yorvane {

// Whose event a row shows.
enum class TRowGroup : uint8_t {
  Subject,    // the subject's or the subject's own family's (the rows "mark the subject" bolds)
  Relatives,  // any other individual's or family's
  History,    // an event of general history
  None,       // a row that shows no entry: the title line, an empty row
};
TRowGroup RowGroupOf(const TTimeline& timeline, const TGridRow& row);

// The columns a view sorts by.
enum class TRowSortColumn : uint8_t { Timeline, Age, Date, Description };

struct TRowView {
  std::string Text;  // rows holding it in any column, case and accents ignored; empty: every row
  bool Subject = true;
  bool Relatives = true;
  bool History = true;
  TRowSortColumn SortColumn = TRowSortColumn::Timeline;
  bool Descending = false;

  // Whether the view shows every row in the timeline's order.
  bool ShowsAll() const;
};

// The grid rows (from 1; row 0 holds the titles) the view shows, in its order. The title line stays first;
// the rows that show no entry are left out once the view narrows the rows or sorts them. Rows equal in the
// sort column keep the timeline's order among them. Age sorts by the number of years (no age first), Date by
// the date as the timeline orders it, Description by its text with case and accents ignored.
std::vector<uint32_t> ShownRows(const TTimeline& timeline, const TRowView& view);

}  // namespace yorvane
