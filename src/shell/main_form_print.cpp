// The main window's printing: File > Print, Print Preview and Export as PDF, of the timeline or of the chart.
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTableView>

#include "shell/busy_cursor.h"
#include "shell/chart_print.h"
#include "shell/chart_view.h"
#include "shell/main_form.h"
#include "shell/timeline_print.h"
#include "spreadsheet/timeline_formats.h"
#include "timeline/timeline_sheet.h"

namespace yorvane {
namespace {

// Puts the printer on the paper last printed on, where there is one.
void UseRememberedPage(QPrinter& printer, const TSettingsStore& store) {
  const std::optional<TPrintPage> page = store.ReadPrintPage();
  if (!page) return;
  // The paper is stored as a QPageSize key, so the standard ids are tried in turn until one's key
  // matches; a key that matches none leaves the printer's own paper, but the stored orientation is
  // still applied.
  for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
    const QPageSize size{QPageSize::PageSizeId(id)};
    if (QPageSize::key(QPageSize::PageSizeId(id)) == page->Paper) {
      printer.setPageSize(size);
      break;
    }
  }
  printer.setPageOrientation(page->Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

}  // namespace

// The chart counts as shown whenever the current tab is any page other than the results grid.
bool TMainForm::ChartShown() const { return resultTabs_->currentWidget() != resultsBox_; }

// A negative answer from Choose is taken as a cancel; otherwise the answer is the position of the
// chosen caption, so 1 ("On one page") gives true and 0 ("Over pages") gives false.
std::optional<bool> TMainForm::AskChartFit() {
  const int answer = dialogs_->Choose(
      this, QStringLiteral("Print the chart at its size over as many pages as it takes, or fit it to one page?"),
      {QStringLiteral("Over pages"), QStringLiteral("On one page")});
  if (answer < 0) return std::nullopt;
  return answer == 1;
}

// Dereferences timeline_ when the grid is shown; each caller in this file returns early while
// timeline_ is null.
int TMainForm::PrintShown(QPrinter& printer, bool fitChart) {
  TBusyCursor busy;
  if (ChartShown()) return PrintChart(printer, chartView_->Layout(), fitChart);
  return PrintTimeline(printer, *timeline_, TSheetLook::Of(timeline_->Settings()));
}

// The chart question comes before the paper is set and before any printer dialog, so cancelling it
// ends Print or Preview with nothing else shown.
std::optional<bool> TMainForm::SetUpPrint(QPrinter& printer) {
  bool fitChart = false;
  if (ChartShown()) {
    const std::optional<bool> fit = AskChartFit();
    if (!fit) return std::nullopt;
    fitChart = *fit;
  }
  UseRememberedPage(printer, store_);
  printer.setDocName(QString::fromStdString(TimelineTitle(*timeline_)));
  return fitChart;
}

void TMainForm::PrintClick() {
  if (!timeline_) return;
  QPrinter printer(QPrinter::HighResolution);
  const std::optional<bool> fitChart = SetUpPrint(printer);
  // The paper and orientation are stored only after the user accepts the printer setup, so a
  // cancelled setup keeps the page remembered before.
  if (!fitChart || !dialogs_->SetUpPrinter(this, printer)) return;
  store_.WritePrintPage(TPrintPage{QPageSize::key(printer.pageLayout().pageSize().id()),
                                   printer.pageLayout().orientation() == QPageLayout::Landscape});
  PrintShown(printer, *fitChart);
}

void TMainForm::PrintPreviewClick() {
  if (!timeline_) return;
  QPrinter printer(QPrinter::HighResolution);
  const std::optional<bool> fitChart = SetUpPrint(printer);
  if (!fitChart) return;
  QPrintPreviewDialog preview(&printer, this);
  preview.setObjectName("PrintPreview");
  preview.setWindowTitle(QStringLiteral("Print Preview"));
  // The preview may ask to paint more than once; the fit choice is captured by value, so the chart
  // question is asked only once per preview.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this, fit = *fitChart](QPrinter* shown) { PrintShown(*shown, fit); });
  preview.exec();
}

void TMainForm::ExportPdfClick() {
  if (!timeline_) return;
  if (ChartShown()) {
    ExportChartFile({{QStringLiteral("PDF documents (*.pdf)"), QStringLiteral("*.pdf")}});
    return;
  }
  // false keeps the type remembered for the next Save As unchanged by this PDF export.
  SaveTimeline(TypeIndexOf(*FindTimelineFormat("pdf")), false);
}

}  // namespace yorvane
