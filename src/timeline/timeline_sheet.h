// The worksheet of a saved timeline: its heading row, one row a grid row that shows an entry, and the footer,
// in the look the settings give. It is written from a built timeline when a file is saved, never by a build.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/save_timeline.h"
#include "timeline/timeline.h"
#include "timeline/timeline_settings.h"

namespace yorvane {

class TsWorkbook;
class TsWorksheet;

// How the sheet looks: its font, the heading row's colours, the Sort column and the subject's own rows in bold;
// and whether a web page of it shows the chart too.
struct TSheetLook {
  std::string FontName = "Calibri";
  int FontSize = 12;
  uint32_t HeadTextColour = 0;         // red in the low byte, then green, then blue
  uint32_t HeadBackColour = 16777215;  // white
  bool ShowIso = false;                // the Sort column with each row's sort key
  bool MarkSubject = false;            // the subject's own descriptions in bold
  bool WithChart = false;              // the web page shows the lifeline chart below the table

  static TSheetLook Of(const TTimelineSettings& settings);
};

// A date "yyyymmdd" as the footer writes it: "14 Dec 2026".
std::string FooterDateText(std::string_view yyyymmdd);
// The heading of the Description column, which titles the timeline: "Timeline for John Smith (Id: I1)".
std::string TimelineTitle(const TTimeline& timeline);
// The footer's words on the program and the GEDCOM file: "Produced by Yorvane version 0.9.1 from file x.ged".
std::string ProducedByText(const TTimeline& timeline);
// Whether a grid row shows an entry of the subject or of the subject's own family: the rows MarkSubject bolds.
bool IsSubjectRow(const TTimeline& timeline, const TGridRow& row);

// Writes the timeline into an empty sheet of the workbook: the heading row in the heading colours, the rows
// (sheet row r - 1 for grid row r) and the footer with the date and the file's name. The empty rows hold no
// cells; the save right-aligns the Date column (WriteTimelineFile).
void WriteTimelineSheet(const TTimeline& timeline, const TSheetLook& look, TsWorkbook& workbook, TsWorksheet& sheet);

// A workbook holding the sheet of one timeline, made for saving it in any of the timeline's formats: the
// sheet is written when a spreadsheet or delimited text asks for it; the web page (sfidHtml) and the PDF
// document (sfidPdf) are written from the timeline, which must outlive the workbook.
class TTimelineWorkbook {
 public:
  TTimelineWorkbook(const TTimeline& timeline, const TSheetLook& look);
  ~TTimelineWorkbook();
  TTimelineWorkbook(const TTimelineWorkbook&) = delete;
  TTimelineWorkbook& operator=(const TTimelineWorkbook&) = delete;

  // The writer's messages about the rows or columns past the limits of formatId's format ("This workbook
  // contains 501981 rows, but ..."), found before anything is written; empty when it fits.
  std::vector<std::string> LimitMessages(int formatId);
  // Writes the file in the format of formatId, replacing an existing file. Returns the writer's messages
  // about what the file could not hold as it is: the cuts (rows past the format's last row, texts cut), empty
  // when the whole sheet was saved, and the notes (characters replaced).
  TTimelineSaveReport Save(const std::string& fileName, int formatId,
                           TsTextDelimiter delimiter = TsTextDelimiter::tdByFileName);
  // The bytes of that file, and those messages; fileName only chooses the delimiter of delimited text.
  TTimelineFileBytes Bytes(const std::string& fileName, int formatId,
                           TsTextDelimiter delimiter = TsTextDelimiter::tdByFileName);

  TsWorkbook& Workbook();
  TsWorksheet& Worksheet();

 private:
  const TTimeline& timeline_;
  TSheetLook look_;
  std::unique_ptr<TsWorkbook> workbook_;
  TsWorksheet* sheet_ = nullptr;
};

}  // namespace yorvane
