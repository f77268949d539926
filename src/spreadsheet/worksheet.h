// One worksheet of the model: text cells in row-then-column order, column records and sheet defaults.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>
#include <string>
#include <string_view>

#include "spreadsheet/cell_format.h"
#include "platform/text_arena.h"
#include "spreadsheet/map_values.h"
#include "spreadsheet/units.h"

namespace yorvane {

class TsWorkbook;

// The unsigned form of -1: "no row" or "no column".
inline constexpr uint32_t NoIndex = 0xFFFFFFFF;

enum class TsCellContentType : uint8_t { cctEmpty = 0, cctUTF8String = 3 };

struct TCell {
  uint32_t Row = 0;
  uint32_t Col = 0;
  int FormatIndex = 0;  // into the workbook's format list; 0 is the default format
  TsCellContentType ContentType = TsCellContentType::cctEmpty;
  std::string_view UTF8StringValue;  // kept by the worksheet's TTextArena
};

enum class TsColWidthType : uint8_t { cwtDefault = 0, cwtCustom = 1 };

// A column record: the width of one column.
struct TCol {
  uint32_t Col = 0;
  float Width = 0;  // millimetres
  TsColWidthType WidthType = TsColWidthType::cwtDefault;
  int FormatIndex = 0;
};

enum class TsRowHeightType : uint8_t { rhtDefault = 0, rhtCustom = 1, rhtAuto = 2 };

// A row record. This model never makes one (FindRow always answers none); writers that handle row
// heights read them through this type.
struct TRow {
  uint32_t Row = 0;
  float Height = 0;  // millimetres
  TsRowHeightType HeightType = TsRowHeightType::rhtDefault;
  int FormatIndex = 0;
};

enum class TsPageOrientation : uint8_t { spoPortrait = 0, spoLandscape = 1 };

// The print settings of a worksheet, sizes in millimetres. Nothing in this program changes them.
struct TsPageLayout {
  TsPageOrientation Orientation = TsPageOrientation::spoPortrait;
  double PageWidth = 210.0;
  double PageHeight = 297.0;
  double LeftMargin = 0.7 * 25.4;
  double RightMargin = 0.7 * 25.4;
  double TopMargin = 0.787401575 * 25.4;
  double BottomMargin = 0.787401575 * 25.4;
  double HeaderMargin = 0.3 * 25.4;
  double FooterMargin = 0.3 * 25.4;
  int StartPageNumber = 1;
  int ScalingFactor = 100;  // per cent
  int Copies = 1;
  int FitWidthToPages = 0;
  int FitHeightToPages = 0;
  uint32_t Options = 0;  // print options: none set
  std::string Header;    // header text: empty
  std::string Footer;    // footer text: empty
};

class TsWorksheet {
 public:
  TsWorksheet(TsWorkbook& workbook, std::string name);
  TsWorksheet(const TsWorksheet&) = delete;
  TsWorksheet& operator=(const TsWorksheet&) = delete;

  TsWorkbook& Workbook() const { return *workbook_; }
  const std::string& Name() const { return name_; }

  // Removes every cell and column record; the workbook's fonts and formats stay.
  void ClearSheet();
  // The cells of a sheet with the store of their texts.
  struct TCellStore {
    std::vector<TCell> Cells;
    TTextArena Texts;
  };
  // Empties the sheet as ClearSheet does, handing its cells to the caller (to be freed elsewhere).
  TCellStore TakeCells();

  // --- cells ---
  const TCell* FindCell(uint32_t row, uint32_t col) const;
  TCell* FindCell(uint32_t row, uint32_t col);
  // The cell at (row, col), made empty with the default format when missing. The reference holds until
  // another cell is added.
  TCell& FindOrAddCell(uint32_t row, uint32_t col);
  // The cells in row-then-column order.
  std::span<const TCell> Cells() const { return cells_; }
  std::size_t CellCount() const { return cells_.size(); }

  // Sets the text of a cell; an empty text makes it blank and keeps its format.
  TCell& SetText(uint32_t row, uint32_t col, std::string_view text);
  // Font setters: each replaces one attribute of the cell's font (the style as a whole).
  TCell& SetFontColour(uint32_t row, uint32_t col, TsColor colour);
  TCell& SetFontSize(uint32_t row, uint32_t col, float size);
  TCell& SetFontStyle(uint32_t row, uint32_t col, uint32_t style);
  // A solid fill of the colour; scTransparent removes the fill.
  TCell& SetBackgroundColour(uint32_t row, uint32_t col, TsColor colour);
  TCell& SetHorAlignment(uint32_t row, uint32_t col, TsHorAlignment alignment);
  // The font a cell shows: font 0 for no cell or a font index out of range.
  const TsFont& GetCellFont(const TCell* cell) const;

  // --- columns and rows ---
  // Sets a column's width, given in units (stored in millimetres with the default font of the moment).
  void SetColumnWidth(uint32_t col, float width, TsSizeUnits units, TsColWidthType widthType);
  const TCol* FindCol(uint32_t col) const;
  // The column records in column order.
  TMapValues<std::map<uint32_t, TCol>> Cols() const { return TMapValues(cols_); }
  // A column's width in units: its custom width, else DefaultColWidth.
  double GetColWidth(uint32_t col, TsSizeUnits units) const;
  const TRow* FindRow(uint32_t) const { return nullptr; }

  // --- extent ---
  // The smallest row (column) index of any cell or record; NoIndex when there are none.
  uint32_t GetFirstRowIndex(bool force = false);
  uint32_t GetFirstColIndex(bool force = false);
  // The largest row (column) index of any cell or record; 0 when there are none.
  uint32_t LastRowIndex(bool force = false);
  uint32_t LastColumnIndex(bool force = false);

  // --- sheet-wide settings ---
  float DefaultColWidth = PtsToMM(72.0);  // millimetres
  float DefaultRowHeight = PtsToMM(15.0);  // millimetres
  bool ShowGridLines = true;
  bool ShowHeaders = true;
  double ZoomFactor = 1.0;
  TsPageLayout PageLayout;
  // The active cell; NoIndex for both while the sheet is not in a workbook.
  uint32_t ActiveCellRow = NoIndex;
  uint32_t ActiveCellCol = NoIndex;
  bool HasActiveCell() const { return ActiveCellRow != NoIndex && ActiveCellCol != NoIndex; }

 private:
  static uint64_t Key(uint32_t row, uint32_t col) { return (uint64_t{row} << 32) | col; }
  // The place of the cell with the key in cells_, or of the first cell after it.
  std::size_t PlaceOf(uint64_t key) const;
  // Makes the cell's format a copy of its current one changed by edit, interned in the workbook.
  template <typename Edit>
  TCell& ChangeFormat(uint32_t row, uint32_t col, Edit edit);
  TCell& ChangeFont(uint32_t row, uint32_t col, const TsFont& wanted);
  void NoteNewRow(uint32_t row);
  void NoteNewCol(uint32_t col);

  TsWorkbook* workbook_;
  std::string name_;
  // In row-then-column order. A sheet is written row after row, so a new cell nearly always goes at the end;
  // clearing keeps the room for the next sheet.
  std::vector<TCell> cells_;
  TTextArena texts_;
  std::map<uint32_t, TCol> cols_;
  // Cached extent; -1 means "compute on next request".
  int64_t firstRow_ = -1, firstCol_ = -1, lastRow_ = -1, lastCol_ = -1;
};

}  // namespace yorvane
