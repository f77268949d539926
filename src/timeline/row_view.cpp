// Narrowing and ordering the rows of a shown timeline.
#include "timeline/row_view.h"

#include <algorithm>
#include <charconv>

#include "family/subject_search.h"
#include "timeline/timeline_sheet.h"

namespace yorvane {
namespace {

// A row without an entry counts as shown only when the view shows everything. The final return is
// reached only by a value outside the four listed.
bool GroupShown(const TRowView& view, TRowGroup group) {
  switch (group) {
    case TRowGroup::Subject: return view.Subject;
    case TRowGroup::Relatives: return view.Relatives;
    case TRowGroup::History: return view.History;
    case TRowGroup::None: return view.ShowsAll();
  }
  return true;
}

// The years of an age ("34", "~34", "34?"); an empty age sorts before every number.
int AgeYears(std::string_view age) {
  // Reading starts at the first digit, so "~34" and "34?" both give 34, since from_chars stops at
  // the first non-digit. No digit, or a number too big for int, leaves -1, so such ages sort first
  // when ascending.
  const std::size_t digit = age.find_first_of("0123456789");
  int years = -1;
  if (digit != std::string_view::npos) std::from_chars(age.data() + digit, age.data() + age.size(), years);
  return years;
}

bool HoldsText(const TGridRow& row, const std::vector<std::string>& words) {
  // The three columns are folded as one text, with a newline between each. Every word must appear
  // somewhere in it.
  const std::string folded =
      FoldForSearch(std::string(row.Age) + '\n' + std::string(row.Date) + '\n' + std::string(row.Description));
  return std::all_of(words.begin(), words.end(), [&](const std::string& w) { return folded.find(w) != std::string::npos; });
}

}  // namespace

bool TRowView::ShowsAll() const {
  // Descending plays no part here: the timeline's own order is shown whatever its value.
  return SearchWords(Text).empty() && Subject && Relatives && History && SortColumn == TRowSortColumn::Timeline;
}

TRowGroup RowGroupOf(const TTimeline& timeline, const TGridRow& row) {
  if (!row.Entry) return TRowGroup::None;
  if (row.Entry->second.Kind == TEntryKind::Historic) return TRowGroup::History;
  return IsSubjectRow(timeline, row) ? TRowGroup::Subject : TRowGroup::Relatives;
}

std::vector<uint32_t> ShownRows(const TTimeline& timeline, const TRowView& view) {
  const std::vector<TGridRow>& rows = timeline.Rows();
  std::vector<uint32_t> shown;
  // With only row 0, or no rows at all, nothing is shown.
  if (rows.size() <= 1) return shown;
  shown.reserve(rows.size() - 1);
  const std::vector<std::string> words = SearchWords(view.Text);
  const bool all = view.ShowsAll();
  for (uint32_t at = 1; at < rows.size(); ++at) {
    const TGridRow& row = rows[at];
    // The title line names the timeline whatever is shown under it.
    if (at == 1 && !row.Entry) {
      shown.push_back(at);
      continue;
    }
    // Showing everything keeps the empty rows too; a narrowed view drops every row without an
    // entry.
    if (all) {
      shown.push_back(at);
      continue;
    }
    if (!row.Entry || !GroupShown(view, RowGroupOf(timeline, row))) continue;
    if (!words.empty() && !HoldsText(row, words)) continue;
    shown.push_back(at);
  }
  if (view.SortColumn == TRowSortColumn::Timeline) return shown;

  // The title line stays on top; the rest are sorted, equal ones in the timeline's order.
  const auto first = shown.begin() + (!shown.empty() && !rows[shown.front()].Entry ? 1 : 0);
  // Each row's key is paired with its index, the pairs are sorted stably, and the indices are
  // written back from first. For example, ascending Age over ages "40", "", "12" gives keys 40,
  // -1, 12 and the order "", "12", "40".
  const auto sortBy = [&](auto key) {
    std::vector<std::pair<decltype(key(rows[1])), uint32_t>> keyed;
    keyed.reserve(std::size_t(shown.end() - first));
    for (auto it = first; it != shown.end(); ++it) keyed.emplace_back(key(rows[*it]), *it);
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
      // Descending swaps the operands instead of negating the test, so equal keys still compare
      // false both ways and keep the timeline's order.
      return view.Descending ? b.first < a.first : a.first < b.first;
    });
    std::transform(keyed.begin(), keyed.end(), first, [](const auto& k) { return k.second; });
  };
  switch (view.SortColumn) {
    case TRowSortColumn::Age: sortBy([](const TGridRow& row) { return AgeYears(row.Age); }); break;
    // The rows are in date order already, an unread date where the timeline puts it.
    case TRowSortColumn::Date: sortBy([&](const TGridRow& row) { return &row - rows.data(); }); break;
    case TRowSortColumn::Description:
      // The folded text is the key, so case and accents do not change the order.
      sortBy([](const TGridRow& row) { return FoldForSearch(row.Description); });
      break;
    case TRowSortColumn::Timeline: break;
  }
  return shown;
}

}  // namespace yorvane
