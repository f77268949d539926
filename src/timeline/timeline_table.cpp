// The timeline table: grid rows and worksheet cells.
#include "timeline/timeline_table.h"

#include <array>
#include <filesystem>

#include "spreadsheet/workbook.h"
#include "timeline/relationship.h"
#include "yorvane/version.h"

namespace yorvane {
namespace {

constexpr uint32_t kAgeColumn = 0;
constexpr uint32_t kDateColumn = 1;
constexpr uint32_t kSortColumn = 2;

}  // namespace

int AgeAt(const TDateKey& key, const TDateKey& subjectBirthKey) {
  if (subjectBirthKey.Empty()) return 0;
  const std::string_view k = key.Text(), birth = subjectBirthKey.Text();
  int age = key.Year() - subjectBirthKey.Year();
  const auto part = [](std::string_view text, std::size_t at) { return text.substr(std::min(at, text.size()), 2); };
  const std::string_view month = part(k, 4), birthMonth = part(birth, 4);
  if (month < birthMonth || (month == birthMonth && part(k, 6) < part(birth, 6))) --age;
  return static_cast<int16_t>(age);
}

std::string FooterDateText(std::string_view yyyymmdd) {
  static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (yyyymmdd.size() < 8) return std::string(yyyymmdd);
  const int month = (yyyymmdd[4] - '0') * 10 + (yyyymmdd[5] - '0');
  if (month < 1 || month > 12) return std::string(yyyymmdd);
  return std::string(yyyymmdd.substr(6, 2)) + " " + kMonths[month - 1] + " " + std::string(yyyymmdd.substr(0, 4));
}

void TTimelineTable::SetGridRowCount(std::size_t count) { grid_.resize(count); }

void TTimelineTable::Produce(const TEventList& events, const TEntryTexts& texts, const TProgressSpan& progress) {
  rowCounter_ = 0;
  bornSeen_ = false;
  sheet_.ClearSheet();
  WriteHeadings();
  const TShapeTree& shapes = texts.Walk().Shapes();
  const std::string_view today = src_.Today;
  std::size_t passed = 0;
  for (const auto& pair : events) {
    const auto& [key, e] = pair;
    if (progress.Progress && ++passed % TProgress::kStride == 0) progress.Step(double(passed) / double(events.size()));
    // A key is longer than the eight characters of today, so an entry dated today is cut as well.
    if (key.Text() > today) break;
    if (SkipEntry(key, e, texts)) continue;
    const TShapeTree::TShape shape = HasRecord(e) ? texts.Walk().ShapeOf(e.Record) : -1;
    const bool ownEntry = shape == TShapeTree::kSubject && e.Record.IsIndividual();
    const TEntryKindInfo& kind = KindInfo(e.Kind);
    if (!bornSeen_ && ownEntry && kind.StartsLife) {
      bornSeen_ = true;
      ++rowCounter_;  // an empty row before the birth
    } else if (bornSeen_ && ownEntry && kind.EndsLife) {
      ++rowCounter_;  // an empty row before the death
    }
    const bool highlight = src_.Settings.MarkSubject && shape >= 0 && shapes.IsSubjectOrOwnFamily(shape);
    // The texts are made in working strings that keep their room from row to row.
    date_.clear();
    texts.AppendDate(date_, e);
    description_.clear();
    texts.AppendDescription(description_, e);
    WriteRow(pair, highlight, date_, description_);
    // The subject's first death, burial or assumed death ends the timeline.
    if (ownEntry && kind.EndsLife) break;
  }
  SetGridRowCount(rowCounter_ + 2);
  WriteFooter();
}

bool TTimelineTable::SkipEntry(const TDateKey& key, const TEventEntry& e, const TEntryTexts& texts) const {
  // Once the subject is born, a relative's entries from before the marriage that links them are hidden.
  if (bornSeen_ && key < e.LinkDate) return true;
  // Before the birth only the subject's and the direct ancestors' entries show; no event of general history.
  if (!HasRecord(e)) return !bornSeen_;
  const TShapeTree::TShape shape = texts.Walk().ShapeOf(e.Record);
  if (!bornSeen_ && !texts.Walk().Shapes().IsSubjectOrAncestor(shape)) return true;
  return BeyondStepLimit(texts.Walk().Shapes().Length(shape), src_.Settings.MaxDistance);
}

void TTimelineTable::WriteHeadings() {
  const std::string title = "Timeline for " + src_.SubjectTitle;
  rowCounter_ = 1;
  SetGridRowCount(2);
  grid_[1] = TGridRow{"", "", gridTexts_.Keep(title)};
  rowCounter_ = 2;

  workbook_.ChangeDefaultFont(src_.Settings.SheetFontName, static_cast<float>(src_.Settings.SheetFontSize));
  sheet_.SetText(0, kAgeColumn, "Age");
  sheet_.SetText(0, kDateColumn, "Date");
  sheet_.SetColumnWidth(kAgeColumn, 5, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
  sheet_.SetColumnWidth(kDateColumn, 25, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
  if (src_.Settings.ShowIso) {
    sheet_.SetText(0, kSortColumn, "Sort");
    sheet_.SetColumnWidth(kSortColumn, 10, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
  }
  sheet_.SetColumnWidth(DescriptionColumn(), 120, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
  sheet_.SetText(0, DescriptionColumn(), title);
  const uint32_t lastColumn = sheet_.LastColumnIndex();
  for (uint32_t c = 0; c <= lastColumn; ++c) {
    sheet_.SetFontColour(0, c, src_.Settings.HeadTextColour);
    sheet_.SetBackgroundColour(0, c, src_.Settings.HeadBackColour);
    sheet_.SetFontStyle(0, c, fssBold);
  }
}

void TTimelineTable::WriteRow(const TEventList::value_type& pair, bool highlight, std::string_view date,
                              std::string_view description) {
  const TDateKey& key = pair.first;
  const std::size_t r = ++rowCounter_;
  const int age = AgeAt(key, src_.SubjectBirthKey);
  const std::string ageText = age > 0 ? std::to_string(age) : std::string();
  const uint32_t row = static_cast<uint32_t>(r - 1);
  if (age > 0) sheet_.SetText(row, kAgeColumn, ageText);
  sheet_.SetText(row, kDateColumn, date);
  if (src_.Settings.ShowIso) sheet_.SetText(row, kSortColumn, key.Text());
  sheet_.SetText(row, DescriptionColumn(), description);
  if (highlight) sheet_.SetFontStyle(row, DescriptionColumn(), fssBold);

  SetGridRowCount(r);  // with the empty rows before this one
  grid_.push_back(TGridRow{gridTexts_.Keep(ageText), gridTexts_.Keep(date), gridTexts_.Keep(description), &pair});
}

void TTimelineTable::WriteFooter() {
  const uint32_t f = static_cast<uint32_t>(++rowCounter_);
  const std::string text = std::string("Produced by Yorvane version ") + version::ProductVersion + " from file " +
                           std::filesystem::path(src_.GedFileName).filename().string();
  sheet_.SetText(f, kDateColumn, FooterDateText(src_.Today));
  const float size = sheet_.GetCellFont(sheet_.FindCell(f, kDateColumn)).Size * 4 / 5;
  sheet_.SetFontSize(f, kDateColumn, size);
  sheet_.SetText(f, DescriptionColumn(), text);
  sheet_.SetFontSize(f, DescriptionColumn(), size);
}

}  // namespace yorvane
