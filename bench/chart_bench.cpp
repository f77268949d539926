// Measures the lifeline chart of a big timeline:
//   chart_bench FILE.ged [ID]      (a file from gen_gedcom --shape dense; without ID, the subject among a
//                                   sample of 50 whose chart has nearest to 2,000 lanes; default settings)
// Prints the lanes, then the wall time of each step (best of three): the chart model from the built timeline,
// its layout, the SVG text with its size, and, when built with the window library, drawing one window's view
// (1000 by 700 pixels) and drawing every lane, page by page.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "best_time.h"
#include "nearest_subject.h"
#include "chart/chart_layout.h"
#include "chart/chart_model.h"
#include "chart/chart_svg.h"
#include "timeline/build.h"
#include "timeline/historic_events.h"
#include "timeline/open_file.h"

#ifdef YORVANE_BENCH_QT
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "shell/chart_painter.h"
#include "shell/chart_print.h"
#include <QBuffer>
#include <QPrinter>
#endif

using yorvane::bench::BestMs;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: chart_bench FILE.ged [ID]\n");
    return 2;
  }
#ifdef YORVANE_BENCH_QT
  QGuiApplication app(argc, argv);
#endif
  yorvane::TBuildRequest request;
  request.Today = "20261214";
  // The historic events file beside the program, as the window would use it.
  std::error_code ec;
  request.Settings.EventFileName =
      (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "HistEvnts.txt").string();
  request.Historic = yorvane::THistoricEvents::Load(request.Settings.EventFileName);
  const auto file = yorvane::TOpenFile::Read(argv[1]);
  yorvane::TBuildWorkspace workspace;
  std::string subject = argc > 2 ? argv[2] : "";
  if (subject.empty()) {
    // The subject whose chart has nearest to 2,000 lanes.
    subject = yorvane::bench::NearestSubject(*file, request, workspace, 2000, [](const yorvane::TTimeline& timeline) {
      return static_cast<double>(yorvane::MakeChartModel(timeline).Lanes.size());
    });
  }
  request.SubjectId = subject;
  const auto timeline = yorvane::Build(*file, request, workspace);
  yorvane::TChartModel model;
  const double modelMs = BestMs([&] { model = yorvane::MakeChartModel(*timeline); });
  std::printf("subject %s: %zu lanes over %.0f to %.0f, %zu events of history, %zu undated\n", subject.c_str(),
              model.Lanes.size(), model.FirstYear, model.LastYear, model.Historic.size(), model.Undated.size());
  const yorvane::TChartStyle style;
  const double layoutMs = BestMs([&] { yorvane::TChartLayout layout(model, style); });
  const yorvane::TChartLayout layout(model, style);
  std::string svg;
  const double svgMs = BestMs([&] { svg = yorvane::ChartSvg(layout); });
  std::printf("  model %8.2f ms\n  layout %7.2f ms  (%.0f by %.0f pixels)\n  svg %10.2f ms  (%zu bytes, %.0f bytes a lane)\n",
              modelMs, layoutMs, layout.Width(), layout.Height(), svgMs, svg.size(),
              static_cast<double>(svg.size()) / std::max<std::size_t>(1, model.Lanes.size()));
#ifdef YORVANE_BENCH_QT
  QImage image(1000, 700, QImage::Format_RGB32);
  const double viewMs = BestMs([&] {
    QPainter painter(&image);
    yorvane::DrawChart(painter, layout, QRectF(0, 0, 1000, 700));
  });
  const double allMs = BestMs([&] {
    for (double top = 0; top < layout.Height(); top += 700) {
      QPainter painter(&image);
      painter.translate(0, -top);
      yorvane::DrawChart(painter, layout, QRectF(0, top, 1000, 700));
    }
  });
  std::printf("  draw one view %8.2f ms\n  draw all lanes %7.2f ms  (%d views of 1000 by 700)\n", viewMs, allMs,
              static_cast<int>(layout.Height() / 700) + 1);
  // Export Chart's PDF (QPdfWriter), and the chart printed over A4 pages into a PDF file.
  QByteArray pdf;
  const double pdfMs = BestMs([&] { pdf = yorvane::ChartFileBytes(layout, yorvane::TChartFileType::Pdf); });
  int pages = 0;
  const std::string printed = (std::filesystem::temp_directory_path() / "chart_bench_print.pdf").string();
  const double printMs = BestMs([&] {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(printed));
    pages = yorvane::PrintChart(printer, layout, false);
  });
  std::filesystem::remove(printed, ec);
  std::printf("  pdf %10.2f ms  (%lld bytes)\n  print %8.2f ms  (%d A4 pages)\n", pdfMs, static_cast<long long>(pdf.size()),
              printMs, pages);
#endif
  return 0;
}
