// The window's printing: Print Preview shows every page of the timeline (or the chart, over pages or on one),
// Print remembers the paper, and Export as PDF and Export as Web Page save through Save As.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

#include "shell/chart_view.h"
#include "shell/main_form.h"
#include "shell/timeline_print.h"
#include "shell_test_support.h"
#include "timeline/timeline_sheet.h"

using namespace yorvane;
using namespace yorvane::testing;

class PrintTest : public QObject, protected TWindowFixture {
  Q_OBJECT

 private:

  // The window with Victoria's timeline from royal92.ged: 449 rows under the titles.
  void OpenVictoria() {
    NewWindow();
    dialogs_->OpenAnswers.push_back(QStringLiteral(YORVANE_GEDCOM_DIR "/royal92.ged"));
    Action("FileOpen")->trigger();
    window_->WaitForWork();
    QVERIFY(window_->ChooseSubject("I1"));
    window_->WaitForWork();
    QVERIFY(window_->Timeline());
    QCOMPARE(window_->Timeline()->Rows().size(), std::size_t(450));
  }

  void ShowChartTab() {
    auto* tabs = window_->findChild<QTabWidget*>();
    QVERIFY(tabs);
    tabs->setCurrentIndex(1);
    QVERIFY(window_->ChartShown());
    // The tab makes its chart on a thread of its own; printing waits for nothing once it is made.
    QTRY_VERIFY(!window_->ChartView()->Making());
  }

  // Opens Print Preview and returns the number of pages it shows, closing it.
  int PreviewPages() {
    // Shared with the timer, which may fire after the call when no preview opens.
    auto pages = std::make_shared<int>(-1);
    QTimer::singleShot(0, this, [pages] {
      auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
      if (!preview) return;
      auto* widget = preview->findChild<QPrintPreviewWidget*>();
      // The preview lays its pages out once it is shown.
      QTRY_VERIFY(widget->pageCount() > 0);
      *pages = widget->pageCount();
      preview->reject();
    });
    Action("FilePrintPreview")->trigger();
    return *pages;
  }

  // The pages the timeline takes on the default paper, printed to a PDF file.
  int PagesOnDefaultPaper() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder_->Path() + "/count.pdf");
    return PrintTimeline(printer, *window_->Timeline(), TSheetLook::Of(window_->Timeline()->Settings()));
  }

 private slots:
  void init() { FreshStart(); }
  void cleanup() { window_.reset(); }

  void print_preview_shows_every_page_of_a_449_row_timeline() {
    OpenVictoria();
    const int expected = PagesOnDefaultPaper();
    QVERIFY2(expected > 5, qPrintable(QString::number(expected)));
    QCOMPARE(PreviewPages(), expected);
    // Previewing is not printing: the settings file gets no paper.
    QVERIFY(!IniText().contains("[print]"));
  }

  void the_chart_is_previewed_over_pages_or_on_one() {
    OpenVictoria();
    ShowChartTab();
    dialogs_->ChooseAnswers.push_back(1);
    QCOMPARE(PreviewPages(), 1);
    QCOMPARE(dialogs_->ChoiceButtons.last(), (QStringList{"Over pages", "On one page"}));
    dialogs_->ChooseAnswers.push_back(0);
    QVERIFY(PreviewPages() > 1);
    // Closing the question prints nothing.
    auto opened = std::make_shared<int>(0);
    QTimer::singleShot(0, this, [opened] {
      if (QApplication::activeModalWidget()) {
        ++*opened;
        QApplication::activeModalWidget()->close();
      }
    });
    Action("FilePrintPreview")->trigger();
    QTest::qWait(50);
    QCOMPARE(*opened, 0);
  }

  void print_prints_and_remembers_the_paper_and_orientation() {
    OpenVictoria();
    const QString target = folder_->Path() + "/printed.pdf";
    dialogs_->PrinterAnswers.push_back([&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(target);
      printer.setPageSize(QPageSize(QPageSize::Letter));
      printer.setPageOrientation(QPageLayout::Landscape);
      return true;
    });
    QVERIFY(Action("FilePrint")->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_P));
    Action("FilePrint")->trigger();
    QFile printed(target);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    QCOMPARE(printed.read(5), QByteArray("%PDF-"));
    QVERIFY(IniText().contains("[print]\npaper=Letter\nlandscape=1\n"));

    // The next print starts on that paper; a cancelled print dialog prints nothing and changes nothing.
    QPageLayout offered;
    dialogs_->PrinterAnswers.push_back([&](QPrinter& printer) {
      offered = printer.pageLayout();
      return false;
    });
    const QByteArray before = IniText();
    Action("FilePrint")->trigger();
    QCOMPARE(offered.pageSize().id(), QPageSize::Letter);
    QCOMPARE(offered.orientation(), QPageLayout::Landscape);
    QCOMPARE(IniText(), before);
  }

  void export_as_pdf_and_as_web_page_save_through_save_as_without_changing_its_type() {
    OpenVictoria();
    QDir(folder_->Path()).mkdir("out");
    dialogs_->SaveAnswers.push_back(TSaveChoice{folder_->Path() + "/out/v", 7});
    Action("FileExportPdf")->trigger();
    dialogs_->SaveAnswers.push_back(TSaveChoice{folder_->Path() + "/out/v", 6});
    Action("FileExportWebPage")->trigger();
    QCOMPARE(dialogs_->SaveInitialTypes, (QList<int>{7, 6}));
    QCOMPARE(dialogs_->Errors, QStringList());
    for (const auto& [name, start] : {std::pair<QString, QByteArray>{"v.pdf", "%PDF-"}, {"v.html", "<!DOCTYPE html>"}}) {
      QFile saved(folder_->Path() + "/out/" + name);
      QVERIFY2(saved.open(QIODevice::ReadOnly), qPrintable(name));
      QCOMPARE(saved.read(start.size()), start);
    }
    QVERIFY(!IniText().contains("outputtype"));

    // With the Chart tab shown, Export as PDF writes the chart.
    ShowChartTab();
    dialogs_->SaveAnswers.push_back(TSaveChoice{folder_->Path() + "/out/chart", 1});
    Action("FileExportPdf")->trigger();
    QCOMPARE(dialogs_->SaveTypes.last().size(), 1);
    QFile chart(folder_->Path() + "/out/chart.pdf");
    QVERIFY(chart.open(QIODevice::ReadOnly));
    QCOMPARE(chart.read(5), QByteArray("%PDF-"));
  }
};

QTEST_MAIN(PrintTest)
#include "print_test.moc"
