// The rows of a shown timeline narrowed and ordered as the user asks: the groups split the rows that show an
// entry between them, a text finds rows in any column, and a sort keeps equal rows in the timeline's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "family/subject_search.h"
#include "timeline/build.h"
#include "timeline/open_file.h"
#include "timeline/row_view.h"
#include "timeline/timeline_sheet.h"

namespace yorvane {
namespace {

// Fixture whose file read and timeline build happen once, in SetUpTestSuite, and are shared by
// every test of the suite through the static pointers, so each test only reads the timeline and
// must not change it.
class Royal92Rows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    file_ = TOpenFile::Read(YORVANE_GEDCOM_DIR "/royal92.ged");
    TBuildRequest request;
    // A fixed Today keeps the built rows the same from one run to the next.
    request.Today = "20261214";
    request.SubjectId = "I1";
    request.Historic = THistoricEvents::Load(YORVANE_SOURCE_DIR "/data/HistEvnts.txt");
    TBuildWorkspace workspace;
    timeline_ = Build(*file_, request, workspace);
  }
  // Both shared pointers are released, the timeline first, so the suite's state does not outlive
  // it.
  static void TearDownTestSuite() {
    timeline_.reset();
    file_.reset();
  }
  static const std::vector<TGridRow>& Rows() { return timeline_->Rows(); }
  // ShownRows returns indices into Rows() of the rows a view lets through; these tests expect
  // index 1, the title line, first and never index 0, the headings.
  static std::vector<uint32_t> Shown(const TRowView& view) { return ShownRows(*timeline_, view); }

  static std::shared_ptr<const TOpenFile> file_;
  static std::shared_ptr<const TTimeline> timeline_;
};
std::shared_ptr<const TOpenFile> Royal92Rows::file_;
std::shared_ptr<const TTimeline> Royal92Rows::timeline_;

TEST_F(Royal92Rows, the_whole_view_is_every_row_in_order) {
  // A default view narrows nothing and sorts nothing: for a timeline of 5 rows it shows {1, 2, 3,
  // 4}.
  const std::vector<uint32_t> all = Shown({});
  ASSERT_EQ(all.size(), Rows().size() - 1);
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], i + 1);
}

TEST_F(Royal92Rows, the_groups_split_the_rows_of_entries_and_follow_the_marked_rows) {
  std::size_t entries = 0;
  std::size_t counts[3] = {};
  // Starts at 1 to skip the headings row.
  for (std::size_t at = 1; at < Rows().size(); ++at) {
    const TGridRow& row = Rows()[at];
    const TRowGroup group = RowGroupOf(*timeline_, row);
    // Title and blank rows hold no entry and fall in no group; every entry row falls in one.
    EXPECT_EQ(group == TRowGroup::None, row.Entry == nullptr) << at;
    EXPECT_EQ(group == TRowGroup::Subject, IsSubjectRow(*timeline_, row)) << at;
    // The comma counts the entry and its group together; indexing counts by int(group), and the s,
    // r, h below, take Subject, Relatives and History as 0, 1 and 2.
    if (row.Entry) ++entries, ++counts[int(group)];
  }
  EXPECT_GT(counts[int(TRowGroup::Subject)], 0u);
  EXPECT_GT(counts[int(TRowGroup::Relatives)], 0u);
  EXPECT_GT(counts[int(TRowGroup::History)], 0u);
  struct TCase {
    bool Subject, Relatives, History;
    std::size_t Rows;
  };
  // Each case turns some groups on and expects the title plus exactly their rows: Subject with
  // Relatives gives s + r, and no group at all gives the title alone.
  const std::size_t s = counts[0], r = counts[1], h = counts[2];
  for (const TCase& c : {TCase{true, false, false, s}, TCase{false, true, false, r}, TCase{false, false, true, h},
                         TCase{true, true, false, s + r}, TCase{false, false, false, 0}}) {
    TRowView view;
    view.Subject = c.Subject;
    view.Relatives = c.Relatives;
    view.History = c.History;
    const std::vector<uint32_t> shown = Shown(view);
    // The title line stays on top of what the groups show, in the timeline's order.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 1u);
    EXPECT_EQ(shown.size() - 1, c.Rows) << c.Subject << c.Relatives << c.History;
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  }
  // The groups split the entry rows with none left over and none counted twice.
  EXPECT_EQ(s + r + h, entries);
}

