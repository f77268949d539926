// The table of the file types a timeline is saved as.
#include "spreadsheet/timeline_formats.h"

#include <algorithm>
#include <array>

#include "platform/ascii_case.h"

namespace yorvane {
namespace {

// The row and text limits are those the writers keep: an .xls sheet ends at row 65,536 and a label at
// 32,758 UTF-16 units; .xlsx and .ods sheets at row 1,048,576 and an .xlsx cell at 32,767 characters;
// delimited text, the web page and the PDF document hold any number of rows. The web page and then the PDF
// document come last, so the type index of every other format, which the settings file keeps, is what it was.
constexpr std::array<TTimelineFormat, 7> kFormats{{
    {"xls", ".xls", "Microsoft Excel 97/2000/XP files (*.xls)", sfidExcel8, TsTextDelimiter::tdByFileName, 65536,
     32758, 2},
    {"xlsx", ".xlsx", "Microsoft Excel 2007 files (*.xlsx)", sfidOOXML, TsTextDelimiter::tdByFileName, 1048576,
     32767, 0},
    {"ods", ".ods", "OpenOffice files (*.ods)", sfidOpenDocument, TsTextDelimiter::tdByFileName, 1048576, 0, 1},
    {"csv", ".csv", "Text files (*.csv)", sfidCSV, TsTextDelimiter::tdComma, 0, 0, 3},
    {"txt", ".txt", "Text files (tab-delimited *.txt)", sfidCSV, TsTextDelimiter::tdTab, 0, 0, 4},
    {"html", ".html", "Web page (*.html)", sfidHtml, TsTextDelimiter::tdByFileName, 0, 0, 5},
    {"pdf", ".pdf", "PDF documents (*.pdf)", sfidPdf, TsTextDelimiter::tdByFileName, 0, 0, 6},
}};

// Tab-delimited text: the format of a file name of any other extension.
constexpr const TTimelineFormat& kOtherFiles = kFormats[4];

}  // namespace

std::span<const TTimelineFormat> TimelineFormats() { return kFormats; }

const TTimelineFormat& TimelineFormatOfTypeIndex(int typeIndex) {
  return kFormats[static_cast<std::size_t>(std::clamp(typeIndex, 1, int(kFormats.size())) - 1)];
}

int TypeIndexOf(const TTimelineFormat& format) { return int(&format - kFormats.data()) + 1; }

const TTimelineFormat* FindTimelineFormat(std::string_view name) {
  const auto it = std::ranges::find(kFormats, name, &TTimelineFormat::Name);
  return it == kFormats.end() ? nullptr : &*it;
}

const TTimelineFormat& TimelineFormatOfExtension(std::string_view extension) {
  const auto it = std::ranges::find_if(
      kFormats, [&](const TTimelineFormat& format) { return EqualsIgnoringAsciiCase(format.Extension, extension); });
  return it == kFormats.end() ? kOtherFiles : *it;
}

std::span<const TTimelineFormat* const> TimelineFormatsListed() {
  static const std::array<const TTimelineFormat*, kFormats.size()> listed = [] {
    std::array<const TTimelineFormat*, kFormats.size()> formats{};
    for (const TTimelineFormat& format : kFormats) formats[static_cast<std::size_t>(format.ListPlace)] = &format;
    return formats;
  }();
  return listed;
}

}  // namespace yorvane
