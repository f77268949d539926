// The timeline table: grid rows and worksheet cells.
#include "timeline/timeline_table.h"

#include <array>
#include <filesystem>

#include "platform/regex.h"
#include "spreadsheet/workbook.h"
#include "timeline/relative_walk.h"
#include "yorvane/version.h"

namespace yorvane {
namespace {

constexpr uint32_t kAgeColumn = 0;
constexpr uint32_t kDateColumn = 1;
constexpr uint32_t kSortColumn = 2;

// Whether the number at the end of a relationship code is greater than 1 (sd2: a second own family).
bool EndsInLaterFamily(std::string_view code) {
  std::size_t start = code.size();
  while (start > 0 && code[start - 1] >= '0' && code[start - 1] <= '9') --start;
  std::string_view digits = code.substr(start);
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  return digits.size() > 1 || (digits.size() == 1 && digits[0] > '1');
}

// The couple text with every "&" replaced by the verb.
std::string CoupleSentence(std::string_view who, std::string_view verb) {
  std::string text;
  text.reserve(who.size() + 16);
  for (char c : who) {
    if (c == '&') {
      text += verb;
    } else {
      text += c;
    }
  }
  return text;
}

// Whether a row's entry belongs to the subject or to one of the subject's own families (s, sd1, sd2).
bool IsSubjectOrOwnFamily(std::string_view code) {
  static const TRegex pattern(R"(^s(d\d+)*$)");
  return pattern.Test(code);
}

// Whether a relationship code is the subject's or a direct ancestor's (s, suh, suw, suhuw...).
bool IsSubjectOrAncestor(std::string_view code) {
  static const TRegex pattern(R"(s(u[wh])*?$)");
  return pattern.Test(code);
}

}  // namespace

int AgeAt(std::string_view key, std::string_view subjectBirthKey) {
  if (subjectBirthKey.empty()) return 0;
  int age = YearOfKey(key) - YearOfKey(subjectBirthKey);
  std::string_view month = key.substr(std::min<std::size_t>(4, key.size()), 2);
  std::string_view birthMonth = subjectBirthKey.substr(std::min<std::size_t>(4, subjectBirthKey.size()), 2);
  std::string_view day = key.substr(std::min<std::size_t>(6, key.size()), 2);
  std::string_view birthDay = subjectBirthKey.substr(std::min<std::size_t>(6, subjectBirthKey.size()), 2);
  if (month < birthMonth || (month == birthMonth && day < birthDay)) --age;
  return static_cast<int16_t>(age);
}

std::string DescribeEvent(const TEventEntry& e) {
  // The words after the who-text, for the kinds that name their relative first.
  auto personal = [&](std::string_view verb) {
    std::string text(e.Who);
    return text.append(verb);
  };
  std::string text;
  const std::string_view kind = e.Kind;
  if (kind == "BIRT") {
    text = personal(" was born");
  } else if (kind == "CHR") {
    text = personal(" was christened");
  } else if (kind == "BURI") {
    text = personal(" was buried");
  } else if (kind == "OCCU") {
    text = personal(" was");
  } else if (kind == "RESI") {
    text = personal(" was living in");
  } else if (kind == "MARR") {
    // The number is the family's place among the own families of the relative it was reached through.
    text = CoupleSentence(e.Who, EndsInLaterFamily(e.RelCode) ? "re-married" : "married");
  } else if (kind == "MARC") {
    text = CoupleSentence(e.Who, "partnered");
  } else if (kind == "DIVO") {
    text = CoupleSentence(e.Who, "divorced");
  } else if (kind == "DATE") {
    return std::string(e.Detail);
  } else if (kind == "DEAT") {
    text = personal(" died");
  } else if (kind == "DEAC") {
    text = personal(" was probably dead");
  } else {
    text = e.Who;
  }
  if (!e.Detail.empty()) {
    text += (kind == "OCCU" || kind == "RESI") ? " " : " in ";
    text += e.Detail;
  }
  return text;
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

void TTimelineTable::Produce(const TEventList& events) {
  rowCounter_ = 0;
  bornSeen_ = false;
  sheet_.ClearSheet();
  WriteHeadings();
  for (const auto& [key, e] : events) {
    // A key is longer than the eight characters of today, so an entry dated today is cut as well.
    if (key > src_.Today) break;
    if (SkipEntry(key, e)) continue;
    const bool ownEntry = IsSubjectCode(e.RelCode);
    if (!bornSeen_ && ownEntry && IsBirthKind(e.Kind)) {
      bornSeen_ = true;
      ++rowCounter_;  // an empty row before the birth
    } else if (bornSeen_ && ownEntry && IsEndOfLifeKind(e.Kind)) {
      ++rowCounter_;  // an empty row before the death
    }
    WriteRow(key, e, DescribeEvent(e));
    // The subject's first death, burial or assumed death ends the timeline.
    if (ownEntry && IsEndOfLifeKind(e.Kind)) break;
  }
  SetGridRowCount(rowCounter_ + 2);
  WriteFooter();
}

bool TTimelineTable::SkipEntry(std::string_view key, const TEventEntry& e) const {
  // Once the subject is born, a relative's entries from before the marriage that links them are hidden.
  if (bornSeen_ && key < e.LinkDate) return true;
  // Before the birth only the subject's and the direct ancestors' entries show.
  if (!bornSeen_ && !IsSubjectOrAncestor(e.RelCode)) return true;
  const int maxDistance = src_.Settings.MaxDistance;
  return maxDistance > 0 && StripDigits(e.RelCode).size() > 2u * maxDistance + 1u;
}

void TTimelineTable::WriteHeadings() {
  const std::string title = "Timeline for " + src_.SubjectTitle;
  rowCounter_ = 1;
  SetGridRowCount(2);
  grid_[1] = TGridRow{"", "", title};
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

void TTimelineTable::WriteRow(std::string_view key, const TEventEntry& e, const std::string& description) {
  const std::size_t r = ++rowCounter_;
  const int age = AgeAt(key, src_.SubjectBirthKey);
  const std::string ageText = age > 0 ? std::to_string(age) : std::string();
  SetGridRowCount(r + 1);
  grid_[r] = TGridRow{ageText, std::string(e.Date), description};

  const uint32_t row = static_cast<uint32_t>(r - 1);
  if (age > 0) sheet_.SetText(row, kAgeColumn, ageText);
  sheet_.SetText(row, kDateColumn, e.Date);
  if (src_.Settings.ShowIso) sheet_.SetText(row, kSortColumn, key);
  sheet_.SetText(row, DescriptionColumn(), description);
  if (src_.Settings.MarkSubject && IsSubjectOrOwnFamily(e.RelCode)) {
    sheet_.SetFontStyle(row, DescriptionColumn(), fssBold);
  }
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
