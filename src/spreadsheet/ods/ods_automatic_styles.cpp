// The automatic styles of the .ods content part: number, column, row, table and cell styles.
#include <cmath>

#include "spreadsheet/ods/ods_parts.h"
#include "spreadsheet/package_text.h"
#include "spreadsheet/xml_text.h"

namespace yorvane::ods {

namespace {

// Writes the <number:number-style> of the general format "N0".
void WriteNumberStyles(std::string& out) {
  // Only the general format "N0" is written, with at least one integer digit.
  out += "<number:number-style style:name=\"N0\"><number:number number:min-integer-digits=\"1\" />"
         "</number:number-style>";
}

// Writes the <style:style> element of one column style.
void WriteColumnStyle(std::string& out, const TColumnStyleData& column) {
  out += "<style:style style:name=\"";
  out += column.Name;
  out += "\" style:family=\"table-column\">";
  out += "<style:table-column-properties style:column-width=\"";
  // The width is written with three decimals and a fixed "mm" suffix. co1 is converted to
  // millimetres in BuildColumnStyleList, but custom widths are written as stored.
  AppendFixed(out, column.Width, 3);
  out += "mm\" fo:break-before=\"auto\"/>";
  out += "</style:style>";
}

// Writes the <style:style> element of one row style.
void WriteRowStyle(std::string& out, const TRowStyleData& row) {
  out += "<style:style style:name=\"";
  out += row.Name;
  out += "\" style:family=\"table-row\">";
  out += "<style:table-row-properties style:row-height=\"";
  AppendFixed(out, row.Height, 3);
  out += "mm\" style:use-optimal-row-height=\"";
  // A custom row height turns off optimal height, so the stored height is kept. Otherwise the
  // reading program may fit the height to the content.
  out += row.Custom ? "false" : "true";
  out += "\" fo:break-before=\"auto\"/>";
  out += "</style:style>";
}

// Writes the <style:style> element of the table style of worksheet i.
void WriteTableStyle(std::string& out, TsWorksheet& sheet, std::size_t i) {
  // Styles are numbered from 1, so sheet i gets "ta" i+1. This matches the table:style-name that
  // WriteTableStart writes for n = i + 1.
  out += "<style:style style:name=\"ta";
  AppendDecimal(out, static_cast<int64_t>(i + 1));
  out += "\" style:family=\"table\" style:master-page-name=\"PageStyle_5f_";
  out += EscapeXmlText(sheet.Name(), false);
  out += "\"><style:table-properties table:display=\"true\" /></style:style>";
}

// Writes the <style:text-properties> element of a cell style.
void WriteTextProperties(std::string& out, const TsFont& font, const TsFont& defaultFont) {
  out += "<style:text-properties ";
  out += "style:font-name=\"";
  out += EscapeXmlText(font.Name, false);
  out += "\" ";
  // The size is formatted once with one decimal (10 gives "10.0") and reused for the western,
  // asian and complex variants.
  const std::string size = FixedText(font.Size, 1);
  out += "fo:font-size=\"" + size + "pt\" style:font-size-asian=\"" + size + "pt\" style:font-size-complex=\"" +
         size + "pt\" ";
  // Each style bit is tested on its own, so a bold italic font gets both the weight and the style
  // attributes.
  if (font.Style & fssBold) {
    out += "fo:font-weight=\"bold\" style:font-weight-asian=\"bold\" style:font-weight-complex=\"bold\" ";
  }
  if (font.Style & fssItalic) {
    out += "fo:font-style=\"italic\" style:font-style-asian=\"italic\" style:font-style-complex=\"italic\" ";
  }
  if (font.Style & fssUnderline) {
    out += "style:text-underline-style=\"solid\" style:text-underline-width=\"auto\" "
           "style:text-underline-color=\"font-color\" ";
  }
  if (font.Style & fssStrikeOut) out += "style:text-line-through-style=\"solid\" ";
  // A colour is written only when it differs from font 0, which serves as the default here.
  if (font.Colour != defaultFont.Colour) {
    out += "fo:color=\"";
    out += ColourToHex(font.Colour, false);
    out += "\" ";
  }
  out += "/>";
}

// Writes the <style:table-cell-properties> element of a cell style with a solid background.
void WriteTableCellProperties(std::string& out, const TsCellFormat& format) {
  out += "<style:table-cell-properties ";
  out += "fo:background-color=\"";
  // A solid fill is shown through its fore colour, which becomes the cell's background.
  out += ColourToHex(format.Background.FillForeColour, false);
  out += "\" ";
  out += "/>";
}

// Writes the <style:paragraph-properties> element of a cell style with an alignment.
void WriteParagraphProperties(std::string& out, TsHorAlignment alignment) {
  out += "<style:paragraph-properties ";
  // haDefault adds no attribute. WriteCellStyle filters it out before calling, so an empty element
  // is never produced from that path.
  switch (alignment) {
    case TsHorAlignment::haLeft: out += "fo:text-align=\"start\" "; break;
    case TsHorAlignment::haCenter: out += "fo:text-align=\"center\" "; break;
    case TsHorAlignment::haRight: out += "fo:text-align=\"end\" "; break;
    case TsHorAlignment::haDefault: break;
  }
  out += "/>";
}

// Writes the <style:style> element of the cell style "ceN" of cell format N.
void WriteCellStyle(std::string& out, const TsWorkbook& workbook, const TsCellFormat& format, std::size_t index) {
  // The name "ce" plus the format's position must match what the cell writers build from
  // cell.FormatIndex, so index has to be the position in the workbook's format list.
  out += "<style:style style:name=\"ce";
  AppendDecimal(out, static_cast<int64_t>(index));
  out += "\" style:family=\"table-cell\" style:parent-style-name=\"Default\" >";
  if (format.UsedFormattingFields & uffFont) {
    // FontAt can return null for an index with no font. The style then falls back to font 0, which
    // is also used for the colour comparison.
    const TsFont* font = workbook.FontAt(format.FontIndex);
    WriteTextProperties(out, font != nullptr ? *font : *workbook.FontAt(0), *workbook.FontAt(0));
  }
  // Only solid fills get table-cell properties; any other fill style writes no background.
  if ((format.UsedFormattingFields & uffBackground) && format.Background.FillStyle == TsFillStyle::fsSolidFill) {
    WriteTableCellProperties(out, format);
  }
  if ((format.UsedFormattingFields & uffHorAlign) && format.HorAlignment != TsHorAlignment::haDefault) {
    WriteParagraphProperties(out, format.HorAlignment);
  }
  out += "</style:style>";
}

}  // namespace

// co1 always comes first, 12 characters converted to millimetres. Each custom width from any sheet
// is added only if no existing style lies within 0.001 of it, co1 included. Example: widths 20.0,
// 20.0005 and 25 give co2 = 20.0, reuse co2 for 20.0005, and give co3 = 25.
std::vector<TColumnStyleData> BuildColumnStyleList(const TsWorkbook& workbook) {
  std::vector<TColumnStyleData> columns;
  columns.push_back({"co1", workbook.ConvertUnits(12, TsSizeUnits::suChars, TsSizeUnits::suMillimeters)});
  for (int i = 0; i < workbook.SheetCount(); ++i) {
    for (const TCol& record : workbook.Sheet(i).Cols()) {
      // Columns of non-custom width add no style. The content writer looks up their
      // DefaultColWidth with the same tolerance and falls back to co1.
      if (record.WidthType != TsColWidthType::cwtCustom) continue;
      const bool known = std::any_of(columns.begin(), columns.end(), [&](const TColumnStyleData& column) {
        return std::fabs(column.Width - record.Width) <= 0.001;
      });
      // The name is taken from the size before the push, so a list holding only co1 names the new
      // entry co2.
      if (!known) columns.push_back({"co" + std::to_string(columns.size() + 1), record.Width});
    }
  }
  return columns;
}

std::vector<TRowStyleData> BuildRowStyleList(const TsWorkbook& workbook) {
  // There is a single row style, 15 points converted to millimetres, with Custom false so optimal
  // height stays on.
  return {{"ro1", workbook.ConvertUnits(15, TsSizeUnits::suPoints, TsSizeUnits::suMillimeters), false}};
}

void WriteContentAutomaticStyles(std::string& out, const TsWorkbook& workbook,
                                 const std::vector<TColumnStyleData>& columns,
                                 const std::vector<TRowStyleData>& rows) {
  out += "<office:automatic-styles>";
  WriteNumberStyles(out);
  for (const TColumnStyleData& column : columns) WriteColumnStyle(out, column);
  for (const TRowStyleData& row : rows) WriteRowStyle(out, row);
  for (int i = 0; i < workbook.SheetCount(); ++i) WriteTableStyle(out, workbook.Sheet(i), i);
  // Every cell format gets a style whether or not a cell uses it, which keeps the "ce" index equal
  // to the format index.
  for (int i = 0; i < workbook.FormatCount(); ++i) WriteCellStyle(out, workbook, workbook.FormatAt(i), i);
  out += "</office:automatic-styles>";
}

}  // namespace yorvane::ods
