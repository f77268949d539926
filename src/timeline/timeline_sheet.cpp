// The worksheet of a saved timeline.
#include "timeline/timeline_sheet.h"

#include <array>
#include <filesystem>

#include "platform/safe_file.h"
#include "spreadsheet/format_registry.h"
#include "spreadsheet/spreadsheet_error.h"
#include "spreadsheet/workbook.h"
#include "timeline/relationship.h"
#include "timeline/timeline_html.h"
#include "timeline/timeline_pdf.h"
#include "yorvane/version.h"

namespace yorvane {
namespace {

// Age and Date always sit in columns 0 and 1; column 2 holds Sort only with ShowIso, and otherwise
// the descriptions take it.
constexpr uint32_t kAgeColumn = 0;
constexpr uint32_t kDateColumn = 1;
constexpr uint32_t kSortColumn = 2;

// Writes the sheet of one timeline.
class TSheetWriter {
 public:
  // Holds references only, so the timeline, look, workbook and sheet must outlive the writer;
  // Write is its single entry point.
  TSheetWriter(const TTimeline& timeline, const TSheetLook& look, TsWorkbook& workbook, TsWorksheet& sheet)
      : timeline_(timeline), look_(look), workbook_(workbook), sheet_(sheet) {}

  // Grid row r goes to sheet row r - 1, so grid row 2 lands on sheet row 1 under the headings.
  // Rows without an entry write nothing and stay blank. With 10 grid rows, grid rows 2 to 9 fill
  // sheet rows 1 to 8 and the footer goes on row 9.
  void Write() {
    WriteHeadings();
    const std::vector<TGridRow>& rows = timeline_.Rows();
    for (std::size_t r = 2; r < rows.size(); ++r) {
      if (rows[r].Entry) WriteRow(static_cast<uint32_t>(r - 1), rows[r]);
    }
    // The Date column is right-aligned by the save (WriteTimelineFile): done here, it would put a cell into
    // every empty row.
    WriteFooter(static_cast<uint32_t>(rows.size() - 1));
  }

 private:
  // The worksheet column of the descriptions: 3 with the Sort column, else 2.
  uint32_t DescriptionColumn() const { return look_.ShowIso ? 3 : 2; }

