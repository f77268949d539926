// The styles part of an .xlsx package: fonts, fills, borders and one cell format (xf) per format of the
// workbook, so that a cell's format index is its xf index.
#include <algorithm>

#include "spreadsheet/package_text.h"
#include "spreadsheet/xlsx/xlsx_parts.h"
#include "spreadsheet/xml_text.h"

namespace yorvane::xlsx {

namespace {

// The fill of a format that uses a background.
TXlsxFill FillOf(const TsCellFormat& format) {
  return {format.Background.FillStyle, format.Background.FillForeColour, format.Background.FillBackColour};
}

// Whether a format takes part in the fill list.
bool UsesBackground(const TsCellFormat& format) {
  return (format.UsedFormattingFields & uffBackground) != 0;
}

// A colour as six hexadecimal digits, red first, without the number sign.
std::string RgbText(uint32_t colour) {
  return ColourToHex(colour, false).substr(1);
}

// Writes the <styleSheet> start tag.
void WriteStyleSheetStart(std::string& out) {
  out += "<styleSheet xmlns=\"";
  out += kMainNamespace;
  out += "\">";
}

// Writes the <font> element of one font.
void WriteFont(std::string& out, const TsFont& font) {
  out += "<font>";
  out += "<sz val=\"";
  AppendGeneral(out, font.Size);
  out += "\" />";
  out += "<name val=\"";
  out += EscapeXmlText(font.Name, false);
  out += "\" />";
  if (font.Style & fssBold) out += "<b />";
  if (font.Style & fssItalic) out += "<i />";
  if (font.Style & fssUnderline) out += "<u />";
  if (font.Style & fssStrikeOut) out += "<strike />";
  if (font.Colour != 0) {
    out += "<color rgb=\"";
    out += RgbText(font.Colour);
    out += "\" />";
  }
  if (font.Position == fpSuperscript) out += "<vertAlign val=\"superscript\" />";
  if (font.Position == fpSubscript) out += "<vertAlign val=\"subscript\" />";
  out += "</font>";
}

// Writes the <fonts> element: every font of the workbook in list order.
void WriteFonts(std::string& out, const TsWorkbook& workbook) {
  out += "<fonts count=\"";
  AppendDecimal(out, static_cast<int64_t>(workbook.FontCount()));
  out += "\">";
  for (int i = 0; i < workbook.FontCount(); ++i) {
    WriteFont(out, *workbook.FontAt(i));
  }
  out += "</fonts>";
}

// Writes the colour of a pattern fill as an attribute: transparent is "auto".
void WriteFillColour(std::string& out, uint32_t colour) {
  if (colour == scTransparent) {
    out += "auto=\"1\"";
  } else {
    out += "rgb=\"";
    out += RgbText(colour);
    out += '"';
  }
}

// Writes the <fill> element of one fill of the workbook.
void WriteFill(std::string& out, const TXlsxFill& fill) {
  out += "<fill>";
  out += "<patternFill patternType=\"";
  out += fill.FillStyle == TsFillStyle::fsSolidFill ? "solid" : "none";
  out += "\">";
  out += "<fgColor ";
  WriteFillColour(out, fill.FillForeColour);
  out += " />";
  out += "<bgColor ";
  WriteFillColour(out, fill.FillBackColour);
  out += " />";
  out += "</patternFill>";
  out += "</fill>";
}

// Writes the <fills> element: the two reserved fills, then the workbook's.
void WriteFills(std::string& out, const std::vector<TXlsxFill>& fills) {
  out += "<fills count=\"";
  AppendDecimal(out, static_cast<int64_t>(fills.size()));
  out += "\">";
  out += "<fill>";
  out += "<patternFill patternType=\"none\" />";
  out += "</fill>";
  out += "<fill>";
  out += "<patternFill patternType=\"gray125\" />";
  out += "</fill>";
  for (std::size_t i = 2; i < fills.size(); ++i) {
    WriteFill(out, fills[i]);
  }
  out += "</fills>";
}

// Writes the <borders> element with its one empty border.
void WriteBorders(std::string& out) {
  out += "<borders count=\"1\">";
  out += "<border>";
  out += "<left /><right /><top /><bottom /><diagonal />";
  out += "</border>";
  out += "</borders>";
}

// Writes the <cellStyleXfs> element.
void WriteCellStyleXfs(std::string& out) {
  out += "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" /></cellStyleXfs>";
}

// Writes the <alignment> element of a format.
void WriteAlignment(std::string& out, TsHorAlignment alignment) {
  out += "<alignment ";
  switch (alignment) {
    case TsHorAlignment::haLeft: out += "horizontal=\"left\" "; break;
    case TsHorAlignment::haCenter: out += "horizontal=\"center\" "; break;
    case TsHorAlignment::haRight: out += "horizontal=\"right\" "; break;
    case TsHorAlignment::haDefault: break;
  }
  out += " />";
}

// Writes the <xf> element of one cell format.
void WriteXf(std::string& out, const TsCellFormat& format, const std::vector<TXlsxFill>& fills) {
  out += "<xf numFmtId=\"0\" ";
  const int fontId = (format.UsedFormattingFields & uffFont) ? format.FontIndex : 0;
  out += "fontId=\"";
  AppendDecimal(out, fontId);
  out += "\" ";
  if (fontId > 0) out += "applyFont=\"1\" ";
  out += "xfId=\"0\" ";
  if (UsesBackground(format)) {
    out += "fillId=\"";
    AppendDecimal(out, static_cast<int64_t>(FillIndex(fills, format)));
    out += "\" applyFill=\"1\" ";
  }
  if ((format.UsedFormattingFields & uffHorAlign) && format.HorAlignment != TsHorAlignment::haDefault) {
    out += "applyAlignment=\"1\">";
    WriteAlignment(out, format.HorAlignment);
    out += "</xf>";
  } else {
    out += "/>";
  }
}

// Writes the <cellXfs> element: one xf per cell format of the workbook in list order.
void WriteCellXfs(std::string& out, const TsWorkbook& workbook, const std::vector<TXlsxFill>& fills) {
  out += "<cellXfs count=\"";
  AppendDecimal(out, static_cast<int64_t>(workbook.FormatCount()));
  out += "\">";
  for (int i = 0; i < workbook.FormatCount(); ++i) {
    WriteXf(out, workbook.FormatAt(i), fills);
  }
  out += "</cellXfs>";
}

// Writes the <cellStyles> element.
void WriteCellStyles(std::string& out) {
  out += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\" /></cellStyles>";
}

// Writes the <dxfs> element.
void WriteDxfs(std::string& out) {
  out += "<dxfs count=\"0\" />";
}

// Writes the <tableStyles> element.
void WriteTableStyles(std::string& out) {
  out += "<tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" defaultPivotStyle=\"PivotStyleLight16\" />";
}

// Writes the </styleSheet> end tag.
void WriteStyleSheetEnd(std::string& out) {
  out += "</styleSheet>";
}

}  // namespace

std::vector<TXlsxFill> BuildFillList(const TsWorkbook& workbook) {
  std::vector<TXlsxFill> fills(2);
  for (int i = 0; i < workbook.FormatCount(); ++i) {
    const TsCellFormat& format = workbook.FormatAt(i);
    if (!UsesBackground(format)) continue;
    const TXlsxFill fill = FillOf(format);
    if (std::find(fills.begin() + 2, fills.end(), fill) == fills.end()) fills.push_back(fill);
  }
  return fills;
}

std::size_t FillIndex(const std::vector<TXlsxFill>& fills, const TsCellFormat& format) {
  const auto found = std::find(fills.begin() + 2, fills.end(), FillOf(format));
  return static_cast<std::size_t>(found - fills.begin());
}

void AssembleStyles(std::string& out, const TsWorkbook& workbook, const std::vector<TXlsxFill>& fills) {
  out += kXmlDeclaration;
  WriteStyleSheetStart(out);
  WriteFonts(out, workbook);
  WriteFills(out, fills);
  WriteBorders(out);
  WriteCellStyleXfs(out);
  WriteCellXfs(out, workbook, fills);
  WriteCellStyles(out);
  WriteDxfs(out);
  WriteTableStyles(out);
  WriteStyleSheetEnd(out);
}

}  // namespace yorvane::xlsx
