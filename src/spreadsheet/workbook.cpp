// The workbook: worksheets, the font list with its four built-in fonts, and the list of distinct formats.
#include "spreadsheet/workbook.h"

#include "platform/text_codec.h"

#include <algorithm>
#include <cmath>

namespace yorvane {
namespace {

// std::ranges::equal is false for texts of different lengths. Only A to Z are folded, so the bytes
// of multibyte UTF-8 must match exactly.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

}  // namespace

// The four fonts take indexes 0 to 3, which is BuiltInFontCount. The format at index 0 is the one
// every TCell starts with.
TsWorkbook::TsWorkbook() {
  fonts_ = {
      {"Arial", 10.0f, 0, scBlack, fpNormal},
      {"Arial", 10.0f, fssUnderline, scBlue, fpNormal},
      {"Arial", 10.0f, fssBold, scBlack, fpNormal},
      {"Arial", 10.0f, fssItalic, scBlack, fpNormal},
  };
  formats_.emplace_back();  // the default format
}

TsWorkbook::~TsWorkbook() = default;

bool TsWorkbook::ValidSheetName(std::string_view name) {
  return !name.empty() && name.find_first_of("[]:*?/\\") == std::string_view::npos;
}

// The name check is exact and case-sensitive. Sheets are held by unique_ptr, so activeSheet_ and
// returned references survive vector growth. Only the first sheet added becomes active, and each
// added sheet's active cell moves from NoIndex to (0, 0).
TsWorksheet& TsWorkbook::AddSheet(std::string_view name) {
  const bool taken = std::ranges::any_of(sheets_, [name](const auto& sheet) { return sheet->Name() == name; });
  if (!ValidSheetName(name) || taken)
    throw ESpreadsheetError("\"" + std::string(name) + "\" is not a valid worksheet name.");
  auto& sheet = *sheets_.emplace_back(std::make_unique<TsWorksheet>(*this, std::string(name)));
  if (activeSheet_ == nullptr) activeSheet_ = &sheet;
  sheet.ActiveCellRow = 0;
  sheet.ActiveCellCol = 0;
  return sheet;
}

// activeSheet_ is reset with the sheets so that it never points at a freed sheet; the next
// AddSheet makes a new active one.
void TsWorkbook::RemoveAllSheets() {
  activeSheet_ = nullptr;
  sheets_.clear();
}

int TsWorkbook::ActiveSheetIndex() const {
  for (std::size_t i = 0; i < sheets_.size(); ++i)
    if (sheets_[i].get() == activeSheet_) return static_cast<int>(i);
  return -1;
}

// Only the first min(size, 4) fonts change; the name is cleaned as in AppendFont. Fonts with the
// old name are not merged, so MatchFont may later find a different index.
void TsWorkbook::ChangeDefaultFont(std::string_view name, float size) {
  if (fonts_.empty()) {
    AppendFont(name, size, 0, scBlack, fpNormal);
    return;
  }
  const std::size_t builtIn = std::min<std::size_t>(fonts_.size(), BuiltInFontCount);
  for (std::size_t i = 0; i < builtIn; ++i) {
    fonts_[i].Name = ToPlainUtf8(name);
    fonts_[i].Size = size;
  }
}

const TsFont* TsWorkbook::FontAt(int index) const {
  if (index < 0 || index >= FontCount()) return nullptr;
  return &fonts_[index];
}

// The size tolerance makes 10.0005 match 10. The first match wins, so duplicates added through
// AppendFont are never returned.
int TsWorkbook::MatchFont(std::string_view name, float size, uint32_t style, TsColor colour, int position) const {
  for (int i = 0; i < FontCount(); ++i) {
    const TsFont& font = fonts_[i];
    if (EqualIgnoringAsciiCase(font.Name, name) && std::fabs(font.Size - size) <= 0.001f && font.Style == style &&
        font.Colour == colour && font.Position == position)
      return i;
  }
  return -1;
}

int TsWorkbook::AppendFont(std::string_view name, float size, uint32_t style, TsColor colour, int position) {
  // A font name is plain UTF-8 in every file: a control character or a byte of another encoding is U+FFFD.
  fonts_.push_back({ToPlainUtf8(name), size, style, colour, position});
  return FontCount() - 1;
}

// Formats are never removed, so each index returned stays valid for cells that keep it.
int TsWorkbook::InternFormat(const TsCellFormat& format) {
  auto it = std::ranges::find_if(formats_, [&format](const TsCellFormat& f) { return SameCellFormat(f, format); });
  if (it != formats_.end()) return static_cast<int>(it - formats_.begin());
  formats_.push_back(format);
  return FormatCount() - 1;
}

// Char and line units use font 0's size at call time; a later ChangeDefaultFont changes later
// conversions only.
double TsWorkbook::ConvertUnits(double value, TsSizeUnits from, TsSizeUnits to) const {
  return yorvane::ConvertUnits(value, from, to, DefaultFont().Size);
}

// notes_ is cleared with errors_ so the two stay the same length for IsNote. Forcing each extent
// drops any cached bound left from earlier edits.
void TsWorkbook::PrepareBeforeWriting() {
  errors_.clear();
  notes_.clear();
  for (auto& sheet : sheets_) {
    sheet->GetFirstRowIndex(true);
    sheet->GetFirstColIndex(true);
    sheet->LastRowIndex(true);
    sheet->LastColumnIndex(true);
  }
}

}  // namespace yorvane
