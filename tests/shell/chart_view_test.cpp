// The Chart tab of the main window on the worked example: lanes drawn, tooltips, a click that selects the grid
// row, zoom, drawing only the lanes in view, and File > Export Chart in its three file types.
#include <QAction>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QSvgRenderer>
#include <QTest>

#include <cmath>
#include <memory>

#include <QPushButton>
#include <QLabel>

#include "shell/chart_view.h"
#include "shell/large_timeline.h"
#include "shell/main_form.h"
#include "timeline/timeline.h"
#include "shell_test_support.h"

using namespace yorvane;
using namespace yorvane::testing;

class ChartViewTest : public QObject, protected TWindowFixture {
  Q_OBJECT

 private:
  TChartView* View() const { return window_->findChild<TChartView*>("ChartView"); }

  // Opens a file, builds the timeline of I1 and shows the Chart tab.
  void ShowChartOf(const QString& path) {
    dialogs_->OpenAnswers.push_back(path);
    Action("FileOpen")->trigger();
    window_->WaitForWork();  // the file loads on another thread
    QVERIFY(window_->ChooseSubject("I1"));
    window_->WaitForWork();
    auto* tabs = window_->findChild<QTabWidget*>("ResultTabs");
    QVERIFY(tabs != nullptr);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Timeline"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Chart"));
    tabs->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(View()->viewport()));
  }
  void ShowWorkedExample() { ShowChartOf(YORVANE_FIXTURE_DIR "/worked_example.ged"); }

  // The point of the viewport where a lane's entry stands.
  QPoint PointOfItem(std::size_t lane, std::size_t item) {
    const TChartLayout& layout = View()->Layout();
    const double x = layout.X(layout.Model().Lanes[lane].Items[item].Year);
    return View()->ViewportPointOf(QPointF(x, layout.BarCentre(lane)));
  }

 private slots:
  void init() {
    FreshStart();
    NewWindow();
  }
  void cleanup() { window_.reset(); }

  void the_chart_tab_draws_the_lanes_of_the_timeline() {
    ShowWorkedExample();
    const TChartModel& model = View()->Model();
    QCOMPARE(model.Lanes.size(), std::size_t(6));
    QCOMPARE(model.Lanes[2].Label(), std::string("John Smith (subject)"));
    // The subject's bar is painted in its own colour where the layout puts it.
    const QImage image = View()->viewport()->grab().toImage();
    const TChartLayout& layout = View()->Layout();
    const QPoint onBar = View()->ViewportPointOf(QPointF(layout.X(1860), layout.BarCentre(2)));
    QCOMPARE(image.pixelColor(onBar * image.devicePixelRatio()).name(),
             QString::fromLatin1(chart_colours::kSubjectBar.data(), 7));
    // A new subject or file makes the chart anew.
    Action("FileOpen")->trigger();  // cancelled: nothing changes
    QCOMPARE(View()->Model().Lanes.size(), std::size_t(6));
  }

  // The chart is drawn while another timeline is being built: it shows nothing of the old timeline and does
  // not crash, whether a new subject was chosen, the options were closed, or the tab was clicked meanwhile.
  void the_chart_is_drawn_safely_while_a_timeline_is_built() {
    ShowChartOf(YORVANE_GEDCOM_DIR "/royal92.ged");
    QVERIFY(View()->Model().Lanes.size() > 100);
    auto* tabs = window_->findChild<QTabWidget*>("ResultTabs");
    const auto drawDuringBuild = [&] {
      QVERIFY(window_->Busy());
      View()->viewport()->repaint();
      QVERIFY(View()->ToolTipAt(QPoint(20, 40)).isEmpty());
      QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, QPoint(20, 40));
      QTest::keyClick(View(), Qt::Key_Plus, Qt::ControlModifier);
      window_->WaitForWork();
      View()->viewport()->repaint();
      QVERIFY(View()->Model().Lanes.size() > 0);
    };
    // Another person chosen with the chart showing.
    QVERIFY(window_->ChooseSubject("I2"));
    drawDuringBuild();
    // The options closed with the chart showing: the timeline is built again.
    WhenModal([](QWidget* dialog) { dialog->close(); });
    Action("FileMenuOptions")->trigger();
    drawDuringBuild();
    // The Chart tab clicked while a build of the Timeline tab runs.
    tabs->setCurrentIndex(0);
    QVERIFY(window_->ChooseSubject("I1"));
    tabs->setCurrentIndex(1);
    drawDuringBuild();
    QCOMPARE(View()->Model().Lanes[0].Label().empty(), false);
  }

  void tooltips_tell_the_rows_sentence() {
    ShowWorkedExample();
    QCOMPARE(View()->ToolTipAt(PointOfItem(2, 1)), QStringLiteral("1875: He married Ann Green"));
    const TChartLayout& layout = View()->Layout();
    const QPoint nearDeath = View()->ViewportPointOf(QPointF(layout.X(1915), layout.BarCentre(2)));
    QCOMPARE(View()->ToolTipAt(nearDeath), QStringLiteral("John Smith (subject)\n1920: He died"));
    const QPoint nearMaryEnd = View()->ViewportPointOf(QPointF(layout.X(1930), layout.BarCentre(1)));
    QCOMPARE(View()->ToolTipAt(nearMaryEnd), QStringLiteral("Mary Brown (mother)\nBEF 1935: His mother Mary Brown was probably dead"));
    QCOMPARE(View()->ToolTipAt(QPoint(View()->viewport()->width() - 2, 2)), QString());
  }

  // A date the file pads with blanks shows as written, without them; the grid row is still found by it.
  void tooltips_show_the_date_without_padding() {
    QFile example(YORVANE_FIXTURE_DIR "/worked_example.ged");
    QVERIFY(example.open(QIODevice::ReadOnly));
    QByteArray ged = example.readAll();
    QVERIFY(ged.contains("1 MARR\n2 DATE 1875\n"));
    ged.replace("1 MARR\n2 DATE 1875\n", "1 MARR\n2 DATE ABT    1875\n");
    ShowChartOf(folder_->WriteFile("padded.ged", ged));
    QCOMPARE(View()->Model().Lanes[2].Items[1].Date, std::string("ABT    1875"));
    QCOMPARE(View()->ToolTipAt(PointOfItem(2, 1)), QStringLiteral("ABT 1875: He married Ann Green"));
    auto* grid = window_->findChild<QTableView*>("ResultsBox");
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, PointOfItem(2, 1));
    QCOMPARE(grid->model()->index(grid->currentIndex().row(), 2).data().toString(), QStringLiteral("He married Ann Green"));
  }

  void a_click_selects_the_matching_grid_row() {
    ShowWorkedExample();
    auto* grid = window_->findChild<QTableView*>("ResultsBox");
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, PointOfItem(2, 1));
    QTRY_VERIFY(grid->currentIndex().isValid());
    QCOMPARE(grid->model()->index(grid->currentIndex().row(), 2).data().toString(), QStringLiteral("He married Ann Green"));
    QVERIFY(grid->selectionModel()->isRowSelected(grid->currentIndex().row(), {}));
    // Tom's birth is a row of the table as well.
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, PointOfItem(5, 0) + QPoint(3, 0));
    QCOMPARE(grid->model()->index(grid->currentIndex().row(), 2).data().toString(),
             QStringLiteral("His son Tom Smith was born"));
    // Ann Green's birth comes before the marriage that links her: the table leaves it out, the selection stays.
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, PointOfItem(3, 0) + QPoint(3, 0));
    QCOMPARE(grid->model()->index(grid->currentIndex().row(), 2).data().toString(),
             QStringLiteral("His son Tom Smith was born"));
  }

  void zoom_in_out_and_fit() {
    ShowWorkedExample();
    const double fitted = View()->PixelsPerYear();
    // All years in the width, unless that would crush the plot below 240 pixels: then it scrolls.
    const TChartLayout& fit = View()->Layout();
    QVERIFY(fit.Width() <= std::max(double(View()->viewport()->width()), fit.PlotLeft() + 240 + fit.Margin()) + 1);
    QVERIFY(fit.PlotRight() - fit.PlotLeft() >= 239);
    QTest::keyClick(View(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(View()->PixelsPerYear(), fitted * 1.25);
    QTest::keyClick(View(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(View(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(View()->PixelsPerYear(), fitted / 1.25);
    window_->findChild<QWidget*>("ChartZoomIn")->setFocus();
    for (int i = 0; i < 5; ++i) View()->ZoomIn();
    QVERIFY(View()->horizontalScrollBar()->maximum() > 0);  // wider than the view: it scrolls
    QTest::keyClick(View(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(View()->PixelsPerYear(), fitted);
  }

  // A chart of 2,000 lanes draws only the lanes in view.
  void a_big_chart_draws_only_what_is_visible() {
    QByteArray ged = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n1 BIRT\n2 DATE 1800\n"
                     "1 FAMS @F1@\n0 @I2@ INDI\n1 NAME Ann /Green/\n1 SEX F\n1 BIRT\n2 DATE 1805\n1 FAMS @F1@\n";
    QByteArray family = "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n";
    for (int i = 0; i < 1998; ++i) {
      const QByteArray id = "C" + QByteArray::number(i);
      ged += "0 @" + id + "@ INDI\n1 NAME Child" + QByteArray::number(i) + " /Smith/\n1 SEX F\n1 BIRT\n2 DATE " +
             QByteArray::number(1820 + i % 40) + "\n1 FAMC @F1@\n";
      family += "1 CHIL @" + id + "@\n";
    }
    ShowChartOf(folder_->WriteFile("big.ged", ged + family + "0 TRLR\n"));
    QCOMPARE(View()->Model().Lanes.size(), std::size_t(2000));
    View()->viewport()->repaint();
    const auto [first, last] = View()->LastPaintedLanes();
    QCOMPARE(first, std::size_t(0));
    QVERIFY(last < 50);
    View()->verticalScrollBar()->setValue(View()->verticalScrollBar()->maximum());
    View()->viewport()->repaint();
    QCOMPARE(View()->LastPaintedLanes().second, std::size_t(2000));
    QVERIFY(View()->LastPaintedLanes().first > 1950);
    // The years stay along the top, and a bar under them is out of reach there.
    const TChartLayout& layout = View()->Layout();
    const QPoint onLastBar = View()->ViewportPointOf(QPointF(layout.X(1900), layout.BarCentre(1999)));
    QVERIFY(View()->ToolTipAt(onLastBar).startsWith("Child"));
    QCOMPARE(View()->ToolTipAt(QPoint(onLastBar.x(), 3)), QString());
    const QImage strip = View()->viewport()->grab(QRect(onLastBar.x() - 1, 1, 3, 3)).toImage();
    QCOMPARE(strip.pixelColor(1, 1).name(), QStringLiteral("#ffffff"));
  }

  // A couple with 100 children and 21,000 grandchildren: 21,000 rows two steps away, a hundred one step away.
  QString WriteLargeFamily() {
    QByteArray ged = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n1 BIRT\n2 DATE 1800\n"
                     "1 FAMS @F1@\n0 @I2@ INDI\n1 NAME Ann /Green/\n1 SEX F\n1 BIRT\n2 DATE 1805\n1 FAMS @F1@\n";
    QByteArray families = "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n";
    QByteArray childFamilies;
    for (int c = 0; c < 100; ++c) {
      const QByteArray id = "C" + QByteArray::number(c);
      const QByteArray family = "F" + QByteArray::number(c + 2);
      ged += "0 @" + id + "@ INDI\n1 NAME Child" + QByteArray::number(c) + " /Smith/\n1 SEX M\n1 BIRT\n2 DATE 1830\n"
             "1 FAMC @F1@\n1 FAMS @" + family + "@\n";
      families += "1 CHIL @" + id + "@\n";
      childFamilies += "0 @" + family + "@ FAM\n1 HUSB @" + id + "@\n";
      for (int g = 0; g < 210; ++g) {
        const QByteArray grandchild = "G" + QByteArray::number(c * 210 + g);
        ged += "0 @" + grandchild + "@ INDI\n1 NAME Grandchild /Smith/\n1 SEX F\n1 BIRT\n2 DATE 1860\n1 FAMC @" +
               family + "@\n";
        childFamilies += "1 CHIL @" + grandchild + "@\n";
      }
    }
    return folder_->WriteFile("large.ged", ged + families + childFamilies + "0 TRLR\n");
  }

  // Before a timeline of more than 20,000 rows is shown the window asks: a step limit rebuilds it smaller,
  // "show all" shows it as built, and "Don't ask again" is stored (the key written only then).
  void a_large_timeline_asks_first_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("dontAsk");
    QTest::addColumn<int>("stepLimit");
    QTest::newRow("limit") << 0 << false << 1;
    QTest::newRow("show all, don't ask again") << 1 << true << 0;
    QTest::newRow("closed") << -1 << false << 0;
  }
  void a_large_timeline_asks_first() {
    QFETCH(int, button);
    QFETCH(bool, dontAsk);
    QFETCH(int, stepLimit);
    const QString path = WriteLargeFamily();
    dialogs_->ChooseAnswers.push_back(button);
    dialogs_->CheckAnswers.push_back(dontAsk);
    ShowChartOf(path);
    window_->WaitForWork();
    QCOMPARE(dialogs_->Choices.size(), 1);
    QVERIFY(dialogs_->Choices[0].contains("has 21,"));
    QCOMPARE(dialogs_->ChoiceButtons[0], (QStringList{"Limit to 1 step", "Show all rows"}));
    QCOMPARE(dialogs_->CheckBoxTexts, QStringList{"Don't ask again"});
    QCOMPARE(int(window_->Settings().MaxDistance), stepLimit);
    QVERIFY(window_->Timeline() != nullptr);
    const std::size_t rows = window_->Timeline()->EntryRowCount();
    QVERIFY(stepLimit > 0 ? rows < kLargeTimelineRows : rows > kLargeTimelineRows);
    QCOMPARE(IniText().contains("nolargequestion"), dontAsk);
    // Asked again only while not told otherwise, and never with a step limit set.
    window_->BuildTimeline();
    window_->WaitForWork();
    QCOMPARE(dialogs_->Choices.size(), dontAsk || stepLimit > 0 ? 1 : 2);
  }

  // The chart's model is made on a thread of its own once the tab shows; Cancel stops it and leaves a note
  // and a Draw button, which makes it after all.
  void the_chart_is_made_off_the_thread_and_can_be_cancelled() {
    ShowChartOf(YORVANE_GEDCOM_DIR "/royal92.ged");
    View()->WaitForMaking();
    auto* tabs = window_->findChild<QTabWidget*>("ResultTabs");
    tabs->setCurrentIndex(0);
    // Cancelled as soon as it starts: the new subject's chart is made when the tab shows again.
    bool started = false;
    const auto cancelAtStart = connect(View(), &TChartView::MakingStarted, View(), [&] {
      started = true;
      QVERIFY(View()->Making());
      window_->findChild<QPushButton*>("ChartCancel")->click();
    });
    QVERIFY(window_->ChooseSubject("I2"));
    window_->WaitForWork();
    QVERIFY(!started);  // not shown: nothing is made
    tabs->setCurrentIndex(1);
    QVERIFY(started);
    View()->WaitForMaking();
    disconnect(cancelAtStart);
    QVERIFY(View()->Stopped());
    QCOMPARE(View()->Note(), QStringLiteral("Chart cancelled."));
    QCOMPARE(window_->findChild<QLabel*>("ChartNote")->text(), QStringLiteral("Chart cancelled."));
    QVERIFY(View()->ToolTipAt(QPoint(20, 40)).isEmpty());
    View()->viewport()->repaint();  // draws the empty ground, makes nothing
    QVERIFY(!View()->Making());
    auto* draw = window_->findChild<QPushButton*>("ChartDraw");
    QVERIFY(draw->isVisible());
    draw->click();
    QVERIFY(View()->Making());
    View()->WaitForMaking();
    QVERIFY(!View()->Stopped());
    QVERIFY(View()->Model().Lanes.size() > 100);
    QVERIFY(!draw->isVisible());
  }

  // At most so many lanes, the nearest; the note tells how many were left out; the subject's lane is in view
  // and the grid's selected row is marked on the chart.
  void a_lane_cap_the_subject_in_view_and_the_selected_row_marked() {
    View()->SetMaxLanes(60);
    ShowChartOf(YORVANE_GEDCOM_DIR "/royal92.ged");
    View()->WaitForMaking();
    const TChartModel& model = View()->Model();
    QCOMPARE(model.Lanes.size(), std::size_t(60));
    QVERIFY(model.LanesLeftOut > 0);
    QVERIFY(View()->Note().endsWith("the chart shows the 60 nearest the subject."));
    std::size_t subject = 0;
    while (!model.Lanes[subject].IsSubject) ++subject;
    const TChartLayout& layout = View()->Layout();
    const QPoint subjectAt = View()->ViewportPointOf(QPointF(layout.PlotLeft() + 1, layout.BarCentre(subject)));
    QVERIFY(View()->viewport()->rect().contains(subjectAt));
    // The grid's current row marks its lane and entry.
    auto* grid = window_->findChild<QTableView*>("ResultsBox");
    for (int row = 0; row < grid->model()->rowCount() && !View()->SelectedEntry(); ++row) {
      grid->setCurrentIndex(grid->model()->index(row, 2));
    }
    QVERIFY(View()->SelectedEntry().has_value());
    const auto [lane, item] = *View()->SelectedEntry();
    QCOMPARE(QString::fromStdString(model.Lanes[lane].Items[item].Sentence),
             grid->model()->index(grid->currentIndex().row(), 2).data().toString());
  }

  // The window's palette gives the ground and the words: a dark theme reads. The bars keep their colours.
  void a_dark_palette_gives_a_dark_ground() {
    ShowWorkedExample();
    View()->WaitForMaking();
    QPalette dark = View()->palette();
    dark.setColor(QPalette::Base, QColor("#1e1e1e"));
    dark.setColor(QPalette::Text, QColor("#e8e8e8"));
    View()->setPalette(dark);
    const QImage image = View()->viewport()->grab().toImage();
    const double ratio = image.devicePixelRatio();
    QCOMPARE(image.pixelColor(QPoint(View()->viewport()->width() - 3, 3) * ratio).name(), QStringLiteral("#1e1e1e"));
    const TChartLayout& layout = View()->Layout();
    const QPoint onBar = View()->ViewportPointOf(QPointF(layout.X(1860), layout.BarCentre(2)));
    QCOMPARE(image.pixelColor(onBar * ratio).name(), QString::fromLatin1(chart_colours::kSubjectBar.data(), 7));
  }

  // With the years scrolled the names stay at the left: the label column still shows and tells the name.
  void the_names_stay_in_view_while_the_years_scroll() {
    ShowWorkedExample();
    for (int i = 0; i < 8; ++i) View()->ZoomIn();
    View()->horizontalScrollBar()->setValue(View()->horizontalScrollBar()->maximum());
    const TChartLayout& layout = View()->Layout();
    QCOMPARE(View()->ToolTipAt(QPoint(int(layout.Margin()) + 2, int(layout.BarCentre(2) - View()->verticalScrollBar()->value()))),
             QStringLiteral("John Smith (subject)"));
  }

  void export_chart_writes_each_type_data() {
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("savedName");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("svg") << 1 << "chart.svg" << "chart.svg" << QByteArray("<?xml version=\"1.0\"");
    QTest::newRow("png") << 2 << "chart.png" << "chart.png" << QByteArray("\x89PNG\r\n\x1A\n");
    QTest::newRow("pdf") << 3 << "chart.pdf" << "chart.pdf" << QByteArray("%PDF-");
    QTest::newRow("png type, no extension") << 2 << "chart" << "chart.png" << QByteArray("\x89PNG\r\n\x1A\n");
    QTest::newRow("svg type, pdf name") << 1 << "chart.PDF" << "chart.PDF" << QByteArray("%PDF-");
  }
  void export_chart_writes_each_type() {
    QFETCH(int, typeIndex);
    QFETCH(QString, fileName);
    QFETCH(QString, savedName);
    QFETCH(QByteArray, start);
    QVERIFY(!Action("FileExportChart")->isEnabled());
    ShowWorkedExample();
    QVERIFY(Action("FileExportChart")->isEnabled());
    dialogs_->SaveAnswers.push_back(TSaveChoice{folder_->Path() + "/" + fileName, typeIndex});
    Action("FileExportChart")->trigger();
    QCOMPARE(dialogs_->Errors, QStringList());
    QCOMPARE(dialogs_->SaveTitles, QStringList{"Export Chart"});
    QFile saved(folder_->Path() + "/" + savedName);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QVERIFY(bytes.startsWith(start));
    if (savedName.endsWith(".png")) {
      const QImage image = QImage::fromData(bytes, "PNG");
      QCOMPARE(image.width(), int(std::ceil(View()->Layout().Width())));
      QCOMPARE(image.height(), int(std::ceil(View()->Layout().Height())));
    }
    if (savedName.endsWith(".svg")) {
      QVERIFY(bytes.contains("John Smith (subject)"));
      // Another reader draws it: Qt's SVG renderer puts the subject's bar where the layout says.
      QSvgRenderer renderer(bytes);
      QVERIFY(renderer.isValid());
      const TChartLayout& layout = View()->Layout();
      QImage image(int(std::ceil(layout.Width())), int(std::ceil(layout.Height())), QImage::Format_RGB32);
      image.fill(Qt::black);
      QPainter painter(&image);
      renderer.render(&painter, QRectF(0, 0, image.width(), image.height()));
      painter.end();
      QCOMPARE(image.pixelColor(int(layout.X(1860)), int(layout.BarCentre(2))).name(),
               QString::fromLatin1(chart_colours::kSubjectBar.data(), 7));
      QCOMPARE(image.pixelColor(2, 2).name(), QStringLiteral("#ffffff"));
    }
    // Replacing the file is asked first; "no" keeps it.
    dialogs_->SaveAnswers.push_back(TSaveChoice{folder_->Path() + "/" + fileName, typeIndex});
    dialogs_->ConfirmAnswers.push_back(false);
    Action("FileExportChart")->trigger();
    QCOMPARE(dialogs_->Questions.size(), 1);
  }
};

QTEST_MAIN(ChartViewTest)
#include "chart_view_test.moc"