TEST_F(Royal92Rows, a_text_finds_rows_in_any_column_case_and_accents_ignored) {
  struct TCase {
    std::string Text;
    bool Some;
  };
  // Words are matched one by one after folding, so "ALBERT married" finds rows holding both words
  // anywhere, not only the phrase.
  for (const TCase& c : {TCase{"albert", true}, TCase{"ALBERT married", true}, TCase{"1840", true},
                         TCase{"no such words here", false}}) {
    TRowView view;
    view.Text = c.Text;
    const std::vector<uint32_t> shown = Shown(view);
    // The title is always shown, so more than one index means some row matched.
    EXPECT_EQ(shown.size() > 1, c.Some) << c.Text;
    const std::vector<std::string> words = SearchWords(c.Text);
    for (std::size_t i = 1; i < shown.size(); ++i) {
      const TGridRow& row = Rows()[shown[i]];
      const std::string folded = FoldForSearch(std::string(row.Age) + " " + std::string(row.Date) + " " +
                                               std::string(row.Description));
      // Each word of the text must appear somewhere in the row's age, date and description, joined
      // and folded the same way.
      for (const std::string& word : words) EXPECT_NE(folded.find(word), std::string::npos) << c.Text;
    }
  }
}

TEST_F(Royal92Rows, sorts_by_a_column_each_way_keeping_equal_rows_in_timeline_order) {
  for (const TRowSortColumn column : {TRowSortColumn::Age, TRowSortColumn::Date, TRowSortColumn::Description}) {
    for (const bool descending : {false, true}) {
      TRowView view;
      view.SortColumn = column;
      view.Descending = descending;
      const std::vector<uint32_t> shown = Shown(view);
      ASSERT_EQ(shown.front(), 1u);
      // Every row of an entry, once.
      std::vector<uint32_t> sorted(shown.begin() + 1, shown.end());
      std::sort(sorted.begin(), sorted.end());
      // With the title left out, a sorted copy with no adjacent equal pair shows that no row is
      // shown twice.
      EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
      const auto key = [&](uint32_t at) -> std::string {
        const TGridRow& row = Rows()[at];
        if (column == TRowSortColumn::Description) return FoldForSearch(row.Description);
        if (column == TRowSortColumn::Age) {
          const std::size_t digit = row.Age.find_first_of("0123456789");
          // The age key zero-pads from the first digit on to six characters, so "9" keys as
          // "000009" and sorts before "69" as "000069"; an age with no digit keys as empty.
          return digit == std::string_view::npos ? std::string() : std::string(6 - (row.Age.size() - digit), '0') + std::string(row.Age.substr(digit));
        }
        return {};
      };
      for (std::size_t i = 2; i < shown.size(); ++i) {
        const uint32_t a = shown[i - 1], b = shown[i];
        // The date order is checked against the timeline's own order, ascending or its reverse.
        if (column == TRowSortColumn::Date) {
          EXPECT_EQ(a < b, !descending) << i;
          continue;
        }
        const std::string ka = key(a), kb = key(b);
        if (ka == kb) {
          // Equal keys keep the timeline's order even when descending, so the sort is stable and
          // not a plain reversal.
          EXPECT_LT(a, b) << "equal rows keep the timeline's order, at " << i;
        } else {
          EXPECT_EQ(ka < kb, !descending) << ka << " | " << kb;
        }
      }
    }
  }
}

}  // namespace
}  // namespace yorvane