  // The default font is set before any cell is written. Styling runs after the title cell, so
  // LastColumnIndex reaches the description column (2 or 3) and every heading cell gets the
  // colours and bold.
  void WriteHeadings() {
    const std::string title = TimelineTitle(timeline_);
    workbook_.ChangeDefaultFont(look_.FontName, static_cast<float>(look_.FontSize));
    sheet_.SetText(0, kAgeColumn, "Age");
    sheet_.SetText(0, kDateColumn, "Date");
    sheet_.SetColumnWidth(kAgeColumn, 5, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
    sheet_.SetColumnWidth(kDateColumn, 25, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
    if (look_.ShowIso) {
      sheet_.SetText(0, kSortColumn, "Sort");
      sheet_.SetColumnWidth(kSortColumn, 10, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
    }
    sheet_.SetColumnWidth(DescriptionColumn(), 120, TsSizeUnits::suChars, TsColWidthType::cwtCustom);
    sheet_.SetText(0, DescriptionColumn(), title);
    const uint32_t lastColumn = sheet_.LastColumnIndex();
    for (uint32_t c = 0; c <= lastColumn; ++c) {
      sheet_.SetFontColour(0, c, look_.HeadTextColour);
      sheet_.SetBackgroundColour(0, c, look_.HeadBackColour);
      sheet_.SetFontStyle(0, c, fssBold);
    }
  }

  // Only called for rows with an entry, so dereferencing grid.Entry for the Sort text is valid. An
  // empty age creates no cell.
  void WriteRow(uint32_t row, const TGridRow& grid) {
    if (!grid.Age.empty()) sheet_.SetText(row, kAgeColumn, grid.Age);
    sheet_.SetText(row, kDateColumn, grid.Date);
    if (look_.ShowIso) sheet_.SetText(row, kSortColumn, grid.Entry->first.Text());
    sheet_.SetText(row, DescriptionColumn(), grid.Description);
    if (look_.MarkSubject && IsSubjectRow(timeline_, grid)) sheet_.SetFontStyle(row, DescriptionColumn(), fssBold);
  }

  // The date text is set first so that FindCell finds the cell whose font size is read. The footer
  // gets four fifths of that size, e.g. 12 points gives 9.6.
  void WriteFooter(uint32_t row) {
    const std::string text = ProducedByText(timeline_);
    sheet_.SetText(row, kDateColumn, FooterDateText(timeline_.Today()));
    const float size = sheet_.GetCellFont(sheet_.FindCell(row, kDateColumn)).Size * 4 / 5;
    sheet_.SetFontSize(row, kDateColumn, size);
    sheet_.SetText(row, DescriptionColumn(), text);
    sheet_.SetFontSize(row, DescriptionColumn(), size);
  }

  const TTimeline& timeline_;
  const TSheetLook& look_;
  TsWorkbook& workbook_;
  TsWorksheet& sheet_;
};

}  // namespace

// Brace initialisation fills TSheetLook in its member order, so this list must follow that order.
TSheetLook TSheetLook::Of(const TTimelineSettings& settings) {
  return TSheetLook{settings.SheetFontName, settings.SheetFontSize, settings.HeadTextColour,
                    settings.HeadBackColour, settings.ShowIso, settings.MarkSubject,
                    settings.ChartInWebPage};
}

// Reads the text as YYYYMMDD and returns DD Mon YYYY, with the month digits choosing the name, so
// "03" picks "Mar". Text shorter than 8 characters, or with a month outside 1 to 12, is returned
// unchanged.
std::string FooterDateText(std::string_view yyyymmdd) {
  static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (yyyymmdd.size() < 8) return std::string(yyyymmdd);
  const int month = (yyyymmdd[4] - '0') * 10 + (yyyymmdd[5] - '0');
  if (month < 1 || month > 12) return std::string(yyyymmdd);
  return std::string(yyyymmdd.substr(6, 2)) + " " + kMonths[month - 1] + " " + std::string(yyyymmdd.substr(0, 4));
}

std::string TimelineTitle(const TTimeline& timeline) { return "Timeline for " + timeline.SubjectTitle(); }

std::string ProducedByText(const TTimeline& timeline) {
  return std::string("Produced by Yorvane version ") + version::ProductVersion + " from file " +
         std::filesystem::path(timeline.FileName()).filename().string();
}

// An empty row, or an entry without a record, is never a subject row. A negative shape means the
// record has no shape in the reach, which also gives false.
bool IsSubjectRow(const TTimeline& timeline, const TGridRow& row) {
  if (!row.Entry || !HasRecord(row.Entry->second)) return false;
  const TShapeTree::TShape shape = timeline.Reach().ShapeOf(row.Entry->second.Record);
  return shape >= 0 && timeline.Reach().Shapes().IsSubjectOrOwnFamily(shape);
}

void WriteTimelineSheet(const TTimeline& timeline, const TSheetLook& look, TsWorkbook& workbook, TsWorksheet& sheet) {
  TSheetWriter(timeline, look, workbook, sheet).Write();
}

TTimelineWorkbook::TTimelineWorkbook(const TTimeline& timeline, const TSheetLook& look)
    : timeline_(timeline), look_(look) {}

TTimelineWorkbook::~TTimelineWorkbook() = default;

// Built lazily: the first call creates the workbook and its one sheet and writes the timeline into
// it; later calls reuse them.
TsWorkbook& TTimelineWorkbook::Workbook() {
  if (!workbook_) {
    workbook_ = std::make_unique<TsWorkbook>();
    sheet_ = &workbook_->AddSheet("TimeLine");
    WriteTimelineSheet(timeline_, look_, *workbook_, *sheet_);
  }
  return *workbook_;
}

// Workbook() is called first so that sheet_ is set before it is dereferenced.
TsWorksheet& TTimelineWorkbook::Worksheet() {
  Workbook();
  return *sheet_;
}

// An empty list means nothing to report, which is also the result when the registry has no writer
// for the format.
std::vector<std::string> TTimelineWorkbook::LimitMessages(int formatId) {
  // The web page and the PDF document hold any number of rows and texts of any length.
  if (formatId == sfidHtml || formatId == sfidPdf) return {};
  const std::unique_ptr<TsCustomSpreadWriter> writer =
      TsSpreadFormatRegistry::Instance().CreateWriter(formatId, Workbook());
  if (!writer) return {};
  workbook_->PrepareBeforeWriting();
  try {
    // A limit error thrown here is swallowed; the messages are taken from the workbook's error log
    // instead.
    writer->CheckLimits();
  } catch (const ESpreadsheetError&) {
    // What stops a save is told by the save itself.
  }
  std::vector<std::string> messages = workbook_->ErrorLog();
  workbook_->PrepareBeforeWriting();
  return messages;
}

// The bytes are composed in full before SaveBytesSafely writes them under the file name.
TTimelineSaveReport TTimelineWorkbook::Save(const std::string& fileName, int formatId, TsTextDelimiter delimiter) {
  TTimelineFileBytes file = Bytes(fileName, formatId, delimiter);
  SaveBytesSafely(fileName, file.Bytes);
  return file;
}

// HTML and PDF are composed straight from the timeline, so those formats never build the workbook;
// every other format goes through the worksheet.
TTimelineFileBytes TTimelineWorkbook::Bytes(const std::string& fileName, int formatId, TsTextDelimiter delimiter) {
  if (formatId == sfidHtml) {
    TTimelineFileBytes file;
    file.Bytes = TimelineHtml(timeline_, look_);
    return file;
  }
  if (formatId == sfidPdf) {
    TTimelineFileBytes file;
    file.Bytes = TimelinePdf(timeline_, look_);
    return file;
  }
  return TimelineFileBytes(Workbook(), Worksheet(), fileName, formatId, delimiter);
}

}  // namespace yorvane
