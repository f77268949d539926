// The worksheet model: cells, fonts and formats, column widths, extents, units and sheet names.
#include <gtest/gtest.h>

#include <vector>

#include "spreadsheet/workbook.h"

namespace yorvane {
namespace {

class WorksheetModel : public ::testing::Test {
 protected:
  TsWorkbook book;
  TsWorksheet& sheet = book.AddSheet("TimeLine");
};

// The four built-in fonts sit at indices 0 to 3: plain, underline, bold and italic. Only the
// underline font has colour 16711680. FontAt gives nullptr outside 0..3, and the single default
// format uses no formatting fields.
TEST_F(WorksheetModel, new_workbook_has_four_arial_fonts_and_the_default_format) {
  ASSERT_EQ(book.FontCount(), 4);
  const uint32_t styles[] = {0, fssUnderline, fssBold, fssItalic};
  const TsColor colours[] = {0, 16711680, 0, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(book.FontAt(i)->Name, "Arial");
    EXPECT_FLOAT_EQ(book.FontAt(i)->Size, 10.0f);
    EXPECT_EQ(book.FontAt(i)->Style, styles[i]);
    EXPECT_EQ(book.FontAt(i)->Colour, colours[i]);
  }
  EXPECT_EQ(book.FontAt(4), nullptr);
  EXPECT_EQ(book.FontAt(-1), nullptr);
  ASSERT_EQ(book.FormatCount(), 1);
  EXPECT_EQ(book.FormatAt(0).UsedFormattingFields, 0u);
  EXPECT_EQ(book.ActiveWorksheet(), &sheet);
  EXPECT_EQ(sheet.ActiveCellRow, 0u);
  EXPECT_EQ(sheet.ActiveCellCol, 0u);
}

// The model's texts are UTF-8 whatever it is given: a Latin-1 byte (a file name in the footer) becomes U+FFFD,
// and a font name holds no control character either, so no writer puts them into a file.
TEST_F(WorksheetModel, texts_and_font_names_are_kept_as_valid_utf8) {
  EXPECT_EQ(sheet.SetText(0, 0, "from file caf\xE9.ged").UTF8StringValue, "from file caf\xEF\xBF\xBD.ged");
  EXPECT_EQ(sheet.SetText(0, 1, "Zo\xC3\xAB\t").UTF8StringValue, "Zo\xC3\xAB\t");  // cells keep their tabs
  // Font names are stricter than cell texts: the control byte 0x01 and the lone byte 0xE9 each
  // become one U+FFFD.
  book.ChangeDefaultFont("Bad\x01" "Font\xE9", 12);
  EXPECT_EQ(book.FontAt(0)->Name, "Bad\xEF\xBF\xBD" "Font\xEF\xBF\xBD");
  // AppendFont returns the new font's index, and the newline in the name is replaced as well.
  EXPECT_EQ(book.FontAt(book.AppendFont("A\nB", 10, 0, 0))->Name, "A\xEF\xBF\xBD" "B");
}

TEST_F(WorksheetModel, empty_text_on_a_missing_cell_makes_a_blank_cell) {
  // An empty text still creates the cell. It is cctEmpty, uses default format 0, and no
  // neighbouring cell is made.
  TCell& cell = sheet.SetText(5, 1, "");
  EXPECT_EQ(sheet.FindCell(5, 1), &cell);
  EXPECT_EQ(cell.ContentType, TsCellContentType::cctEmpty);
  EXPECT_EQ(cell.FormatIndex, 0);
  EXPECT_EQ(sheet.FindCell(5, 0), nullptr);
}

TEST_F(WorksheetModel, empty_text_keeps_the_format_of_a_cell) {
  sheet.SetText(0, 0, "Age");
  sheet.SetFontStyle(0, 0, fssBold);
  const int format = sheet.FindCell(0, 0)->FormatIndex;
  // Setting empty text clears the content but leaves FormatIndex as it was.
  sheet.SetText(0, 0, "");
  EXPECT_EQ(sheet.FindCell(0, 0)->ContentType, TsCellContentType::cctEmpty);
  EXPECT_EQ(sheet.FindCell(0, 0)->FormatIndex, format);
}

// Cells are set out of order, yet enumeration goes row by row, then by column: (0,1) a, (0,3) b,
// (2,0) c, (10,2) d.
TEST_F(WorksheetModel, cells_are_enumerated_in_row_then_column_order) {
  sheet.SetText(2, 0, "c");
  sheet.SetText(0, 3, "b");
  sheet.SetText(0, 1, "a");
  sheet.SetText(10, 2, "d");
  std::string order;
  for (const TCell& cell : sheet.Cells()) order += cell.UTF8StringValue;
  EXPECT_EQ(order, "abcd");
}

TEST_F(WorksheetModel, same_bold_font_on_three_cells_shares_one_format) {
  const int formats = book.FormatCount();
  const int fonts = book.FontCount();
  // Formats are interned, so three cells asking for the same bold font add exactly one format.
  for (uint32_t col = 0; col < 3; ++col) sheet.SetFontStyle(0, col, fssBold);
  EXPECT_EQ(book.FormatCount(), formats + 1);
  EXPECT_LE(book.FontCount(), fonts + 1);
  EXPECT_EQ(sheet.FindCell(0, 0)->FormatIndex, sheet.FindCell(0, 2)->FormatIndex);
  // The built-in bold Arial 10 is matched rather than a new font appended.
  EXPECT_EQ(sheet.GetCellFont(sheet.FindCell(0, 1)).Style, fssBold);
  // The font count is unchanged because the built-in bold font at index 2 was matched.
  EXPECT_EQ(book.FontCount(), fonts);
}

TEST_F(WorksheetModel, colour_and_style_setters_combine_in_either_order) {
  const TsColor red = 255;
  // Colour then style on row 0, and style then colour on row 1, end in the same font and so in the
  // same interned format.
  sheet.SetFontColour(0, 0, red);
  sheet.SetFontStyle(0, 0, fssBold);
  sheet.SetFontStyle(1, 0, fssBold);
  sheet.SetFontColour(1, 0, red);
  for (uint32_t row : {0u, 1u}) {
    const TsFont& font = sheet.GetCellFont(sheet.FindCell(row, 0));
    EXPECT_EQ(font.Style, fssBold);
    EXPECT_EQ(font.Colour, red);
  }
  EXPECT_EQ(sheet.FindCell(0, 0)->FormatIndex, sheet.FindCell(1, 0)->FormatIndex);
}

TEST_F(WorksheetModel, font_style_is_replaced_not_merged) {
  sheet.SetFontStyle(0, 0, fssBold);
  sheet.SetFontStyle(0, 0, fssItalic);
  EXPECT_EQ(sheet.GetCellFont(sheet.FindCell(0, 0)).Style, fssItalic);
}

TEST_F(WorksheetModel, font_size_makes_a_new_font_matched_by_name_ignoring_case) {
  // Size 14 matches none of the built-in fonts, so a fifth font is appended at index 4.
  sheet.SetFontSize(0, 0, 14.0f);
  const int index = book.FormatAt(sheet.FindCell(0, 0)->FormatIndex).FontIndex;
  EXPECT_EQ(index, 4);
  // Names match without regard to case. A size off by 0.0005 still matches, while one off by 0.01
  // gives -1.
  EXPECT_EQ(book.MatchFont("ARIAL", 14.0005f, 0, 0), 4);
  EXPECT_EQ(book.MatchFont("Arial", 14.01f, 0, 0), -1);
  EXPECT_EQ(book.MatchFont("Arial", 10.0f, 0, 0), 0);
}

TEST_F(WorksheetModel, background_colour_sets_or_removes_a_solid_fill) {
  // A background colour sets a solid fill whose fore and back colours are both that colour.
  sheet.SetBackgroundColour(0, 0, 16777215);
  const TsCellFormat& white = book.FormatAt(sheet.FindCell(0, 0)->FormatIndex);
  EXPECT_TRUE(white.UsedFormattingFields & uffBackground);
  EXPECT_EQ(white.Background.FillStyle, TsFillStyle::fsSolidFill);
  EXPECT_EQ(white.Background.FillForeColour, 16777215u);
  EXPECT_EQ(white.Background.FillBackColour, 16777215u);

  // scTransparent removes the background part. With no other part in use, the cell falls back to
  // format 0.
  sheet.SetBackgroundColour(0, 0, scTransparent);
  EXPECT_FALSE(book.FormatAt(sheet.FindCell(0, 0)->FormatIndex).UsedFormattingFields & uffBackground);
  // Nothing else is used, so the cell is back on the default format.
  EXPECT_EQ(sheet.FindCell(0, 0)->FormatIndex, 0);
}

TEST_F(WorksheetModel, horizontal_alignment_default_removes_the_part) {
  sheet.SetHorAlignment(3, 1, TsHorAlignment::haRight);
  const TsCellFormat& right = book.FormatAt(sheet.FindCell(3, 1)->FormatIndex);
  EXPECT_TRUE(right.UsedFormattingFields & uffHorAlign);
  EXPECT_EQ(right.HorAlignment, TsHorAlignment::haRight);
  // haDefault drops the alignment part, so the cell returns to format 0, just as a transparent
  // background does.
  sheet.SetHorAlignment(3, 1, TsHorAlignment::haDefault);
  EXPECT_EQ(sheet.FindCell(3, 1)->FormatIndex, 0);
}

TEST_F(WorksheetModel, column_width_in_characters_round_trips_through_millimetres) {
  // Character widths depend on the default font size, so the font is changed first. 5 chars × 12
  // pt × 0.5484375 = 32.90625 pt, and × 25.4 / 72 ≈ 11.6086 mm is stored.
  book.ChangeDefaultFont("Calibri", 12.0f);
  sheet.SetColumnWidth(0, 5, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
  const TCol* col = sheet.FindCol(0);
  ASSERT_NE(col, nullptr);
  EXPECT_NEAR(col->Width, 5 * 12 * 0.5484375 * 25.4 / 72, 1e-4);
  EXPECT_NEAR(sheet.GetColWidth(0, TsSizeUnits::suChars), 5.0, 1e-5);
  // A column without a custom record has the default width of 72 points.
  EXPECT_NEAR(sheet.GetColWidth(1, TsSizeUnits::suPoints), 72.0, 1e-4);
  // A width set for NoIndex is ignored, and no column record is made.
  sheet.SetColumnWidth(NoIndex, 5, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
  EXPECT_EQ(sheet.FindCol(NoIndex), nullptr);
}

TEST_F(WorksheetModel, empty_sheet_reports_zero_last_and_no_first_index) {
  // On an empty sheet the last indices are 0 while the first indices are NoIndex, so callers must
  // treat the two kinds differently.
  EXPECT_EQ(sheet.LastRowIndex(), 0u);
  EXPECT_EQ(sheet.LastColumnIndex(), 0u);
  EXPECT_EQ(sheet.GetFirstRowIndex(), NoIndex);
  EXPECT_EQ(sheet.GetFirstColIndex(), NoIndex);
}

TEST_F(WorksheetModel, cached_extent_follows_new_cells_and_columns) {
  sheet.SetText(4, 2, "x");
  EXPECT_EQ(sheet.GetFirstRowIndex(), 4u);
  EXPECT_EQ(sheet.LastRowIndex(), 4u);
  sheet.SetText(1, 5, "y");
  EXPECT_EQ(sheet.GetFirstRowIndex(), 1u);
  EXPECT_EQ(sheet.GetFirstColIndex(), 2u);
  EXPECT_EQ(sheet.LastColumnIndex(), 5u);
  // Column records count towards the column extent: columns 8 and 0 widen it beyond the cells'
  // columns 2..5.
  sheet.SetColumnWidth(8, 10, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
  sheet.SetColumnWidth(0, 10, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
  EXPECT_EQ(sheet.LastColumnIndex(), 8u);
  EXPECT_EQ(sheet.GetFirstColIndex(), 0u);
  EXPECT_EQ(sheet.LastRowIndex(true), 4u);
}

TEST_F(WorksheetModel, a_smaller_build_after_clear_sheet_reports_its_own_extent) {
  for (uint32_t col = 0; col < 4; ++col) sheet.SetText(9, col, "wide");
  EXPECT_EQ(sheet.LastColumnIndex(), 3u);
  // ClearSheet resets the cached extent, so the narrower rebuild reports column 2 rather than the
  // earlier column 3.
  sheet.ClearSheet();
  for (uint32_t col = 0; col < 3; ++col) sheet.SetText(2, col, "narrow");
  EXPECT_EQ(sheet.LastColumnIndex(), 2u);
  EXPECT_EQ(sheet.LastRowIndex(), 2u);
  EXPECT_EQ(sheet.CellCount(), 3u);
}

TEST_F(WorksheetModel, clear_sheet_keeps_fonts_and_formats) {
  sheet.SetFontSize(0, 0, 20.0f);
  sheet.SetColumnWidth(0, 10, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
  const int fonts = book.FontCount();
  const int formats = book.FormatCount();
  // Cells and column records go, but fonts and formats belong to the workbook and stay.
  sheet.ClearSheet();
  EXPECT_EQ(sheet.CellCount(), 0u);
  EXPECT_EQ(sheet.FindCol(0), nullptr);
  EXPECT_EQ(book.FontCount(), fonts);
  EXPECT_EQ(book.FormatCount(), formats);
}

TEST_F(WorksheetModel, change_default_font_renames_only_the_built_in_fonts) {
  sheet.SetFontSize(0, 0, 14.0f);
  // Only fonts 0 to 3 take the new name and size. The font appended for size 14 keeps Arial 14.
  book.ChangeDefaultFont("Calibri", 12.0f);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(book.FontAt(i)->Name, "Calibri");
    EXPECT_FLOAT_EQ(book.FontAt(i)->Size, 12.0f);
  }
  EXPECT_EQ(book.FontAt(4)->Name, "Arial");
  EXPECT_FLOAT_EQ(book.FontAt(4)->Size, 14.0f);
}

TEST_F(WorksheetModel, get_cell_font_falls_back_to_font_zero) {
  // Both a null cell and a format whose FontIndex (99) is out of range fall back to font 0.
  EXPECT_EQ(&sheet.GetCellFont(nullptr), book.FontAt(0));
  TsCellFormat odd;
  odd.FontIndex = 99;
  TCell& cell = sheet.SetText(0, 0, "x");
  cell.FormatIndex = book.InternFormat(odd);
  EXPECT_EQ(&sheet.GetCellFont(&cell), book.FontAt(0));
}

// SameCellFormat compares only the parts flagged in UsedFormattingFields, except BorderStyles,
// which are compared whatever the flags say.
TEST(CellFormatEquality, only_used_parts_and_border_styles_count) {
  TsCellFormat a;
  TsCellFormat b;
  a.FontIndex = 3;  // not used: ignored
  EXPECT_TRUE(SameCellFormat(a, b));
  a.UsedFormattingFields = b.UsedFormattingFields = uffFont;
  EXPECT_FALSE(SameCellFormat(a, b));
  b.FontIndex = 3;
  EXPECT_TRUE(SameCellFormat(a, b));
  b.BorderStyles[2].Colour = 255;  // border styles always count
  EXPECT_FALSE(SameCellFormat(a, b));
}

// A value in the from unit and the result expected in the to unit.
struct TUnitCase {
  double value;
  TsSizeUnits from;
  TsSizeUnits to;
  double expected;
};

TEST(UnitConversion, converts_through_millimetres_with_the_default_font) {
  const double size = 12.0;  // default font size in points
  // Chars to points is chars × size × 0.5484375, so 10 chars is 65.8125 pt. Lines to points is
  // lines × 1.3 × size, so 1 line is 15.6 pt. The reverse cases undo these.
  const TUnitCase cases[] = {
      {72, TsSizeUnits::suPoints, TsSizeUnits::suMillimeters, 25.4},
      {1, TsSizeUnits::suInches, TsSizeUnits::suPoints, 72},
      {2.54, TsSizeUnits::suCentimeters, TsSizeUnits::suInches, 1},
      {10, TsSizeUnits::suChars, TsSizeUnits::suPoints, 10 * 12 * 0.5484375},
      {10 * 12 * 0.5484375, TsSizeUnits::suPoints, TsSizeUnits::suChars, 10},
      {1, TsSizeUnits::suLines, TsSizeUnits::suPoints, 1.3 * 12},
      {1.3 * 12, TsSizeUnits::suPoints, TsSizeUnits::suLines, 1},
      {7.25, TsSizeUnits::suChars, TsSizeUnits::suChars, 7.25},
  };
  for (const TUnitCase& c : cases)
    EXPECT_NEAR(ConvertUnits(c.value, c.from, c.to, size), c.expected, 1e-9) << c.value;
}

TEST(UnitConversion, an_unknown_unit_is_refused) {
  // An enumeration value that is none of the units.
  const auto bad = static_cast<TsSizeUnits>(9);
  // Equal units return the value before the unit is examined, so the bad unit passes here and
  // throws only when paired with a real one.
  EXPECT_EQ(ConvertUnits(3, bad, bad, 10), 3);  // equal units: unchanged
  for (auto [from, to] : {std::pair{bad, TsSizeUnits::suPoints}, std::pair{TsSizeUnits::suPoints, bad}}) {
    try {
      ConvertUnits(1, from, to, 10);
      FAIL() << "no error";
    } catch (const ESpreadsheetError& e) {
      EXPECT_STREQ(e.what(), "Unit not supported.");
    }
  }
}

TEST(SheetNames, bad_names_are_refused_with_the_name_quoted) {
  TsWorkbook book;
  book.AddSheet("TimeLine");
  // The empty name, any name containing [ ] : * ? / or \, and a duplicate name are all refused
  // with the name quoted. A refused name adds no sheet, so the count stays 1.
  for (const char* name : {"", "a[b", "a]b", "a:b", "a*b", "a?b", "a/b", "a\\b", "TimeLine"}) {
    try {
      book.AddSheet(name);
      ADD_FAILURE() << "accepted " << name;
    } catch (const ESpreadsheetError& e) {
      EXPECT_EQ(std::string(e.what()), "\"" + std::string(name) + "\" is not a valid worksheet name.");
    }
  }
  EXPECT_EQ(book.SheetCount(), 1);
  // Spaces, parentheses and non-ASCII letters are allowed. Adding a second sheet leaves sheet 0
  // active, and after RemoveAllSheets there is no active worksheet.
  book.AddSheet("Timeline 2 (Zoë)");
  EXPECT_EQ(book.SheetCount(), 2);
  EXPECT_EQ(book.ActiveSheetIndex(), 0);
  book.RemoveAllSheets();
  EXPECT_EQ(book.SheetCount(), 0);
  EXPECT_EQ(book.ActiveWorksheet(), nullptr);
}

}  // namespace
}  // namespace yorvane
