// The timeline table: the grid rows.
#include "timeline/timeline_table.h"

#include "platform/huge_page_memory.h"
#include "timeline/relationship.h"

namespace yorvane {

int AgeAt(const TDateKey& key, const TDateKey& subjectBirthKey) {
  if (subjectBirthKey.Empty()) return 0;
  // Counted on the years of astronomers, in which 1 B.C. is 0, so that an age runs on across the start of the era.
  const auto astronomical = [](int year) { return year < 0 ? year + 1 : year; };
  int age = astronomical(key.Year()) - astronomical(subjectBirthKey.Year());
  const int month = key.Month(), birthMonth = subjectBirthKey.Month();
  if (month < birthMonth || (month == birthMonth && key.Day() < subjectBirthKey.Day())) --age;
  return static_cast<int16_t>(age);
}

void TTimelineTable::Produce(const TEventList& events, const TEntryTexts& texts, const TProgressSpan& progress) {
  bornSeen_ = src_.BirthUnknown;
  gridTexts_.Clear();  // keeps its room for the next rows
  // Room for the most rows the entries can give (a row each, the two title rows, an empty row before the
  // subject's birth and before its death, two closing rows), so that the grid of a large timeline is never
  // moved as it grows.
  ReserveOnHugePages(grid_, events.size() + 6);
  grid_.assign(1, TGridRow{"Age", "Date", "Description"});
  grid_.push_back(TGridRow{"", "", gridTexts_.Keep("Timeline for " + src_.SubjectTitle)});
  rowCounter_ = 2;
  const std::string_view today = src_.Today;
  // The entries lie in the order they were collected, not in this one, and so do the records they belong
  // to: the memory of an entry is asked for some entries ahead, and once it has come, that of its record.
  constexpr std::size_t kAhead = 8;
  const auto first = events.begin();
  const std::size_t count = events.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + 2 * kAhead < count) __builtin_prefetch(&first[static_cast<std::ptrdiff_t>(i + 2 * kAhead)]);
    if (i + kAhead < count) texts.Prefetch(first[static_cast<std::ptrdiff_t>(i + kAhead)].second);
    const auto& pair = first[static_cast<std::ptrdiff_t>(i)];
    const auto& [key, e] = pair;
    if (progress.Progress && (i + 1) % TProgress::kStride == 0) progress.Step(double(i + 1) / double(count));
    // A key is longer than the eight characters of today, so an entry dated today is cut as well.
    if (key.Text() > today) break;
    if (SkipEntry(key, e, texts)) continue;
    const TShapeTree::TShape shape = HasRecord(e) ? texts.Reach().ShapeOf(e.Record) : -1;
    const bool ownEntry = shape == TShapeTree::kSubject && e.Record.IsIndividual();
    const TEntryKindInfo& kind = KindInfo(e.Kind);
    if (!bornSeen_ && ownEntry && kind.StartsLife) {
      bornSeen_ = true;
      ++rowCounter_;  // an empty row before the birth
    } else if (bornSeen_ && ownEntry && kind.EndsLife) {
      ++rowCounter_;  // an empty row before the death
    }
    // The texts are made in working strings that keep their room from row to row.
    date_.clear();
    texts.AppendDate(date_, e);
    description_.clear();
    texts.AppendDescription(description_, e);
    WriteRow(pair, date_, description_);
    // The subject's first death, burial or assumed death ends the timeline.
    if (ownEntry && kind.EndsLife) break;
  }
  // An empty row closes the grid, where the sheet has its footer.
  grid_.resize(rowCounter_ + 2);
}

bool TTimelineTable::SkipEntry(const TDateKey& key, const TEventEntry& e, const TEntryTexts& texts) const {
  // Once the subject is born, a relative's entries from before the marriage that links them are hidden.
  if (bornSeen_ && key < e.LinkDate) return true;
  // Before the birth only the subject's and the direct ancestors' entries show; no event of general history.
  if (!HasRecord(e)) return !bornSeen_;
  const TShapeTree::TShape shape = texts.Reach().ShapeOf(e.Record);
  if (!bornSeen_ && !texts.Reach().Shapes().IsSubjectOrAncestor(shape)) return true;
  return BeyondStepLimit(texts.Reach().Shapes().Length(shape), src_.Settings.MaxDistance);
}

void TTimelineTable::WriteRow(const TEventList::value_type& pair, std::string_view date, std::string_view description) {
  const std::size_t r = ++rowCounter_;
  const int age = AgeAt(pair.first, src_.SubjectBirthKey);
  age_.clear();
  if (age > 0) age_ = std::to_string(age);
  grid_.resize(r);  // with the empty rows before this one
  grid_.push_back(TGridRow{gridTexts_.Keep(age_), gridTexts_.Keep(date), gridTexts_.Keep(description), &pair});
}

}  // namespace yorvane
