// The settings part of an .ods package: the view settings, with the active worksheet and the cursor.
#include "spreadsheet/ods/ods_namespaces.h"
#include "spreadsheet/ods/ods_parts.h"
#include "spreadsheet/package_text.h"
#include "spreadsheet/xml_text.h"

namespace yorvane::ods {

namespace {

// Writes the <office:document-settings> start tag with its namespaces.
void WriteDocumentSettingsStart(std::string& out) {
  // The namespace list gives the office, config and ooo prefixes, which every element below and
  // the "ooo:view-settings" set name rely on.
  out += "<office:document-settings";
  WriteNamespaces(out, {kOffice, kConfig, kOoo});
  out += ">";
}

// Writes one <config:config-item> element.
void WriteConfigItem(std::string& out, std::string_view name, std::string_view type, std::string_view value) {
  // Name, type and value are appended as given, unescaped, so callers pass either fixed texts or
  // texts already run through EscapeXmlText, as the worksheet names are.
  out += "<config:config-item config:name=\"";
  out += name;
  out += "\" config:type=\"";
  out += type;
  out += "\">";
  out += value;
  out += "</config:config-item>";
}

// Writes the <config:config-item-map-entry> element of one worksheet inside the Tables map.
void WriteTableEntry(std::string& out, TsWorksheet& sheet) {
  out += "<config:config-item-map-entry config:name=\"";
  out += EscapeXmlText(sheet.Name(), false);
  out += "\">";
  // ActiveCellCol and ActiveCellRow are read only when HasActiveCell is true; without an active
  // cell both cursor coordinates are 0, the top-left cell.
  const bool hasCursor = sheet.HasActiveCell();
  WriteConfigItem(out, "CursorPositionX", "int", hasCursor ? std::to_string(sheet.ActiveCellCol) : "0");
  WriteConfigItem(out, "CursorPositionY", "int", hasCursor ? std::to_string(sheet.ActiveCellRow) : "0");
  // The remaining items are the same for every worksheet: no split, zoom 100 and the grid shown,
  // whatever the sheet's ShowGridLines; only the view-wide ShowGrid written by
  // WriteViewSettingsStart follows the sheets.
  WriteConfigItem(out, "HorizontalSplitMode", "short", "0");
  WriteConfigItem(out, "VerticalSplitMode", "short", "0");
  WriteConfigItem(out, "HorizontalSplitPosition", "int", "0");
  WriteConfigItem(out, "VerticalSplitPosition", "int", "0");
  WriteConfigItem(out, "ActiveSplitRange", "short", "2");
  WriteConfigItem(out, "PositionLeft", "int", "0");
  WriteConfigItem(out, "PositionRight", "int", "0");
  WriteConfigItem(out, "PositionTop", "int", "0");
  WriteConfigItem(out, "PositionBottom", "int", "0");
  WriteConfigItem(out, "ZoomType", "short", "0");
  WriteConfigItem(out, "ZoomValue", "int", "100");
  WriteConfigItem(out, "ShowGrid", "boolean", "true");
  out += "</config:config-item-map-entry>";
}

// Writes the settings from <office:settings> to the start of the Tables map.
void WriteViewSettingsStart(std::string& out, const TsWorkbook& workbook) {
  // The view holds a single ShowGrid and a single HasColumnRowHeaders for the whole workbook, so
  // each is true only when every worksheet has it; with no worksheets both stay true.
  bool showGrid = true;
  bool showHeaders = true;
  for (int i = 0; i < workbook.SheetCount(); ++i) {
    showGrid = showGrid && workbook.Sheet(i).ShowGridLines;
    showHeaders = showHeaders && workbook.Sheet(i).ShowHeaders;
  }
  // A negative index means no active worksheet, and ActiveTable then gets the name "Table1".
  const int active = workbook.ActiveSheetIndex();
  out += "<office:settings><config:config-item-set config:name=\"ooo:view-settings\">"
         "<config:config-item-map-indexed config:name=\"Views\"><config:config-item-map-entry>";
  WriteConfigItem(out, "ActiveTable", "string",
                  active >= 0 ? EscapeXmlText(workbook.Sheet(active).Name(), false)
                              : std::string("Table1"));
  WriteConfigItem(out, "ZoomValue", "int", "100");
  WriteConfigItem(out, "PageViewZoomValue", "int", "100");
  WriteConfigItem(out, "ShowPageBreakPreview", "boolean", "false");
  WriteConfigItem(out, "ShowGrid", "boolean", showGrid ? "true" : "false");
  WriteConfigItem(out, "HasColumnRowHeaders", "boolean", showHeaders ? "true" : "false");
  // The Tables map is left open here so that AssembleSettings can write one entry per worksheet
  // into it before WriteViewSettingsEnd closes it.
  out += "<config:config-item-map-named config:name=\"Tables\">";
}

// Writes the end tags from the Tables map to the end of the part.
void WriteViewSettingsEnd(std::string& out) {
  // Closes, innermost first, each element opened by WriteDocumentSettingsStart and
  // WriteViewSettingsStart, so the two must change together.
  out += "</config:config-item-map-named></config:config-item-map-entry></config:config-item-map-indexed>"
         "</config:config-item-set></office:settings></office:document-settings>";
}

}  // namespace

void AssembleSettings(std::string& out, const TsWorkbook& workbook) {
  out += kXmlDeclaration;
  WriteDocumentSettingsStart(out);
  WriteViewSettingsStart(out, workbook);
  // The order of calls is required: the start tags, then the worksheet entries in sheet index
  // order inside the Tables map, then the end tags.
  for (int i = 0; i < workbook.SheetCount(); ++i) {
    WriteTableEntry(out, workbook.Sheet(i));
  }
  WriteViewSettingsEnd(out);
}

}  // namespace yorvane::ods
