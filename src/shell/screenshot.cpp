// The window's picture for the documentation, taken without a user.
#include "shell/screenshot.h"

#include <QApplication>
#include <QPixmap>
#include <QTabWidget>

#include <cstdio>
#include <exception>

#include "shell/chart_view.h"
#include "shell/main_form.h"

namespace yorvane {

int GrabWindow(TMainForm& window, const QString& gedFile, const QString& subjectId, const QString& pngFile,
               const QString& tab, QSize size) {
  try {
    window.resize(size);
    // Lets the resize take effect before the file is loaded.
    QApplication::processEvents();
    window.LoadGedFile(gedFile);
    // Loading runs in the background; waiting first lets the check below see the finished result,
    // where a different file still open counts as failure.
    window.WaitForWork();
    if (!window.OpenFile() || window.OpenFile()->FileName() != gedFile.toStdString()) {
      std::fprintf(stderr, "Cannot open %s\n", qPrintable(gedFile));
      return 1;
    }
    // An empty subject id skips choosing a subject.
    if (!subjectId.isEmpty() && !window.ChooseSubject(subjectId)) {
      std::fprintf(stderr, "No subject with the id %s in %s\n", qPrintable(subjectId), qPrintable(gedFile));
      return 1;
    }
    window.WaitForWork();
    if (auto* tabs = window.findChild<QTabWidget*>("ResultTabs"); tabs && !tab.isEmpty()) {
      for (int i = 0; i < tabs->count(); ++i) {
        // Captions are compared ignoring case, so "chart" picks "Chart"; with no match the current
        // tab stays.
        if (tabs->tabText(i).compare(tab, Qt::CaseInsensitive) == 0) tabs->setCurrentIndex(i);
      }
    }
    QApplication::processEvents();
    // The chart is made on a thread of its own once its tab shows.
    if (auto* chart = window.findChild<TChartView*>("ChartView")) chart->WaitForMaking();
    // Lets the finished chart paint before grab() copies the window.
    QApplication::processEvents();
    if (!window.grab().save(pngFile, "PNG")) {
      std::fprintf(stderr, "Cannot write the picture %s\n", qPrintable(pngFile));
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}

}  // namespace yorvane
