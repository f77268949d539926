// A built timeline.
#include "timeline/timeline.h"

#include <algorithm>

namespace yorvane {

std::size_t TTimeline::EntryRowCount() const {
  // Counts the rows whose Entry is set; the titles, title line and empty rows have none.
  return static_cast<std::size_t>(std::count_if(rows_.begin(), rows_.end(), [](const TGridRow& r) { return r.Entry; }));
}

}  // namespace yorvane
