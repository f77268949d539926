// Cells, column records, cell styling and the cached extent of a worksheet.
#include "spreadsheet/worksheet.h"

#include "platform/text_codec.h"

#include <algorithm>
#include <utility>

#include "spreadsheet/workbook.h"

namespace yorvane {

// The sheet keeps a pointer to the workbook, which must outlive it; the active cell stays NoIndex
// until AddSheet sets it.
TsWorksheet::TsWorksheet(TsWorkbook& workbook, std::string name)
    : workbook_(&workbook), name_(std::move(name)) {}

// clear() keeps the vector's capacity. Resetting the extent to -1 makes the next query recompute
// it: NoIndex for the first row and column, 0 for the last on an empty sheet.
void TsWorksheet::ClearSheet() {
  cells_.clear();
  texts_.Clear();
  cols_.clear();
  firstRow_ = firstCol_ = lastRow_ = lastCol_ = -1;
}

namespace {

// The row fills the high 32 bits, so key order is row-then-column order: (0,5) has key 5, below
// (1,0) at 4294967296.
uint64_t KeyOf(const TCell& cell) { return (uint64_t{cell.Row} << 32) | cell.Col; }

}  // namespace

// When the key is past the last cell, the fast path returns size() with no search. Otherwise
// lower_bound gives the first cell whose key is not less. With cells (0,0) and (0,1), key (1,0)
// gives 2 at once and key (0,1) gives 1.
std::size_t TsWorksheet::PlaceOf(uint64_t key) const {
  if (cells_.empty() || KeyOf(cells_.back()) < key) return cells_.size();  // the usual case: at the end
  return static_cast<std::size_t>(
      std::lower_bound(cells_.begin(), cells_.end(), key, [](const TCell& c, uint64_t k) { return KeyOf(c) < k; }) -
      cells_.begin());
}

// cells_ is assigned {} because a moved-from vector's contents are unspecified. The cells' texts
// point into Texts, so both move to the caller together.
TsWorksheet::TCellStore TsWorksheet::TakeCells() {
  TCellStore store{std::move(cells_), std::move(texts_)};
  cells_ = {};
  ClearSheet();
  return store;
}

// PlaceOf gives where the key would go; only an equal key at that place means the cell exists.
const TCell* TsWorksheet::FindCell(uint32_t row, uint32_t col) const {
  const std::size_t at = PlaceOf(Key(row, col));
  return at < cells_.size() && KeyOf(cells_[at]) == Key(row, col) ? &cells_[at] : nullptr;
}

// Shares the search with the const overload; the object itself is not const here.
TCell* TsWorksheet::FindCell(uint32_t row, uint32_t col) {
  return const_cast<TCell*>(std::as_const(*this).FindCell(row, col));
}

// Inserting before the end shifts the later cells and may reallocate, so any TCell reference or
// pointer taken earlier is invalid afterwards.
TCell& TsWorksheet::FindOrAddCell(uint32_t row, uint32_t col) {
  const std::size_t at = PlaceOf(Key(row, col));
  if (at < cells_.size() && KeyOf(cells_[at]) == Key(row, col)) return cells_[at];
  TCell& cell =
      at == cells_.size() ? cells_.emplace_back() : *cells_.emplace(cells_.begin() + static_cast<std::ptrdiff_t>(at));
  cell.Row = row;
  cell.Col = col;
  // A new cell takes the format of its row record, else of its column record (rows have none here).
  if (const TCol* record = FindCol(col)) cell.FormatIndex = record->FormatIndex;
  NoteNewRow(row);
  NoteNewCol(col);
  return cell;
}

// Uncached bounds are recomputed first; the new cell is already in cells_, so it is included. On
// an empty sheet the first row is NoIndex, which as int64_t is large and positive, so the min with
// row still works.
void TsWorksheet::NoteNewRow(uint32_t row) {
  if (firstRow_ < 0) GetFirstRowIndex(true);
  if (lastRow_ < 0) LastRowIndex(true);
  firstRow_ = std::min<int64_t>(firstRow_, row);
  lastRow_ = std::max<int64_t>(lastRow_, row);
}

// Also called by SetColumnWidth for a new record, since column bounds cover records as well as
// cells.
void TsWorksheet::NoteNewCol(uint32_t col) {
  if (firstCol_ < 0) GetFirstColIndex(true);
  if (lastCol_ < 0) LastColumnIndex(true);
  firstCol_ = std::min<int64_t>(firstCol_, col);
  lastCol_ = std::max<int64_t>(lastCol_, col);
}

// The cell's view points into texts_. ToValidUtf8 makes a converted copy only when the text is not
// valid UTF-8.
TCell& TsWorksheet::SetText(uint32_t row, uint32_t col, std::string_view text) {
  TCell& cell = FindOrAddCell(row, col);
  if (text.empty()) {
    cell.ContentType = TsCellContentType::cctEmpty;
    cell.UTF8StringValue = {};
  } else {
    cell.ContentType = TsCellContentType::cctUTF8String;
    // The model's text is UTF-8: bytes of another encoding (a file name in Latin-1) become U+FFFD here, so
    // that no writer puts them into a file.
    cell.UTF8StringValue = IsValidUtf8(text) ? texts_.Keep(text) : texts_.Keep(ToValidUtf8(text));
  }
  return cell;
}

// The format is copied, never edited in place: InternFormat may append to formats_ and invalidate
// a reference, and other cells with the same index must keep their look.
template <typename Edit>
TCell& TsWorksheet::ChangeFormat(uint32_t row, uint32_t col, Edit edit) {
  TCell& cell = FindOrAddCell(row, col);
  TsCellFormat format = workbook_->FormatAt(cell.FormatIndex);
  edit(format);
  cell.FormatIndex = workbook_->InternFormat(format);
  return cell;
}

// An equal font is reused, so setting the same look again does not grow the list. The position is
// always fpNormal, whatever wanted holds.
TCell& TsWorksheet::ChangeFont(uint32_t row, uint32_t col, const TsFont& wanted) {
  int index = workbook_->MatchFont(wanted.Name, wanted.Size, wanted.Style, wanted.Colour, fpNormal);
  if (index < 0) index = workbook_->AppendFont(wanted.Name, wanted.Size, wanted.Style, wanted.Colour, fpNormal);
  return ChangeFormat(row, col, [index](TsCellFormat& format) {
    format.UsedFormattingFields |= uffFont;
    format.FontIndex = index;
  });
}

// The font is copied rather than referenced because AppendFont may reallocate the font list.
// FindOrAddCell runs first so that the font read is the cell's current one.
TCell& TsWorksheet::SetFontColour(uint32_t row, uint32_t col, TsColor colour) {
  TsFont wanted = GetCellFont(&FindOrAddCell(row, col));
  wanted.Colour = colour;
  return ChangeFont(row, col, wanted);
}

TCell& TsWorksheet::SetFontSize(uint32_t row, uint32_t col, float size) {
  TsFont wanted = GetCellFont(&FindOrAddCell(row, col));
  wanted.Size = size;
  return ChangeFont(row, col, wanted);
}

TCell& TsWorksheet::SetFontStyle(uint32_t row, uint32_t col, uint32_t style) {
  TsFont wanted = GetCellFont(&FindOrAddCell(row, col));
  wanted.Style = style;
  return ChangeFont(row, col, wanted);
}

// A transparent colour only clears the flag; the earlier Background value stays in the format.
TCell& TsWorksheet::SetBackgroundColour(uint32_t row, uint32_t col, TsColor colour) {
  return ChangeFormat(row, col, [colour](TsCellFormat& format) {
    if (colour == scTransparent) {
      format.UsedFormattingFields &= ~uffBackground;
    } else {
      format.UsedFormattingFields |= uffBackground;
      format.Background = {TsFillStyle::fsSolidFill, colour, colour};
    }
  });
}

// haDefault clears the flag, but the value is still stored in the format.
TCell& TsWorksheet::SetHorAlignment(uint32_t row, uint32_t col, TsHorAlignment alignment) {
  return ChangeFormat(row, col, [alignment](TsCellFormat& format) {
    if (alignment == TsHorAlignment::haDefault)
      format.UsedFormattingFields &= ~uffHorAlign;
    else
      format.UsedFormattingFields |= uffHorAlign;
    format.HorAlignment = alignment;
  });
}

const TsFont& TsWorksheet::GetCellFont(const TCell* cell) const {
  if (cell != nullptr) {
    if (const TsFont* font = workbook_->FontAt(workbook_->FormatAt(cell->FormatIndex).FontIndex)) return *font;
  }
  return workbook_->DefaultFont();
}

// An existing record keeps its Col and FormatIndex. The width is stored in millimetres using
// today's default font: 10 chars at 10 pt is 10 × 10 × 0.5484375 = 54.84 pt, about 19.35 mm.
void TsWorksheet::SetColumnWidth(uint32_t col, float width, TsSizeUnits units, TsColWidthType widthType) {
  if (col == NoIndex) return;
  auto [it, added] = cols_.try_emplace(col);
  TCol& record = it->second;
  if (added) {
    record.Col = col;
    NoteNewCol(col);
  }
  record.Width = static_cast<float>(workbook_->ConvertUnits(width, units, workbook_->Units()));
  record.WidthType = widthType;
}

const TCol* TsWorksheet::FindCol(uint32_t col) const {
  auto it = cols_.find(col);
  return it == cols_.end() ? nullptr : &it->second;
}

// A record of type cwtDefault is ignored, so its stored width never shows here.
double TsWorksheet::GetColWidth(uint32_t col, TsSizeUnits units) const {
  const TCol* record = FindCol(col);
  const float width =
      record != nullptr && record->WidthType == TsColWidthType::cwtCustom ? record->Width : DefaultColWidth;
  return workbook_->ConvertUnits(width, workbook_->Units(), units);
}

// NoIndex is cached as 4294967295, which is not negative, so an empty sheet does not rescan on
// each call.
uint32_t TsWorksheet::GetFirstRowIndex(bool force) {
  if (force || firstRow_ < 0) {
    // Cells are in row order, so the first cell holds the smallest row.
    firstRow_ = cells_.empty() ? NoIndex : cells_.front().Row;
  }
  return static_cast<uint32_t>(firstRow_);
}

// Cells are not in column order, so every cell is scanned; the map's first key is the smallest
// record column.
uint32_t TsWorksheet::GetFirstColIndex(bool force) {
  if (force || firstCol_ < 0) {
    uint32_t first = NoIndex;
    for (const TCell& cell : cells_) first = std::min(first, cell.Col);
    if (!cols_.empty()) first = std::min(first, cols_.begin()->first);
    firstCol_ = first;
  }
  return static_cast<uint32_t>(firstCol_);
}

// Rows come from cells only, and the last cell holds the largest row.
uint32_t TsWorksheet::LastRowIndex(bool force) {
  if (force || lastRow_ < 0) lastRow_ = cells_.empty() ? 0 : cells_.back().Row;
  return static_cast<uint32_t>(lastRow_);
}

// As for the first column: every cell is scanned, and the map's last key is the largest record
// column.
uint32_t TsWorksheet::LastColumnIndex(bool force) {
  if (force || lastCol_ < 0) {
    uint32_t last = 0;
    for (const TCell& cell : cells_) last = std::max(last, cell.Col);
    if (!cols_.empty()) last = std::max(last, cols_.rbegin()->first);
    lastCol_ = last;
  }
  return static_cast<uint32_t>(lastCol_);
}

}  // namespace yorvane
